// What a page opened from a local file may do: show itself, never read other local
// files by script, and never reach the network by script (fetch, XMLHttpRequest,
// WebSocket, beacons): a saved page from anywhere must not be able to read the
// user's files and send them off. A link the user clicks still leaves it.
#pragma once

class QWebEngineSettings;
class QWebEngineUrlRequestInfo;

namespace localpages {

// The engine's own rules for local documents, on a page's settings.
void restrict(QWebEngineSettings *settings);
// A request of a local page to the network, which the engine's rules let pass
// (a WebSocket goes round them); the main-frame navigation of a click is no such request.
bool isNetworkRequestOfLocalPage(const QWebEngineUrlRequestInfo &info);

} // namespace localpages
