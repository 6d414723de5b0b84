#include "browser/addressbar/securitymark.h"

#include "browser/artwork.h"

#include <QEvent>
#include <QIcon>
#include <QLineEdit>

namespace {
using Security = BrowserControl::Security;

// What each state shows: a picture, or words, and what a screen reader says of it.
struct Look
{
    Security security;
    const char *picture; // an SVG of the program's art, or none
    const char *words;   // shown beside it, or none
    const char *accessibleName;
    const char *toolTip;
};

constexpr Look kLooks[] = {
    {Security::Secure, ":/art/lock.svg", nullptr, "Secure connection",
     "The connection to this site is encrypted, and its certificate is valid."},
    {Security::NotSecure, nullptr, "Not secure", "Not secure",
     "The connection to this site is not encrypted: what it shows, and what you type into it, "
     "can be read and changed on the way."},
    {Security::CertificateRefused, ":/art/certificate-refused.svg", nullptr, "Certificate refused",
     "The site's certificate is not valid, so its page was not opened."},
};

constexpr int kPictureSize = 16;
constexpr int kGap = 4;
} // namespace

SecurityMark::SecurityMark(QLineEdit *field) : QLabel(field), m_field(field)
{
    setObjectName(QStringLiteral("securityMark"));
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(false);
    field->installEventFilter(this);
    hide();
}

void SecurityMark::setSecurity(Security security)
{
    m_security = security;
    const Look *look = nullptr;
    for (const Look &l : kLooks) {
        if (l.security == security)
            look = &l;
    }
    if (!look) {
        hide();
        m_field->setTextMargins(0, 0, 0, 0);
        return;
    }
    if (look->picture)
        // Drawn by the program itself: a Qt without its SVG icon plugin would give nothing.
        setPixmap(artwork::drawnIcon(QLatin1String(look->picture)).pixmap(kPictureSize, kPictureSize));
    else
        setText(QLatin1String(look->words));
    setAccessibleName(QLatin1String(look->accessibleName));
    setToolTip(QLatin1String(look->toolTip));
    place();
    show();
}

void SecurityMark::place()
{
    const int width = pixmap().isNull() ? fontMetrics().horizontalAdvance(text()) + 2 * kGap : kPictureSize + 2 * kGap;
    setGeometry(0, 0, width, m_field->height());
    m_field->setTextMargins(width, 0, 0, 0);
}

bool SecurityMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::Resize && !isHidden())
        place();
    return false;
}
