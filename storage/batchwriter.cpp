#include "storage/batchwriter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace storage {

namespace {

// A batch this big lands without waiting out the window: a burst (an import, the
// benchmark's fill) goes in transactions of this size, each well under a second.
constexpr std::size_t kMaxBatch = 5000;
// The log is copied into the file (two syncs) after this many pages, not SQLite's
// 1,000: a burst of writes syncs a tenth as often; the log is cut back after.
constexpr int kCheckpointPages = 10000;
constexpr qint64 kLogKeptBytes = 4 * 1024 * 1024;
constexpr qint64 kPageBytes = 4096;
constexpr int kSqliteBusy = 5;
// Another process (an import from the command line) may hold the write lock for a
// while; each attempt waits the connection's busy timeout.
constexpr int kBusyAttempts = 15;

bool runEach(QSqlDatabase &db, Statements statements)
{
    QSqlQuery query(db);
    for (const char *sql : statements) {
        if (!query.exec(QString::fromLatin1(sql)))
            return false;
    }
    return true;
}

// Taken at once, so that a batch never fails halfway for another process's write.
bool beginWrite(QSqlDatabase &db, const std::atomic<bool> &giveUp)
{
    QSqlQuery begin(db);
    for (int attempt = 0; attempt < kBusyAttempts; ++attempt) {
        if (begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            return true;
        if (storefile::resultCode(begin.lastError()) != kSqliteBusy || giveUp)
            return false;
    }
    return false;
}

} // namespace

WriterCore::WriterCore(const QString &path, const FileKind &kind, const Settings &settings)
    : m_path(path), m_kind(kind), m_settings(settings)
{
    storefile::prepareSqlite();
}

void WriterCore::stop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wake.wakeAll();
    }
    wait();
}

void WriterCore::queued()
{
    ++m_posted;
    m_wake.wakeAll();
}

bool WriterCore::flush(int timeoutMs)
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

void WriterCore::hurry()
{
    QMutexLocker lock(&m_mutex);
    m_flushWanted = qMax(m_flushWanted, m_posted);
    m_wake.wakeAll();
}

bool WriterCore::waitOpened()
{
    QMutexLocker lock(&m_mutex);
    while (!m_opened)
        m_settled.wait(&m_mutex);
    return m_usable;
}

bool WriterCore::nextBatch(const QDeadlineTimer &checkDue)
{
    while (queuedCount() == 0 && !m_stopping && !checkDue.hasExpired())
        m_wake.wait(&m_mutex, checkDue);
    if (checkDue.hasExpired())
        return false;
    // Wait for company, unless someone waits for this change or the store ends.
    QDeadlineTimer window(m_settings.batchWindowMs);
    while (!m_stopping && m_flushWanted <= m_done && queuedCount() < kMaxBatch && m_usable
           && m_wake.wait(&m_mutex, window)) {
    }
    takeBatch(std::min(queuedCount(), kMaxBatch));
    return true;
}

void WriterCore::run()
{
    const QString name = storefile::newConnectionName("writer");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        const bool usable = openFile(db);
        {
            QMutexLocker lock(&m_mutex);
            m_usable = usable;
            m_opened = true;
            m_settled.wakeAll();
        }
        if (usable) {
            startApplying(db);
            m_applying = true;
        }
        QDeadlineTimer checkDue(usable ? m_settings.checkDelayMs : -1);
        QMutexLocker lock(&m_mutex);
        for (;;) {
            const bool checkNow = !nextBatch(checkDue);
            const std::size_t size = batchSize();
            if (!checkNow && size == 0 && m_stopping)
                break;
            lock.unlock();
            if (checkNow) {
                checkDue = QDeadlineTimer(QDeadlineTimer::Forever);
                replaceIfDamaged(db);
            } else if (m_applying) {
                land(db);
            } else {
                batchDone(false);
            }
            lock.relock();
            m_done += size;
            m_settled.wakeAll();
        }
        lock.unlock();
        if (m_applying)
            stopApplying();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool WriterCore::setLimits(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(m_kind.cacheKiB))
        || !query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = %1").arg(kCheckpointPages))
        || !query.exec(QStringLiteral("PRAGMA journal_size_limit = %1").arg(kLogKeptBytes)))
        return false;
    return m_settings.maxFileBytes <= 0
           || (query.exec(QStringLiteral("PRAGMA page_size")) && query.next() && query.value(0).toLongLong() > 0
               && query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(m_settings.maxFileBytes / kPageBytes)));
}

bool WriterCore::openFile(QSqlDatabase &db)
{
    if (!storefile::openForWriting(db, m_path, m_kind))
        return false;
    if (runEach(db, m_kind.onOpen) && setLimits(db))
        return true;
    // The first write may be the first to reach damage.
    return !storefile::isIntact(db) && storefile::replaceDamaged(db, m_path, m_kind) && setLimits(db);
}

bool WriterCore::replaceIfDamaged(QSqlDatabase &db)
{
    if (storefile::isIntact(db))
        return false;
    if (m_applying)
        stopApplying(); // its statements belong to the connection that closes
    const bool usable = storefile::replaceDamaged(db, m_path, m_kind) && setLimits(db);
    m_applying = usable;
    if (usable)
        startApplying(db);
    m_usable = usable;
    ++m_generation;
    return true;
}

void WriterCore::land(QSqlDatabase &db)
{
    bool ok = beginWrite(db, m_stopping) && applyBatch() && db.commit();
    if (!ok) {
        db.rollback();
        rolledBack();
        // Damage shows where a write reaches it: the batch goes to the new file.
        if (!m_failing && replaceIfDamaged(db)) {
            if (m_applying)
                land(db);
            else
                batchDone(false);
            return;
        }
        // A full disk fails every batch: say so once, and again only after it recovered.
        if (!m_failing)
            std::fprintf(stderr, "turnbuckle: %s %s cannot be written; %s\n", m_kind.what, qPrintable(m_path),
                         m_kind.lost);
        m_failing = true;
        batchDone(false);
        return;
    }
    m_failing = false;
    batchDone(true);
}

} // namespace storage
