/*
 * Takes calls from the user-interface thread, strips logins from addresses and posts the changes
 * to the batch writer; questions go to the query thread, where m_reader runs them. Results and
 * change notices come back as queued calls on this object, so its signals are emitted on its own
 * thread. The writer must exist before the query thread, and that before the reader, as each is
 * built on the one before.
 */
#include "history/historystore.h"

#include "addresses/secrets.h"
#include "history/changes.h"
#include "history/historyfile.h"
#include "history/historyreader.h"
#include "storage/batchwriter.h"
#include "storage/queries.h"

#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

namespace history {

namespace {

// Pages, not the program's own pages or anything a script made up.
bool isRecorded(const QString &url)
{
    for (const QLatin1String scheme : {QLatin1String("http:"), QLatin1String("https:"), QLatin1String("file:")}) {
        if (url.startsWith(scheme, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// What a visit or a download keeps of its address: no login, neither name nor password.
QString withoutSecrets(const QString &url)
{
    return addresses::withoutSecrets(url, addresses::Kept::Nothing);
}

} // namespace

HistoryStore::HistoryStore(const QString &path, QObject *parent) : HistoryStore(path, Options(), parent)
{
}

HistoryStore::HistoryStore(const QString &path, const Options &options, QObject *parent) : QObject(parent)
{
    qRegisterMetaType<history::Visit>();
    qRegisterMetaType<history::DownloadRecord>();
    qRegisterMetaType<QList<history::Visit>>();
    qRegisterMetaType<QList<history::DownloadRecord>>();
    m_writer = std::make_unique<storage::BatchWriter<ChangeApplier>>(
        path, kHistoryFile, storage::WriterCore::Settings{options.batchWindowMs, options.maxFileBytes, options.checkDelayMs},
        [this](std::vector<Change> &batch, bool landed) {
            // A batch that did not land left the file as it was, so nobody is told to read again.
            if (!landed)
                return;
            // Both flags can be set: a visit and a new download in one batch give both signals, an
            // empty batch neither. They are worked out here so that the queued call needs nothing
            // of the batch.
            const bool visits = std::any_of(batch.begin(), batch.end(), changesVisits);
            const bool downloads = !std::all_of(batch.begin(), batch.end(), changesVisits);
            // With this object as context, a call still waiting when the store is destroyed is
            // dropped.
            QMetaObject::invokeMethod(
                this,
                [this, visits, downloads] {
                    if (visits)
                        emit visitsChanged();
                    if (downloads)
                        emit downloadsChanged();
                },
                Qt::QueuedConnection);
        });
    m_writer->start();
    m_queries = std::make_unique<storage::QueryThread>(*m_writer);
    m_reader = std::make_unique<HistoryReader>(m_queries->connection());
}

HistoryStore::~HistoryStore()
{
    // The query thread goes before the writer it was built on. Its questions use m_reader, which
    // as a member outlives this body.
    m_queries.reset();
    m_writer.reset(); // lands every change first
}

QString HistoryStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Turnbuckle/history.sqlite");
}

bool HistoryStore::isUsable() const
{
    return m_writer->isUsable();
}

// The scheme is tested on the stripped address, the same text that is stored. Other schemes are
// dropped without notice.
void HistoryStore::recordVisit(const QString &url, const QString &title, const QDateTime &when)
{
    const QString kept = withoutSecrets(url);
    if (isRecorded(kept))
        m_writer->post(RecordVisit{kept, title, when.toMSecsSinceEpoch()});
}

void HistoryStore::setTitle(const QString &url, const QString &title)
{
    // The address is stripped just as in recordVisit, or the row would not be found. No scheme
    // test is needed: a page never recorded has no row, and the change then does nothing.
    m_writer->post(SetTitle{withoutSecrets(url), title});
}

void HistoryStore::removeVisit(qint64 id)
{
    m_writer->post(RemoveVisit{id});
}

void HistoryStore::clearVisits()
{
    m_writer->post(ClearVisits{});
}

// The question works on copies of its arguments. Because the answer is queued, a caller on this
// object's thread has its ticket before completed can arrive.
quint64 HistoryStore::complete(const QString &typed, int limit)
{
    return m_queries->ask([this, typed, limit](quint64 ticket) {
        const QList<Visit> found = m_reader->complete(typed, limit);
        QMetaObject::invokeMethod(this, [this, ticket, found] { emit completed(ticket, found); }, Qt::QueuedConnection);
    });
}

quint64 HistoryStore::listVisits(const QString &typed, int limit)
{
    return m_queries->ask([this, typed, limit](quint64 ticket) {
        const QList<Visit> found = m_reader->listVisits(typed, limit);
        QMetaObject::invokeMethod(this, [this, ticket, found] { emit visitsListed(ticket, found); },
                                  Qt::QueuedConnection);
    });
}

quint64 HistoryStore::listDownloads()
{
    return m_queries->ask([this](quint64 ticket) {
        const QList<DownloadRecord> found = m_reader->listDownloads();
        QMetaObject::invokeMethod(this, [this, ticket, found] { emit downloadsListed(ticket, found); },
                                  Qt::QueuedConnection);
    });
}

// The id is made here, not by the database, so it can be returned before the row is written. Any
// id in the given record is ignored.
QString HistoryStore::addDownload(const DownloadRecord &record)
{
    DownloadRecord added = record;
    added.url = withoutSecrets(added.url);
    added.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_writer->post(AddDownload{added});
    return added.id;
}

// Every column is overwritten, so the record must be complete, not just the fields that changed.
void HistoryStore::updateDownload(const DownloadRecord &record)
{
    DownloadRecord updated = record;
    updated.url = withoutSecrets(updated.url);
    m_writer->post(UpdateDownload{updated});
}

void HistoryStore::removeDownload(const QString &id)
{
    m_writer->post(RemoveDownload{id});
}

// The change signals of landed batches may still be queued when this returns; they need the event
// loop to run.
bool HistoryStore::flush(int timeoutMs)
{
    return m_writer->flush(timeoutMs);
}

} // namespace history
