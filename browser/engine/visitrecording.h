// Pages visited in a normal window go into the history: web pages and local files,
// never the program's own pages.
#pragma once

class QUrl;
class QWebEnginePage;
namespace history {
class HistoryStore;
}

namespace visitrecording {

// Whether a page at `url` is kept: http, https and file.
bool isKept(const QUrl &url);

// Records each page that `page` loads, with its title, and the title again when the
// page changes it later. The store must outlive the page.
void follow(QWebEnginePage *page, history::HistoryStore &store);

} // namespace visitrecording
