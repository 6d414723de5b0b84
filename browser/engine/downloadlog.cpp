// The downloads page's view of every download: the store's rows, and this run's live ones.
#include "browser/engine/downloadlog.h"

#include "history/historystore.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QWebEngineDownloadRequest>

#include <algorithm>

namespace {
// How often a running download's progress goes to the store, so that a crash
// leaves a near count; the page gets it live from here.
constexpr qint64 kStoreEveryMs = 2000;
// The span a speed is measured over.
constexpr qint64 kSpeedSampleMs = 500;

// The engine's interrupted download is a failed one here: the store's own Interrupted is kept for
// rows that an earlier run left running, and is set in brought(). A download that is only
// requested or in progress falls to the default.
history::DownloadState endState(const QWebEngineDownloadRequest *download)
{
    switch (download->state()) {
    case QWebEngineDownloadRequest::DownloadCompleted:
        return history::DownloadState::Finished;
    case QWebEngineDownloadRequest::DownloadCancelled:
        return history::DownloadState::Cancelled;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        return history::DownloadState::Failed;
    default:
        return history::DownloadState::Running;
    }
}
} // namespace

DownloadLog::DownloadLog(history::HistoryStore &store, QObject *parent) : QObject(parent), m_store(store)
{
}

void DownloadLog::follow(QWebEngineDownloadRequest *download, const QString &target)
{
    history::DownloadRecord record;
    record.url = download->url().toString();
    const QFileInfo file(target);
    record.fileName = file.fileName();
    record.folder = file.absolutePath();
    record.started = QDateTime::currentDateTimeUtc();
    record.receivedBytes = download->receivedBytes();
    record.totalBytes = download->totalBytes();
    // Empty, not missing: the store refuses a row without one.
    record.reason = QLatin1String("");
    // The row is added first because the store gives the id, and the entry in m_thisRun, the
    // handlers below and the page's later actions all find the download by it.
    record.id = m_store.addDownload(record);
    const QString id = record.id;
    ThisRun &running = m_thisRun[id];
    running.request = download;
    running.record = record;
    running.sinceSample.start();
    running.bytesAtSample = record.receivedBytes;
    running.sinceStored.start();
    // The handlers take the id and look the entry up again. They must not keep the reference
    // `running`, since a QHash may move its entries when another download is inserted.
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this, id] { progressed(id); });
    connect(download, &QWebEngineDownloadRequest::totalBytesChanged, this, [this, id] { progressed(id); });
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, id] { ended(id); });
    // A download that finished before the connections were made will not signal its end again, so
    // the end is recorded by hand.
    if (download->isFinished())
        ended(id);
}

void DownloadLog::progressed(const QString &id)
{
    // An ended download has no request any more, so a late signal cannot change the record that
    // ended() wrote.
    const auto found = m_thisRun.find(id);
    if (found == m_thisRun.end() || !found->request)
        return;
    ThisRun &running = *found;
    running.record.receivedBytes = running.request->receivedBytes();
    running.record.totalBytes = running.request->totalBytes();
    const qint64 elapsed = running.sinceSample.elapsed();
    if (elapsed >= kSpeedSampleMs) {
        // For example, 300,000 bytes at the last sample and 900,000 now, 600 ms later, give
        // 600,000 * 1000 / 600 = 1,000,000 bytes a second. The check above keeps the divisor at
        // 500 or more.
        running.bytesPerSecond = (running.record.receivedBytes - running.bytesAtSample) * 1000.0 / elapsed;
        running.bytesAtSample = running.record.receivedBytes;
        running.sinceSample.restart();
    }
    if (running.sinceStored.elapsed() >= kStoreEveryMs) {
        m_store.updateDownload(running.record);
        running.sinceStored.restart();
    }
}

void DownloadLog::ended(const QString &id)
{
    const auto found = m_thisRun.find(id);
    if (found == m_thisRun.end() || !found->request)
        return;
    ThisRun &running = *found;
    const QWebEngineDownloadRequest *download = running.request;
    running.record.receivedBytes = download->receivedBytes();
    running.record.totalBytes = download->totalBytes();
    running.record.state = endState(download);
    // In every other case the reason stays the empty string that follow() gave it.
    if (running.record.state == history::DownloadState::Failed)
        running.record.reason = download->interruptReasonString();
    running.bytesPerSecond = 0;
    // A null request is the mark of an ended download: progressed() and a second ended() return at
    // once, cancel() does nothing and forget() becomes possible. The entry itself stays, so
    // brought() can still show the final record.
    running.request = nullptr;
    m_store.updateDownload(running.record);
}

QList<history::DownloadRecord> DownloadLog::brought(QList<history::DownloadRecord> stored)
{
    QSet<QString> seen;
    for (history::DownloadRecord &record : stored) {
        seen.insert(record.id);
        const auto running = m_thisRun.constFind(record.id);
        if (running != m_thisRun.cend())
            record = running->record;
        else if (record.state == history::DownloadState::Running)
            record.state = history::DownloadState::Interrupted;
    }
    // Added this run, and not landed in the store yet.
    for (const ThisRun &running : std::as_const(m_thisRun)) {
        // Rows the store did return were replaced above, so without this check they would be
        // listed twice.
        if (!seen.contains(running.record.id))
            stored << running.record;
    }
    // forget() removes the row from the store, but a list read before that removal landed still
    // has it.
    stored.erase(std::remove_if(stored.begin(), stored.end(),
                                [this](const history::DownloadRecord &r) { return m_forgotten.contains(r.id); }),
                 stored.end());
    // Needed after the step above, which appends in the hash's order. Rows with the same start
    // time keep the order they had.
    std::stable_sort(stored.begin(), stored.end(),
                     [](const history::DownloadRecord &a, const history::DownloadRecord &b) {
                         return a.started > b.started;
                     });
    // Rebuilt with each list, so showFolder() knows just the rows of the latest one.
    m_listed.clear();
    for (const history::DownloadRecord &record : std::as_const(stored))
        m_listed.insert(record.id, record);
    return stored;
}

double DownloadLog::speedOf(const QString &id) const
{
    // An ended download gives 0 too, as ended() resets its speed.
    const auto running = m_thisRun.constFind(id);
    return running == m_thisRun.cend() ? 0 : running->bytesPerSecond;
}

void DownloadLog::cancel(const QString &id)
{
    const auto running = m_thisRun.constFind(id);
    // This only asks the engine. The record becomes Cancelled in ended(), when the download
    // signals that it has finished.
    if (running != m_thisRun.cend() && running->request && !running->request->isFinished())
        running->request->cancel();
}

void DownloadLog::showFolder(const QString &id) const
{
    const auto listed = m_listed.constFind(id);
    if (listed != m_listed.cend() && !listed->folder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(listed->folder));
}

void DownloadLog::forget(const QString &id)
{
    const auto running = m_thisRun.constFind(id);
    if (running != m_thisRun.cend() && running->request)
        return;
    // The id stays in m_forgotten for the rest of the run, which keeps the row out of later lists
    // whenever the store's removal lands.
    m_thisRun.remove(id);
    m_forgotten.insert(id);
    m_listed.remove(id);
    m_store.removeDownload(id);
}
