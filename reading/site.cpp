#include "reading/site.h"

#include "blocking/publicsuffix.h"

#include <QUrl>

namespace reading {

QString siteOf(const QUrl &url, const blocking::PublicSuffix &suffixes)
{
    const QString host = url.host(QUrl::FullyEncoded);
    if (host.isEmpty())
        return QString();
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return scheme + QLatin1Char(':') + host;
    const std::string ascii = host.toStdString();
    const std::string_view domain = suffixes.registrableDomain(ascii);
    // A host that is a public suffix itself (a shared hosting name) is its own site.
    return domain.empty() ? host : QString::fromLatin1(domain.data(), qsizetype(domain.size()));
}

} // namespace reading
