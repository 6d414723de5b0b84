#include "support/localonly.h"

#include "support/localserver.h"

LocalOnly::LocalOnly(const LocalServer &server) : m_server(server) {}

void LocalOnly::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    if ((url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && url.host() != QLatin1String("127.0.0.1")) {
        ++redirected;
        info.redirect(QUrl(m_server.url(QStringLiteral("/outside"))));
    }
}
