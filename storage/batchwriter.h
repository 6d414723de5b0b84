// A store's writer: a thread with the one connection that writes. Changes wait in
// a queue for a moment and land together, one transaction per batch, so a caller
// pays a queue push and the disk one commit per batch. The file's opening, its
// check a while later, its replacement when damage shows, and a full disk are the
// same for every store; what a change does is the store's own (its Applier).
#pragma once

#include "storage/storefile.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QSqlDatabase;

namespace storage {

// The thread, the queue's bookkeeping and the file; BatchWriter below adds the
// store's changes.
class WriterCore : public QThread
{
public:
    struct Settings // the store's options, defaults and all
    {
        int batchWindowMs;   // how long a change waits for others to land with
        qint64 maxFileBytes; // 0: as much as the disk holds
        // The whole file is checked this long after it opens, before the next write;
        // a write that fails has it checked at once.
        int checkDelayMs;
    };

    bool flush(int timeoutMs);
    // Has what is queued land without waiting for company; returns at once.
    void hurry();
    // Blocks until the file is open or known to be unusable; true when it is usable.
    bool waitOpened();
    bool isUsable() const { return m_usable; }
    // Counts the files set aside while the store ran: a reader on the old one opens again.
    int generation() const { return m_generation; }
    const QString &path() const { return m_path; }

protected:
    WriterCore(const QString &path, const FileKind &kind, const Settings &settings);
    // The subclass's destructor calls it, while its queue still exists: lands what
    // is queued, then ends the thread.
    void stop();
    // With m_mutex held, after a change joined the queue.
    void queued();
    QMutex m_mutex;

private:
    // With m_mutex held.
    virtual std::size_t queuedCount() const = 0;
    virtual void takeBatch(std::size_t count) = 0;
    // Without it, on the writer's thread.
    virtual void startApplying(QSqlDatabase &db) = 0; // statements of a new connection
    virtual void stopApplying() = 0;                  // before that connection closes
    virtual bool applyBatch() = 0;                    // inside the batch's transaction
    virtual void rolledBack() = 0;
    virtual void batchDone(bool landed) = 0;          // lands, or is dropped for good
    virtual std::size_t batchSize() const = 0;

    void run() override;
    bool openFile(QSqlDatabase &db); // true when usable
    bool setLimits(QSqlDatabase &db);
    // Called with m_mutex held; false when the check is due or the writer stops.
    bool nextBatch(const QDeadlineTimer &checkDue);
    void land(QSqlDatabase &db);
    // True when the file was damaged and a new one has taken its place.
    bool replaceIfDamaged(QSqlDatabase &db);

    const QString m_path;
    const FileKind &m_kind;
    const Settings m_settings;
    std::atomic<bool> m_usable{true};
    std::atomic<int> m_generation{0};
    bool m_applying = false;
    bool m_failing = false; // the last batch could not be written; said once on stderr

    QWaitCondition m_wake;    // a change, a flush or the end
    QWaitCondition m_settled; // opened, or a batch landed
    quint64 m_posted = 0;
    quint64 m_done = 0; // changes landed or dropped
    quint64 m_flushWanted = 0;
    bool m_opened = false;
    std::atomic<bool> m_stopping{false};
};

// Applier: constructed on a connection (its statements prepared once), with
// `using Change = ...;`, `bool apply(Change &)` inside the caller's transaction
// (it may write what it found into the change, for the caller to read once the
// batch is done) and `void rolledBack()`, after which what it remembers of the
// file may not be there.
template<typename Applier>
class BatchWriter final : public WriterCore
{
public:
    using Change = typename Applier::Change;
    // Told on the writer's thread, with the batch, whether it landed.
    using Done = std::function<void(std::vector<Change> &batch, bool landed)>;

    BatchWriter(const QString &path, const FileKind &kind, const Settings &settings, Done done)
        : WriterCore(path, kind, settings), m_done(std::move(done))
    {
    }
    ~BatchWriter() override { stop(); }

    void post(Change change)
    {
        QMutexLocker lock(&m_mutex);
        m_queue.push_back(std::move(change));
        queued();
    }

private:
    std::size_t queuedCount() const override { return m_queue.size(); }
    void takeBatch(std::size_t count) override
    {
        m_batch.clear();
        m_batch.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            m_batch.push_back(std::move(m_queue.front()));
            m_queue.pop_front();
        }
    }
    void startApplying(QSqlDatabase &db) override { m_applier.emplace(db); }
    void stopApplying() override { m_applier.reset(); }
    bool applyBatch() override
    {
        for (Change &change : m_batch) {
            if (!m_applier->apply(change))
                return false;
        }
        return true;
    }
    void rolledBack() override { m_applier->rolledBack(); }
    void batchDone(bool landed) override
    {
        m_done(m_batch, landed);
        m_batch.clear();
    }
    std::size_t batchSize() const override { return m_batch.size(); }

    const Done m_done;
    std::deque<Change> m_queue;
    std::vector<Change> m_batch; // the writer thread's alone
    std::optional<Applier> m_applier;
};

} // namespace storage
