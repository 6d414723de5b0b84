// Recording visits: each finished load of a kept address, and later titles.
#include "browser/engine/visitrecording.h"

#include "history/historystore.h"

#include <QUrl>
#include <QWebEnginePage>

#include <array>

namespace {
constexpr std::array<const char *, 3> kKeptSchemes{"http", "https", "file"};
}

bool visitrecording::isKept(const QUrl &url)
{
    for (const char *scheme : kKeptSchemes) {
        if (url.scheme() == QLatin1String(scheme))
            return true;
    }
    return false;
}

void visitrecording::follow(QWebEnginePage *page, history::HistoryStore &store)
{
    // An error page is no visit.
    QObject::connect(page, &QWebEnginePage::loadFinished, page, [page, &store](bool ok) {
        if (ok && isKept(page->url()))
            store.recordVisit(page->url().toString(), page->title());
    });
    // A title a script sets after the load, or one that comes late.
    QObject::connect(page, &QWebEnginePage::titleChanged, page, [page, &store](const QString &title) {
        if (!page->isLoading() && isKept(page->url()))
            store.setTitle(page->url().toString(), title);
    });
}
