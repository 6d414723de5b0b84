// The windows' side of the session: each normal window described to the keeper and
// what changes of it reported (its pages, its place and size, its activation, its
// close), and saved windows put back where they were, their pages loading one after
// another so that many restored windows do not start as many renderers at once.
#pragma once

#include "browser/engine/restorequeue.h"
#include "sessions/sessionkeeper.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class BrowserControl;

class frmBrowser;

class SessionWindows : public QObject
{
    Q_OBJECT
public:
    explicit SessionWindows(sessions::SessionKeeper &keeper, QObject *parent = nullptr);

    sessions::SessionKeeper &keeper() const { return m_keeper; }

    // A normal window, loaded: the session keeps it from now until it closes.
    void follow(frmBrowser &window);
    // `window` is the one the user is in now.
    void activated(frmBrowser &window);
    // `window` closes, its pages still there: it joins the closed windows.
    void closed(frmBrowser &window);

    // Gives a window that is loaded and not shown yet the saved window's place, size,
    // state and pages; none of its pages loads yet.
    static void putBack(frmBrowser &window, const sessions::SavedWindow &saved);
    // The window's page in front loads after those queued before it have loaded; a
    // window not shown yet is shown then, behind the one the user is in: a window on
    // screen costs its picture's memory, and its page a renderer, from the moment it
    // shows.
    void queue(frmBrowser &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static sessions::SavedWindow describe(const frmBrowser &window);
    void showBehind(frmBrowser &window);

    sessions::SessionKeeper &m_keeper;
    RestoreQueue m_queue;
    // The windows queued before they were shown, by the page that shows them.
    QHash<const BrowserControl *, QPointer<frmBrowser>> m_shownOnTurn;
    QHash<const QObject *, sessions::SessionKeeper::WindowKey> m_keys;
};
