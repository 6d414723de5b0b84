#include "addresses/secrets.h"

#include <QUrl>

QString addresses::withoutSecrets(const QString &address, Kept kept)
{
    // Most addresses carry no login at all: leave their spelling alone.
    if (!address.contains(QLatin1Char('@')))
        return address;
    QUrl url(address.trimmed(), QUrl::TolerantMode);
    // Typed without a scheme, "andre:giant@127.0.0.1:8080" is still a login: the
    // address bar sends it as an http address.
    if (url.host().isEmpty()) {
        const QUrl typed = QUrl::fromUserInput(address);
        if (typed.password().isEmpty())
            return address;
        url = typed;
    }
    const bool secret = !url.password().isEmpty() || (kept == Kept::Nothing && !url.userName().isEmpty());
    if (!url.isValid() || url.host().isEmpty() || !secret)
        return address;
    const QString user = kept == Kept::UserName ? url.userName(QUrl::FullyEncoded) : QString();
    // Null, not empty: an empty login would still leave its "@".
    url.setUserInfo(QString());
    if (!user.isEmpty())
        url.setUserName(user, QUrl::StrictMode);
    return url.toString();
}
