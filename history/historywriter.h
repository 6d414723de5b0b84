// The store's writer: a thread with the one connection that writes. Changes wait
// in a queue for a moment and land together, one transaction per batch, so a
// page load costs its caller a queue push and the disk one commit per batch.
#pragma once

#include "history/changes.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <functional>
#include <optional>

namespace history {

class HistoryWriter : public QThread
{
public:
    // What a landed batch changed, told on the writer's thread.
    using Landed = std::function<void(bool visits, bool downloads)>;
    struct Settings // the store's options, defaults and all
    {
        int batchWindowMs;  // how long a change waits for others to land with
        qint64 maxFileBytes; // 0: as much as the disk holds
        // The whole file is checked this long after it opens, before the next write;
        // a write that fails has it checked at once.
        int checkDelayMs;
    };

    HistoryWriter(const QString &path, const Settings &settings, Landed landed);
    ~HistoryWriter() override; // lands what is queued, then ends

    void post(Change change);
    bool flush(int timeoutMs);
    // Blocks until the file is open or known to be unusable; true when it is usable.
    bool waitOpened();
    bool isUsable() const { return m_usable; }
    // Counts the files set aside while the store ran: a reader on the old one opens again.
    int generation() const { return m_generation; }

protected:
    void run() override;

private:
    bool openFile(QSqlDatabase &db); // true when usable
    // Called with m_mutex held; empty when the check is due or the writer stops.
    std::vector<Change> nextBatch(const QDeadlineTimer &checkDue);
    void land(std::vector<Change> &batch, QSqlDatabase &db, std::optional<ChangeApplier> &applier);
    // True when the file was damaged and a new one has taken its place.
    bool replaceIfDamaged(QSqlDatabase &db, std::optional<ChangeApplier> &applier);

    const QString m_path;
    const Settings m_settings;
    const Landed m_landed;
    std::atomic<bool> m_usable{true};
    std::atomic<int> m_generation{0};
    bool m_failing = false; // the last batch could not be written; said once on stderr

    QMutex m_mutex;
    QWaitCondition m_wake;    // a change, a flush or the end
    QWaitCondition m_settled; // opened, or a batch landed
    std::deque<Change> m_queue;
    quint64 m_posted = 0;
    quint64 m_done = 0; // changes landed or dropped
    quint64 m_flushWanted = 0;
    bool m_opened = false;
    bool m_stopping = false;
};

} // namespace history
