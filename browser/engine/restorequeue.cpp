/*
 * Loads restored pages in turn. loadNext takes pages off the list until one starts to load; that
 * page's loadFinished, or the patience timer, calls loadNext again. A page brought up leaves the
 * list and loads beside it.
 */
#include "browser/engine/restorequeue.h"

#include "browser/engine/browsercontrol.h"

RestoreQueue::RestoreQueue(int patienceMs, QObject *parent) : QObject(parent)
{
    m_patience.setSingleShot(true);
    m_patience.setInterval(patienceMs);
    connect(&m_patience, &QTimer::timeout, this, &RestoreQueue::loadNext);
}

void RestoreQueue::add(BrowserControl *page)
{
    m_waiting.append(page);
    if (!m_loading)
        loadNext();
}

void RestoreQueue::bringUp(BrowserControl *page)
{
    m_waiting.removeAll(page);
    page->loadRestoredPage();
}

void RestoreQueue::loadNext()
{
    disconnect(m_finished);
    m_patience.stop();
    m_loading.clear();
    while (!m_waiting.isEmpty() && !m_loading) {
        BrowserControl *page = m_waiting.takeFirst();
        // Gone, or brought up and loaded already.
        if (!page)
            continue;
        // Connected before the load starts, so that its end is not missed; queued, so that an end
        // told during the load does not re-enter this loop.
        m_finished = connect(page, &BrowserControl::loadFinished, this, &RestoreQueue::loadNext, Qt::QueuedConnection);
        emit turnCame(page);
        if (page->loadRestoredPage()) {
            m_loading = page;
            m_patience.start();
        } else {
            disconnect(m_finished);
        }
    }
}
