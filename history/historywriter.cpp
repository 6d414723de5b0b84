#include "history/historywriter.h"

#include "history/historyfile.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

namespace history {

namespace {

// A batch this big lands without waiting out the window: a burst (an import, the
// benchmark's fill) goes in transactions of this size, each well under a second.
constexpr size_t kMaxBatch = 5000;
// The writer's page cache: the indexes a visit touches stay in memory.
constexpr int kCacheKiB = 8192;
// The log is copied into the file (two syncs) after this many pages, not SQLite's
// 1,000: a burst of visits syncs a tenth as often; the log is cut back after.
constexpr int kCheckpointPages = 10000;
constexpr qint64 kLogKeptBytes = 4 * 1024 * 1024;
constexpr qint64 kPageBytes = 4096;

// Downloads the last run left running ended with it.
bool endLastRun(QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("UPDATE downloads SET state = 'interrupted' WHERE state = 'running'"));
}

bool setLimits(QSqlDatabase &db, qint64 maxFileBytes)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kCacheKiB))
        || !query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(kCheckpointPages))
        || !query.exec(QStringLiteral("PRAGMA journal_size_limit = %1").arg(kLogKeptBytes)))
        return false;
    return maxFileBytes <= 0
           || (query.exec(QStringLiteral("PRAGMA page_size")) && query.next() && query.value(0).toLongLong() > 0
               && query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(maxFileBytes / kPageBytes)));
}

} // namespace

HistoryWriter::HistoryWriter(const QString &path, const Settings &settings, Landed landed)
    : m_path(path), m_settings(settings), m_landed(std::move(landed))
{
}

HistoryWriter::~HistoryWriter()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wake.wakeAll();
    }
    wait();
}

void HistoryWriter::post(Change change)
{
    QMutexLocker lock(&m_mutex);
    m_queue.push_back(std::move(change));
    ++m_posted;
    m_wake.wakeAll();
}

bool HistoryWriter::flush(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    const quint64 wanted = m_posted;
    m_flushWanted = qMax(m_flushWanted, wanted);
    m_wake.wakeAll();
    while (m_done < wanted) {
        if (!m_settled.wait(&m_mutex, deadline))
            return m_done >= wanted;
    }
    return true;
}

bool HistoryWriter::waitOpened()
{
    QMutexLocker lock(&m_mutex);
    while (!m_opened)
        m_settled.wait(&m_mutex);
    return m_usable;
}

std::vector<Change> HistoryWriter::nextBatch(const QDeadlineTimer &checkDue)
{
    while (m_queue.empty() && !m_stopping && !checkDue.hasExpired())
        m_wake.wait(&m_mutex, checkDue);
    if (checkDue.hasExpired())
        return {};
    // Wait for company, unless someone waits for this change or the store ends.
    QDeadlineTimer window(m_settings.batchWindowMs);
    while (!m_stopping && m_flushWanted <= m_done && m_queue.size() < kMaxBatch && m_usable
           && m_wake.wait(&m_mutex, window)) {
    }
    std::vector<Change> batch;
    const size_t count = std::min(m_queue.size(), kMaxBatch);
    batch.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        batch.push_back(std::move(m_queue.front()));
        m_queue.pop_front();
    }
    return batch;
}

void HistoryWriter::run()
{
    const QString name = historyfile::newConnectionName("writer");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        const bool usable = openFile(db);
        {
            QMutexLocker lock(&m_mutex);
            m_usable = usable;
            m_opened = true;
            m_settled.wakeAll();
        }
        std::optional<ChangeApplier> applier;
        if (usable)
            applier.emplace(db);
        QDeadlineTimer checkDue(usable ? m_settings.checkDelayMs : -1);
        QMutexLocker lock(&m_mutex);
        for (;;) {
            std::vector<Change> batch = nextBatch(checkDue);
            if (batch.empty() && m_stopping && m_queue.empty())
                break;
            lock.unlock();
            if (batch.empty()) {
                checkDue = QDeadlineTimer(QDeadlineTimer::Forever);
                replaceIfDamaged(db, applier);
            } else if (applier) {
                land(batch, db, applier);
            }
            lock.relock();
            m_done += batch.size();
            m_settled.wakeAll();
        }
        applier.reset();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool HistoryWriter::openFile(QSqlDatabase &db)
{
    if (!historyfile::openForWriting(db, m_path))
        return false;
    if (endLastRun(db) && setLimits(db, m_settings.maxFileBytes))
        return true;
    // The first write may be the first to reach damage.
    return !historyfile::isIntact(db) && historyfile::replaceDamaged(db, m_path)
           && setLimits(db, m_settings.maxFileBytes);
}

bool HistoryWriter::replaceIfDamaged(QSqlDatabase &db, std::optional<ChangeApplier> &applier)
{
    if (historyfile::isIntact(db))
        return false;
    applier.reset(); // its statements belong to the connection that closes
    const bool usable = historyfile::replaceDamaged(db, m_path) && setLimits(db, m_settings.maxFileBytes);
    if (usable)
        applier.emplace(db);
    m_usable = usable;
    ++m_generation;
    return true;
}

void HistoryWriter::land(std::vector<Change> &batch, QSqlDatabase &db, std::optional<ChangeApplier> &applier)
{
    bool visits = false;
    bool downloads = false;
    bool ok = db.transaction();
    for (size_t i = 0; ok && i < batch.size(); ++i) {
        ok = applier->apply(batch[i]);
        (changesVisits(batch[i]) ? visits : downloads) = true;
    }
    if (ok)
        ok = db.commit();
    if (!ok) {
        db.rollback();
        applier->rolledBack();
        // Damage shows where a write reaches it: the batch goes to the new file.
        if (!m_failing && replaceIfDamaged(db, applier)) {
            if (applier)
                land(batch, db, applier);
            return;
        }
        // A full disk fails every batch: say so once, and again only after it recovered.
        if (!m_failing)
            std::fprintf(stderr, "turnbuckle: the history %s cannot be written; pages visited are not kept\n",
                         qPrintable(m_path));
        m_failing = true;
        return;
    }
    m_failing = false;
    m_landed(visits, downloads);
}

} // namespace history
