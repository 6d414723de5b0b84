/*
 * Limits local pages in two steps: restrict sets the engine's rules once on a page's settings, and
 * isNetworkRequestOfLocalPage judges single requests.
 */
#include "browser/engine/localpages.h"

#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>

namespace {
bool isNetwork(const QUrl &url)
{
    // QUrl keeps schemes in lower case, so plain comparisons are enough.
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ws")
        || scheme == QLatin1String("wss") || scheme == QLatin1String("ftp");
}
} // namespace

void localpages::restrict(QWebEngineSettings *settings)
{
    // On in the engine by default: a local page could read any file the user can.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

bool localpages::isNetworkRequestOfLocalPage(const QWebEngineUrlRequestInfo &info)
{
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame || !isNetwork(info.requestUrl()))
        return false;
    // Either sign is enough: the first party covers a frame inside a local page, the initiator a
    // local document under another first party.
    return info.firstPartyUrl().isLocalFile() || info.initiator().isLocalFile();
}
