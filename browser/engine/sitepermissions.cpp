// Site permissions: the wording per feature, and the answers of this run.
#include "browser/engine/sitepermissions.h"

#include <array>

namespace {
struct FeatureWording
{
    SiteFeature feature;
    const char *wants;
};

// A feature without a row here gets the general wording in question.
constexpr std::array<FeatureWording, 10> kWordings{{
    {SiteFeature::Notifications, "show notifications"},
    {SiteFeature::Geolocation, "know your location"},
    {SiteFeature::MediaAudioCapture, "use your microphone"},
    {SiteFeature::MediaVideoCapture, "use your camera"},
    {SiteFeature::MediaAudioVideoCapture, "use your camera and microphone"},
    {SiteFeature::MouseLock, "hide and hold the mouse pointer"},
    {SiteFeature::DesktopVideoCapture, "record your screen"},
    {SiteFeature::DesktopAudioVideoCapture, "record your screen and its sound"},
    {SiteFeature::ClipboardReadWrite, "read and change your clipboard"},
    {SiteFeature::LocalFontsAccess, "see the fonts on your computer"},
}};
} // namespace

// Scheme, host and port are kept, so pages of one host share an answer, while http and https are
// asked about separately.
QString SitePermissions::site(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString();
}

QString SitePermissions::question(const QUrl &origin, SiteFeature feature)
{
    QString wants = QStringLiteral("use a feature of your computer");
    for (const FeatureWording &w : kWordings) {
        if (w.feature == feature)
            wants = QString::fromLatin1(w.wants);
    }
    return QStringLiteral("Allow %1 to %2?").arg(site(origin), wants);
}

// Answers at once from m_answers when site and feature are known. Otherwise the caller joins the
// list under its key and only the first one asks: three requests before the reply make one
// question, and the reply goes to all three.
void SitePermissions::decide(const QUrl &origin, SiteFeature feature, Answer answered, const Ask &ask)
{
    const QString key = site(origin) + QLatin1Char(' ') + QString::number(int(feature));
    if (const auto known = m_answers.constFind(key); known != m_answers.constEnd()) {
        answered(*known);
        return;
    }
    QList<Answer> &waiting = m_waiting[key];
    waiting.append(std::move(answered));
    if (waiting.size() > 1)
        return;
    ask(question(origin, feature), [this, key](bool granted) {
        // Stored before the waiting callers run, and take removes their list first, so one that
        // calls decide again for the same key is answered at once.
        m_answers.insert(key, granted);
        for (const Answer &waiting : m_waiting.take(key))
            waiting(granted);
    });
}
