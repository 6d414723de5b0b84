/*
 * Gathers what the open windows report into snapshots of the session and posts them to a
 * SessionWriter. start() comes first: it loads the last session, plans from it and posts a first
 * snapshot, and nothing is posted before it. After that a change only updates the lists here and
 * arms one timer, whose end builds the next snapshot. endSession() posts the last one, and later
 * changes are no longer written.
 */
#include "sessions/sessionkeeper.h"

#include "sessions/sessionfile.h"
#include "sessions/sessionwriter.h"

#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace sessions {
namespace {
// The end's write waits this long for the disk; a program that ends must not hang on it.
constexpr int kEndWriteWaitMs = 5000;
} // namespace

SessionKeeper::SessionKeeper(const QString &path, QObject *parent) : SessionKeeper(path, Options(), parent) {}

SessionKeeper::SessionKeeper(const QString &path, const Options &options, QObject *parent)
    : QObject(parent), m_options(options), m_writer(std::make_unique<SessionWriter>(path))
{
    m_writeDelay.setSingleShot(true);
    m_writeDelay.setInterval(m_options.writeDelayMs);
    connect(&m_writeDelay, &QTimer::timeout, this, &SessionKeeper::writeNow);
}

// Defined here because the header only declares SessionWriter, and unique_ptr needs the whole type
// to delete it.
SessionKeeper::~SessionKeeper() = default;

QString SessionKeeper::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Turnbuckle/session");
}

StartPlan SessionKeeper::start(bool restoreAfterCleanEnd)
{
    const std::optional<SessionState> last = sessionfile::load(m_writer->path());
    const StartPlan plan = planStart(last, restoreAfterCleanEnd);
    // Both flags start false, so a run killed early counts as a quick unclean end. Two such runs
    // in a row: the first stores 0, the second stores 0 + 1 = 1, and the third start gets 1 + 1 =
    // 2, which makes it offer.
    m_run = {QDateTime::currentDateTimeUtc(), false, false, last ? quickUncleanEnds(last->run) : 0};
    if (last) {
        m_closed.setList(last->closed);
        m_offered = plan.kind == StartKind::Offer ? plan.windows : last->offered;
        // Windows a clean end left and this start does not bring back are the ones
        // closed last: Ctrl+Shift+T brings them back after a restart.
        if (plan.kind == StartKind::Fresh && last->run.endedCleanly) {
            for (const SavedWindow &window : last->windows)
                m_closed.add(window, last->savedAt);
        }
    }
    m_started = true;
    // No window has been added yet, so the snapshot has none; without the plan's windows, a kill
    // before the next write would lose them.
    SessionState begun = snapshot();
    if (plan.kind == StartKind::Restore) {
        // Until the windows describe themselves, what they are to show.
        begun.windows = plan.windows;
        begun.frontWindow = plan.frontWindow;
    }
    m_writer->post(begun);
    QTimer::singleShot(m_options.firstMinuteMs, this, [this] {
        m_run.outlivedFirstMinute = true;
        scheduleWrite();
    });
    return plan;
}

SessionKeeper::WindowKey SessionKeeper::addWindow(Describe describe)
{
    // Keys start at 1, which leaves 0 in m_front to mean no window. The final true makes the next
    // snapshot call describe.
    m_open.append({++m_lastKey, std::move(describe), {}, true});
    m_front = m_lastKey;
    // The last window closed is closed for good once another one opens.
    m_lastWindowHeld = false;
    scheduleWrite();
    return m_lastKey;
}

void SessionKeeper::windowChanged(WindowKey window)
{
    for (OpenWindow &open : m_open) {
        if (open.key == window) {
            open.changed = true;
            scheduleWrite();
        }
    }
}

void SessionKeeper::windowActivated(WindowKey window)
{
    if (m_front != window) {
        m_front = window;
        scheduleWrite();
    }
}

void SessionKeeper::windowClosed(WindowKey window)
{
    const auto found = std::find_if(m_open.begin(), m_open.end(), [window](const OpenWindow &w) { return w.key == window; });
    if (m_ended || found == m_open.end())
        return;
    // Asked afresh, since the stored description may be older than the latest change, and before
    // the erase, which invalidates `found`.
    const SavedWindow last = found->describe();
    m_open.erase(found);
    // The front passes to the window added last: of 1, 2 and 3, closing 2 in front leaves 3.
    if (m_front == window)
        m_front = m_open.isEmpty() ? 0 : m_open.last().key;
    // A window that never showed a page has nothing to bring back.
    if (!last.pages.isEmpty()) {
        m_closed.add(last, QDateTime::currentDateTimeUtc());
        m_lastWindowHeld = m_open.isEmpty();
        emit closedWindowsChanged();
    }
    scheduleWrite();
}

void SessionKeeper::endSession()
{
    if (!m_started || m_ended)
        return;
    // Posted directly below, because writeNow() refuses once m_ended is set; endedCleanly must be
    // set before the snapshot copies m_run.
    m_ended = true;
    m_writeDelay.stop();
    m_run.endedCleanly = true;
    m_writer->post(snapshot());
    m_writer->flush(kEndWriteWaitMs);
}

bool SessionKeeper::reopenClosed(quint64 id)
{
    // Looked up before take() changes the list. Only the first entry can be the held window, so
    // reopening an older one leaves the hold in place.
    const bool wasFirst = !m_closed.isEmpty() && m_closed.list().first().id == id;
    const std::optional<SavedWindow> window = m_closed.take(id);
    if (!window)
        return false;
    if (wasFirst)
        m_lastWindowHeld = false;
    emit closedWindowsChanged();
    askFor({*window});
    return true;
}

bool SessionKeeper::reopenLastClosed()
{
    return !m_closed.isEmpty() && reopenClosed(m_closed.list().first().id);
}

bool SessionKeeper::openOffered(int index)
{
    QList<SavedWindow> windows;
    // A negative index empties the list in one go; one past the end, such as 3 of three windows,
    // takes nothing and gives false.
    if (index < 0)
        windows = std::exchange(m_offered, {});
    else if (index < m_offered.size())
        windows = {m_offered.takeAt(index)};
    if (windows.isEmpty())
        return false;
    askFor(windows);
    return true;
}

void SessionKeeper::askFor(const QList<SavedWindow> &windows)
{
    scheduleWrite();
    emit openRequested(windows);
}

bool SessionKeeper::flush(int timeoutMs)
{
    // A running timer means a change not yet posted, which the writer alone could not wait for.
    if (m_writeDelay.isActive()) {
        m_writeDelay.stop();
        writeNow();
    }
    return m_writer->flush(timeoutMs);
}

void SessionKeeper::scheduleWrite()
{
    // Not restarted by later changes: a burst of them is written a delay after its first.
    if (m_started && !m_ended && !m_writeDelay.isActive())
        m_writeDelay.start();
}

void SessionKeeper::writeNow()
{
    if (m_started && !m_ended)
        m_writer->post(snapshot());
}

SessionState SessionKeeper::snapshot()
{
    SessionState state;
    state.run = m_run;
    state.savedAt = QDateTime::currentDateTimeUtc();
    for (OpenWindow &open : m_open) {
        if (open.changed) {
            open.last = open.describe();
            open.changed = false;
        }
        // Taken before the append, so the size is this window's index: with two already in the
        // list, it is 2.
        if (open.key == m_front)
            state.frontWindow = int(state.windows.size());
        state.windows.append(open.last);
    }
    state.closed = m_closed.list();
    // The held window moves from the closed list to the open ones in this copy only; m_closed
    // keeps it, and the file never lists it twice.
    if (m_open.isEmpty() && m_lastWindowHeld && !state.closed.isEmpty()) {
        state.windows = {state.closed.takeFirst().window};
        state.frontWindow = 0;
    }
    state.offered = m_offered;
    return state;
}

} // namespace sessions
