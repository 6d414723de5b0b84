// One request as the blocker sees it, and what it decided.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace blocking {

enum class ResourceType : quint8 {
    Document, // a main frame navigation
    Subdocument,
    Script,
    Image,
    Stylesheet,
    XmlHttpRequest,
    Media,
    Font,
    WebSocket,
    Ping,
    Other,
};
constexpr int kResourceTypeCount = 11;

constexpr quint16 typeBit(ResourceType t)
{
    return quint16(1u << unsigned(t));
}

struct Request
{
    QByteArray url;  // the full address, encoded as QUrl::toEncoded() gives it
    QByteArray host; // lowercase ASCII (punycode); found in url when empty
    QByteArray site; // the page's host, lowercase; empty when there is none (a typed address)
    ResourceType type = ResourceType::Other;

    static Request fromUrl(const QUrl &url, ResourceType type, const QUrl &firstParty = QUrl());
};

struct Decision
{
    bool blocked = false;
    bool important = false;   // an $important rule blocked it; exceptions were not consulted
    bool malware = false;     // the deciding rule came from a malware list (show a warning page)
    bool allowedSite = false; // the page's site is on the allow list, ads lists were skipped
    QString rule;             // the deciding rule as written: the block, or the exception that let it pass
    QString list;             // label of that rule's list
};

} // namespace blocking
