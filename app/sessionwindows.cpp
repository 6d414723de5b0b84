#include "app/sessionwindows.h"

#include "browser/engine/browsercontrol.h"
#include "browser/pages/pageholder.h"
#include "browser/window/frmbrowser.h"

#include <QApplication>
#include <QEvent>

SessionWindows::SessionWindows(sessions::SessionKeeper &keeper, QObject *parent) : QObject(parent), m_keeper(keeper)
{
    connect(&m_queue, &RestoreQueue::turnCame, this, [this](BrowserControl *page) {
        if (const QPointer<frmBrowser> window = m_shownOnTurn.take(page); window && !window->isVisible())
            showBehind(*window);
    });
}

sessions::SavedWindow SessionWindows::describe(const frmBrowser &window)
{
    sessions::SavedWindow saved{window.normalGeometry(), window.isMaximized(), {}, window.pages().currentIndex()};
    for (int n = 0; n < window.pages().count(); ++n)
        saved.pages << window.pages().page(n)->savedPage();
    return saved;
}

void SessionWindows::follow(frmBrowser &window)
{
    // The keeper asks only while the window is open; the program deletes the windows
    // it still has at its end, after the session has ended.
    const sessions::SessionKeeper::WindowKey key = m_keeper.addWindow(
        [described = QPointer<frmBrowser>(&window)] { return described ? describe(*described) : sessions::SavedWindow(); });
    m_keys.insert(&window, key);
    PageHolder &pages = window.pages();
    connect(&pages, &PageHolder::pagesChanged, this, [this, key] { m_keeper.windowChanged(key); });
    // A restored page behind the others loads as soon as the user picks its tab.
    connect(&pages, &PageHolder::currentChanged, this, [this, &pages] { m_queue.bringUp(pages.current()); });
    connect(&window, &QObject::destroyed, this, [this, gone = &window] { m_keys.remove(gone); });
    window.installEventFilter(this);
}

void SessionWindows::activated(frmBrowser &window)
{
    const auto key = m_keys.constFind(&window);
    if (key == m_keys.constEnd())
        return;
    m_keeper.windowActivated(*key);
    // A restored window brought to the front shows its page now, ahead of the queue.
    m_queue.bringUp(window.pages().current());
}

void SessionWindows::closed(frmBrowser &window)
{
    if (const auto key = m_keys.constFind(&window); key != m_keys.constEnd())
        m_keeper.windowClosed(*key);
    m_keys.remove(&window);
}

void SessionWindows::putBack(frmBrowser &window, const sessions::SavedWindow &saved)
{
    if (saved.geometry.isValid()) {
        // A place on a screen that is gone now: the window keeps its size where its
        // load put it, on the screen there is.
        if (QGuiApplication::screenAt(saved.geometry.center()))
            window.setGeometry(saved.geometry);
        else
            window.resize(saved.geometry.size());
    }
    if (saved.maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.restorePages(saved.pages, saved.currentPage);
}

void SessionWindows::queue(frmBrowser &window)
{
    if (!window.isVisible())
        m_shownOnTurn.insert(window.pages().current(), &window);
    m_queue.add(window.pages().current());
}

void SessionWindows::showBehind(frmBrowser &window)
{
    QWidget *inFront = QApplication::activeWindow();
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.show();
    window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Where the platform gives a window it shows the focus all the same, the user's
    // window takes it back, on top.
    if (inFront && inFront != &window) {
        inFront->raise();
        inFront->activateWindow();
    }
}

bool SessionWindows::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<frmBrowser *>(watched);
    if (!window)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        if (const auto key = m_keys.constFind(window); key != m_keys.constEnd())
            m_keeper.windowChanged(*key);
        break;
    case QEvent::WindowActivate:
        activated(*window);
        break;
    default:
        break;
    }
    return false;
}
