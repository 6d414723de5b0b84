#include "addresses/normalhost.h"

#include <QUrl>

namespace {
// What the engine hands over is nearly always plain already: skip the conversion then.
bool isPlainAscii(const QString &host)
{
    for (const QChar c : host) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_' || u == ':'))
            return false;
    }
    return true;
}
} // namespace

QString addresses::normalHost(const QString &host)
{
    QString h = host.trimmed();
    while (h.endsWith(QLatin1Char('.')))
        h.chop(1);
    if (isPlainAscii(h))
        return h;
    const QByteArray ascii = QUrl::toAce(h);
    return ascii.isEmpty() ? h.toLower() : QString::fromLatin1(ascii).toLower();
}
