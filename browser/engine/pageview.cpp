#include "browser/engine/pageview.h"

#include <QWebEnginePage>

void PageView::keepPageUnshown(bool keep)
{
    if (keep == m_keepUnshown)
        return;
    m_keepUnshown = keep;
    page()->setVisible(isVisible() && !keep);
}

void PageView::showEvent(QShowEvent *event)
{
    QWebEngineView::showEvent(event);
    // The engine sets up a page that was never set up only a turn of the event loop
    // after it is shown; unshown again at once, it is not set up at all.
    if (m_keepUnshown)
        page()->setVisible(false);
}
