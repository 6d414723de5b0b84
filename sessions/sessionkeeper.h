// The session of the running program. The windows report what changes (a page
// loaded, a window moved, opened, closed or brought to the front); the keeper
// writes the session within a second of a change, one write for a burst of
// changes, off the user-interface thread. At the start it decides what comes back;
// it keeps the windows closed lately and hands back those the user asks for.
// Qt Core only: no window and no engine in here, so a window describes itself.
#pragma once

#include "sessions/closedwindows.h"
#include "sessions/records.h"
#include "sessions/startplan.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace sessions {

class SessionWriter;

class SessionKeeper : public QObject
{
    Q_OBJECT
public:
    // For tests: how long changes gather before they are written, and how long a
    // run must last not to count as one that ended at once.
    struct Options
    {
        int writeDelayMs = 1000;
        int firstMinuteMs = 60000;
    };
    using WindowKey = quint64;
    // What a window shows now: called on the user-interface thread, when the session
    // is written, for the windows that reported a change since the last write.
    using Describe = std::function<SavedWindow()>;

    explicit SessionKeeper(const QString &path, QObject *parent = nullptr);
    SessionKeeper(const QString &path, const Options &options, QObject *parent = nullptr);
    // Lands what was handed to the writer. A change newer than the write delay is
    // lost, as in a crash, and the run stays unclean: endSession is the clean end.
    ~SessionKeeper() override;

    // $XDG_DATA_HOME/Turnbuckle/session
    static QString defaultPath();

    // Once, before the first window: reads the last session, decides what this start
    // brings back and writes at once that this run has begun, so that a run ending
    // at once is known to have ended uncleanly. The program opens the windows of a
    // Restore plan before the event loop runs on.
    StartPlan start(bool restoreAfterCleanEnd);

    // A normal window, never a private one, from its load until windowClosed.
    WindowKey addWindow(Describe describe);
    void windowChanged(WindowKey window);
    void windowActivated(WindowKey window);
    // While it can still describe itself. It joins the closed windows; the last
    // normal window stays the session's too, since its close ends the program.
    void windowClosed(WindowKey window);
    // The program ends in order (a logout, the last window closed): the windows
    // open now are the session, written now, marked as a clean end. Windows that
    // close after it change nothing.
    void endSession();

    // Most recent first, ten at the most.
    QList<ClosedWindow> closedWindows() const { return m_closed.list(); }
    // Takes the closed window out of the list and asks for it with openRequested;
    // false when it is not there.
    bool reopenClosed(quint64 id);
    // Ctrl+Shift+T: the most recently closed window.
    bool reopenLastClosed();
    // The session a start offered on the recovery page.
    QList<SavedWindow> offeredWindows() const { return m_offered; }
    // Asks for the offered window at `index`, or every one for -1, with openRequested.
    bool openOffered(int index);

    // Writes what changed now and waits until it is on disk: tests.
    bool flush(int timeoutMs = 5000);

signals:
    // The user asked for these windows back: the program opens each on its pages.
    void openRequested(const QList<sessions::SavedWindow> &windows);
    void closedWindowsChanged();

private:
    struct OpenWindow
    {
        WindowKey key;
        Describe describe;
        SavedWindow last;
        bool changed = true;
    };

    void scheduleWrite();
    void writeNow();
    SessionState snapshot();
    void askFor(const QList<SavedWindow> &windows);

    const Options m_options;
    std::unique_ptr<SessionWriter> m_writer;
    QTimer m_writeDelay;
    RunRecord m_run;
    QList<OpenWindow> m_open;
    WindowKey m_lastKey = 0;
    WindowKey m_front = 0;
    ClosedWindows m_closed;
    // The first closed window is the last normal one, which the session keeps until
    // another normal window opens or it is reopened.
    bool m_lastWindowHeld = false;
    QList<SavedWindow> m_offered;
    bool m_started = false;
    bool m_ended = false;
};

} // namespace sessions
