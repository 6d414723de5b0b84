/*
 * Builds a Request from Qt URLs, with both hosts in lowercase punycode; an invalid firstParty
 * leaves site empty.
 */
#include "blocking/request.h"

namespace blocking {

Request Request::fromUrl(const QUrl &url, ResourceType type, const QUrl &firstParty)
{
    Request r;
    r.url = url.toEncoded();
    r.host = url.host(QUrl::FullyEncoded).toLatin1().toLower();
    if (firstParty.isValid())
        r.site = firstParty.host(QUrl::FullyEncoded).toLatin1().toLower();
    r.type = type;
    return r;
}

} // namespace blocking
