// A page's part in the session: the engine's own back and forward history, taken
// and given back as opaque bytes, and a restored page that waits to be loaded.
#include "browser/engine/webenginebrowser.h"

#include "browser/engine/pagerequests.h"

#include <QDataStream>
#include <QIODevice>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include <utility>

sessions::SavedPage WebEngineBrowser::savedPage() const
{
    // Never loaded, the page has no history of its own: asking the engine for one
    // would only set up an empty page in place of the one it was given.
    if (m_restored)
        return *m_restored;
    sessions::SavedPage page{address(), title(), {}, m_view->zoomFactor()};
    // After a crash the history ends in the notice; the address alone brings the page back.
    if (m_view->history()->count() > 0 && m_standingInFor.isEmpty()) {
        QDataStream out(&page.engineHistory, QIODevice::WriteOnly);
        out << *m_view->history();
    }
    return page;
}

void WebEngineBrowser::restorePage(const sessions::SavedPage &page)
{
    // Opened ahead on this very page: it loads, or has loaded, already; what it would
    // tell meanwhile waits for loadRestoredPage, as a restored page's load does.
    if (m_ahead) {
        if (*m_ahead == page.address) {
            m_aheadIsRestored = true;
            return;
        }
        tellHeld();
    }
    m_restored = page;
    const bool zoomed = !qFuzzyCompare(page.zoomFactor, m_view->zoomFactor());
    m_view->keepPageUnshown(true);
    // Kept by the page until it loads; the engine applies it then.
    m_view->setZoomFactor(page.zoomFactor);
    tell([this] { emit navigationStateChanged(AddressChanged, true); });
    if (zoomed)
        tell([this, factor = page.zoomFactor] { emit zoomChanged(factor); });
}

bool WebEngineBrowser::loadRestoredPage()
{
    if (m_aheadIsRestored) {
        tellHeld();
        return true;
    }
    if (!m_restored)
        return false;
    loadSaved(*std::exchange(m_restored, std::nullopt));
    return true;
}

void WebEngineBrowser::restoreAhead(const sessions::SavedPage &page)
{
    m_ahead = page.address;
    m_aheadIsRestored = true;
    // Shown before it has a window, as navigateAhead's page is.
    m_view->page()->setVisible(true);
    m_view->setZoomFactor(page.zoomFactor);
    loadSaved(page);
}

void WebEngineBrowser::loadSaved(const sessions::SavedPage &page)
{
    m_opening = page.address;
    QDataStream in(page.engineHistory);
    if (!page.engineHistory.isEmpty())
        in >> *m_view->history();
    // The engine restores a history into a new page of its own, which has lost the
    // page's own request filter: without it a page on a malware list would load.
    m_view->page()->setUrlRequestInterceptor(m_requests);
    // A history another engine's version wrote, which this one cannot read: the
    // page alone comes back, without its back and forward.
    if ((page.engineHistory.isEmpty() || in.status() != QDataStream::Ok) && !page.address.isEmpty())
        open(page.address);
    m_view->keepPageUnshown(false);
}
