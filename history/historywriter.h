// The store's writer: a thread with the one connection that writes. Changes wait
// in a queue for a moment and land together, one transaction per batch, so a
// page load costs its caller a queue push and the disk one commit per batch.
#pragma once

#include "history/changes.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <functional>

namespace history {

class HistoryWriter : public QThread
{
public:
    // What a landed batch changed, told on the writer's thread.
    using Landed = std::function<void(bool visits, bool downloads)>;
    struct Settings
    {
        int batchWindowMs = 250;  // how long a change waits for others to land with
        qint64 maxFileBytes = 0;  // 0: as much as the disk holds
    };

    HistoryWriter(const QString &path, const Settings &settings, Landed landed);
    ~HistoryWriter() override; // lands what is queued, then ends

    void post(Change change);
    bool flush(int timeoutMs);
    // Blocks until the file is open or known to be unusable; true when it is usable.
    bool waitOpened();
    bool isUsable() const { return m_usable; }

protected:
    void run() override;

private:
    std::vector<Change> nextBatch(); // called with m_mutex held; empty when stopping
    void land(std::vector<Change> &batch, QSqlDatabase &db, ChangeApplier &applier);

    const QString m_path;
    const Settings m_settings;
    const Landed m_landed;
    std::atomic<bool> m_usable{true};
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
