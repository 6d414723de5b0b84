// The history of pages visited and downloads, in one SQLite database. Every call
// returns at once: writes go to a thread of the store's own and land in batches,
// queries run on another and answer by signal, so the user-interface thread never
// waits on the disk.
#pragma once

#include "history/records.h"

#include <QObject>
#include <QString>
#include <memory>

namespace storage {
template<typename Applier>
class BatchWriter;
class QueryThread;
} // namespace storage

namespace history {

class ChangeApplier;
class HistoryReader;

class HistoryStore : public QObject
{
    Q_OBJECT
public:
    // Opens or creates the database at path. A damaged or foreign file is set aside
    // (renamed, never deleted) with one line on stderr and a new one started; a file
    // that cannot be written leaves the store unusable: writes do nothing and queries
    // answer empty.
    explicit HistoryStore(const QString &path, QObject *parent = nullptr);
    // For tests: how long writes gather before they land, a cap on the file's size
    // (0: none), which stands in for a full disk, and when the whole file is checked.
    struct Options
    {
        int batchWindowMs = 250;
        qint64 maxFileBytes = 0;
        int checkDelayMs = 15000;
    };
    HistoryStore(const QString &path, const Options &options, QObject *parent = nullptr);
    ~HistoryStore() override; // lands every write, then stops its threads

    // $XDG_DATA_HOME/Turnbuckle/history.sqlite
    static QString defaultPath();

    bool isUsable() const; // false once opening failed for good

    void recordVisit(const QString &url, const QString &title,
                     const QDateTime &when = QDateTime::currentDateTimeUtc());
    void setTitle(const QString &url, const QString &title); // a title that comes after the load
    void removeVisit(qint64 id);
    void clearVisits();

    // Answers arrive as signals with the ticket returned here; a caller keeps only the
    // answer to its newest ticket.
    // Best matches first (visits and recency together); every typed word must start a
    // word of the title or the address.
    quint64 complete(const QString &typed, int limit = 10);
    // Newest first; empty typed text lists everything.
    quint64 listVisits(const QString &typed, int limit = 1000);
    quint64 listDownloads(); // newest first

    // Returns the new record's id at once.
    QString addDownload(const DownloadRecord &record);
    void updateDownload(const DownloadRecord &record); // matched by id
    void removeDownload(const QString &id);

    // Blocks until every write made so far has landed (or timeoutMs passed): tests, shutdown.
    bool flush(int timeoutMs = 5000);

signals:
    void completed(quint64 ticket, const QList<history::Visit> &visits);
    void visitsListed(quint64 ticket, const QList<history::Visit> &visits);
    void downloadsListed(quint64 ticket, const QList<history::DownloadRecord> &downloads);
    void visitsChanged();    // a batch that changed the visits has landed
    void downloadsChanged(); // likewise for the downloads

private:
    std::unique_ptr<storage::BatchWriter<ChangeApplier>> m_writer;
    std::unique_ptr<storage::QueryThread> m_queries;
    std::unique_ptr<HistoryReader> m_reader; // used on the query thread alone
};

} // namespace history
