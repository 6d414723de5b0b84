#include "blocking/request.h"

#include "addresses/normalhost.h"

namespace blocking {

Request Request::fromUrl(const QUrl &url, ResourceType type, const QUrl &firstParty)
{
    Request r;
    const QString host = url.host(QUrl::FullyEncoded);
    const QString normal = addresses::normalHost(host);
    if (normal == host) {
        r.url = url.toEncoded();
    } else {
        // The rules that match the address's text must see the host as the ones that
        // match the host do: "ads.example." is "ads.example".
        QUrl same = url;
        same.setHost(normal);
        r.url = same.toEncoded();
    }
    r.host = normal.toLatin1();
    if (firstParty.isValid())
        r.site = addresses::normalHost(firstParty.host(QUrl::FullyEncoded)).toLatin1();
    r.type = type;
    return r;
}

} // namespace blocking
