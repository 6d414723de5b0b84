// The history, downloads and session pages: one layout with a body each, and their
// rows and actions, which a page asks for by loading a script from its own address.
#include "browser/engine/historypages.h"

#include "browser/engine/downloadlog.h"
#include "browser/engine/makersite.h"
#include "browser/engine/userspage.h"
#include "history/historystore.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>


// Nothing outside this table is served.
const HistoryPages::Route HistoryPages::kRoutes[] = {
    {"history", "/", &HistoryPages::page, ":/pages/history.html", "History"},
    {"history", "/ask.js", &HistoryPages::script, ":/pages/ask.js", nullptr},
    {"history", "/history.js", &HistoryPages::script, ":/pages/history.js", nullptr},
    {"history", "/visits.js", &HistoryPages::listVisits, nullptr, nullptr},
    {"history", "/changed.js", &HistoryPages::awaitVisitChange, nullptr, nullptr},
    {"history", "/remove.js", &HistoryPages::removeVisit, nullptr, nullptr},
    {"history", "/clear.js", &HistoryPages::clearVisits, nullptr, nullptr},
    {"history", "/closed.js", &HistoryPages::listClosedWindows, nullptr, nullptr},
    {"history", "/reopen.js", &HistoryPages::reopenClosedWindow, nullptr, nullptr},
    {"downloads", "/", &HistoryPages::page, ":/pages/downloads.html", "Downloads"},
    {"downloads", "/ask.js", &HistoryPages::script, ":/pages/ask.js", nullptr},
    {"downloads", "/downloads.js", &HistoryPages::script, ":/pages/downloads.js", nullptr},
    {"downloads", "/list.js", &HistoryPages::listDownloads, nullptr, nullptr},
    {"downloads", "/cancel.js", &HistoryPages::cancelDownload, nullptr, nullptr},
    {"downloads", "/show.js", &HistoryPages::showDownloadFolder, nullptr, nullptr},
    {"downloads", "/forget.js", &HistoryPages::forgetDownload, nullptr, nullptr},
    {"session", "/", &HistoryPages::page, ":/pages/session.html", "Last Session"},
    {"session", "/ask.js", &HistoryPages::script, ":/pages/ask.js", nullptr},
    {"session", "/session.js", &HistoryPages::script, ":/pages/session.js", nullptr},
    {"session", "/windows.js", &HistoryPages::listOfferedWindows, nullptr, nullptr},
    {"session", "/open.js", &HistoryPages::openOfferedWindows, nullptr, nullptr},
};

namespace {

using userspage::answer;
using userspage::callOf;

// The text follows the system's locale and is meant for reading only; the rows carry the raw byte
// counts beside it.
QString size(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes);
}

// There is no default case, so a compiler can warn when a state is added. Interrupted leaves the
// switch to share the last return with any value outside the enumerators.
QString stateName(history::DownloadState state)
{
    switch (state) {
    case history::DownloadState::Running:
        return QStringLiteral("running");
    case history::DownloadState::Finished:
        return QStringLiteral("finished");
    case history::DownloadState::Cancelled:
        return QStringLiteral("cancelled");
    case history::DownloadState::Failed:
        return QStringLiteral("failed");
    case history::DownloadState::Interrupted:
        break;
    }
    return QStringLiteral("interrupted");
}

// One row of the downloads page. A running download gets "progress" and "speed", any other gets
// "size" instead, so a script must look at "state" before it reads them.
QJsonObject downloadRow(const history::DownloadRecord &d, double bytesPerSecond)
{
    const bool running = d.state == history::DownloadState::Running;
    // The byte counts go out as doubles, the only number a script's JSON has; they are exact up to
    // 2^53.
    QJsonObject row{{QStringLiteral("id"), d.id},
                    {QStringLiteral("url"), d.url},
                    {QStringLiteral("fileName"), d.fileName},
                    {QStringLiteral("folder"), d.folder},
                    {QStringLiteral("received"), double(d.receivedBytes)},
                    {QStringLiteral("total"), double(d.totalBytes)},
                    {QStringLiteral("state"), stateName(d.state)},
                    {QStringLiteral("reason"), d.reason}};
    if (running) {
        // Without a known total, only what has arrived is shown. With one, 1048576 of 4194304
        // bytes reads like "1.00 MiB of 4.00 MiB" in an English locale.
        row.insert(QStringLiteral("progress"), d.totalBytes > 0 ? QStringLiteral("%1 of %2").arg(size(d.receivedBytes),
                                                                                               size(d.totalBytes))
                                                                : size(d.receivedBytes));
        // The key is present even without a speed, with an empty text, so that the page need not
        // test for it.
        row.insert(QStringLiteral("speed"), bytesPerSecond > 0 ? size(qint64(bytesPerSecond)) + QStringLiteral("/s")
                                                               : QString());
    } else {
        // Counts what arrived, not the expected total: a download cancelled halfway shows the half
        // it got.
        row.insert(QStringLiteral("size"), size(d.receivedBytes));
    }
    return row;
}
} // namespace

// The store and the log are held by reference and must outlive this object; the session keeper may
// be null.
HistoryPages::HistoryPages(history::HistoryStore &store, DownloadLog &downloads, sessions::SessionKeeper *sessions,
                           QObject *parent)
    : QObject(parent), m_store(store), m_downloads(downloads), m_sessions(sessions)
{
    // The store answers a listing by signal, with the ticket its list call returned. These
    // connections must stand before the first request is served, or its answer would go unheard
    // and the job would wait on.
    connect(&m_store, &history::HistoryStore::visitsListed, this, &HistoryPages::visitsListed);
    connect(&m_store, &history::HistoryStore::downloadsListed, this, &HistoryPages::downloadsListed);
    connect(&m_store, &history::HistoryStore::visitsChanged, this, &HistoryPages::visitsChanged);
}

void HistoryPages::serve(QWebEngineUrlRequestJob *job)
{
    // The routes name member functions, so the object to call them on goes along with the table.
    userspage::serve(*this, kRoutes, job);
}

// Shared by the three pages: host, title and resource all come from the route, and the query is
// not used.
void HistoryPages::page(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &)
{
    userspage::replyPage(job, route.host, route.title, route.resource);
}

void HistoryPages::script(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &)
{
    makersite::reply(job, "text/javascript", userspage::resource(route.resource));
}

// Only starts the listing; the job is answered in visitsListed, when the store reports the same
// ticket.
void HistoryPages::listVisits(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    // Fully decoded, since the default leaves some escapes standing: a search for "100%" arrives
    // as "100%25" and would be looked up in that form.
    const QString typed = query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
    // The wait is entered only once the store has returned its ticket, so the store must not
    // report the listing from within the call. The change count is taken now, not when the rows
    // come, so a change that lands in between is not counted as seen by the page.
    m_visitLists.insert(m_store.listVisits(typed), {job, callOf(query), m_visitChanges.landed()});
}

void HistoryPages::visitsListed(quint64 ticket, const QList<history::Visit> &visits)
{
    // take() ends the wait whatever happens next. A ticket that is not in the table gives an empty
    // Waiting, whose null job stops the work here.
    const Waiting waiting = m_visitLists.take(ticket);
    if (!waiting.job)
        return;
    QJsonArray rows;
    for (const history::Visit &v : visits) {
        // The time is in milliseconds since 1970, as a script's Date takes it, and fits a double
        // exactly, as does an id up to 2^53.
        rows.append(QJsonObject{{QStringLiteral("id"), double(v.id)},
                                {QStringLiteral("url"), v.url},
                                {QStringLiteral("title"), v.title},
                                {QStringLiteral("lastVisit"), double(v.lastVisit.toMSecsSinceEpoch())},
                                {QStringLiteral("visits"), v.visitCount}});
    }
    // The page gets the change count with its rows so that it can send it back as "landed" when it
    // asks for the next change.
    answer(waiting.job, waiting.call,
           QJsonObject{{QStringLiteral("landed"), double(waiting.landed)}, {QStringLiteral("visits"), rows}});
}

void HistoryPages::awaitVisitChange(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    // The job is handed to the waiters along with the count the page last saw; a missing or
    // unreadable count reads as 0.
    m_visitChanges.await(job, callOf(query), query.queryItemValue(QStringLiteral("landed")).toULongLong());
}

void HistoryPages::visitsChanged()
{
    m_visitChanges.batchLanded();
}

void HistoryPages::removeVisit(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    bool ok = false;
    // Text that is no number, an empty one included, leaves ok false: the store is not asked and
    // the page hears false. True means that the id could be read and was passed on, not that a
    // visit with it existed.
    const qint64 id = query.queryItemValue(QStringLiteral("id")).toLongLong(&ok);
    if (ok)
        m_store.removeVisit(id);
    answer(job, callOf(query), ok);
}

void HistoryPages::clearVisits(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    // Asked for before the clock is read below, so clearedAt is taken after the request. It has
    // the unit of the rows' lastVisit, so the page can compare the two directly.
    m_store.clearVisits();
    // The page hides older rows that a listing made before the clearing lands may bring.
    answer(job, callOf(query),
           QJsonObject{{QStringLiteral("clearedAt"), double(QDateTime::currentMSecsSinceEpoch())}});
}

void HistoryPages::listDownloads(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    // Downloads wait in a table of their own, so a ticket from one kind of listing cannot take a
    // job that waits for the other. No change count is kept with them.
    m_downloadLists.insert(m_store.listDownloads(), {job, callOf(query)});
}

void HistoryPages::downloadsListed(quint64 ticket, const QList<history::DownloadRecord> &downloads)
{
    const Waiting waiting = m_downloadLists.take(ticket);
    if (!waiting.job)
        return;
    QJsonArray rows;
    // The store's records pass through the log before they become rows. The speed is asked of the
    // log by id, and downloadRow shows it only for a running download.
    for (const history::DownloadRecord &d : m_downloads.brought(downloads))
        rows.append(downloadRow(d, m_downloads.speedOf(d.id)));
    // A bare array, unlike the object that visitsListed sends.
    answer(waiting.job, waiting.call, rows);
}

void HistoryPages::cancelDownload(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    // The id goes to the log as the text it came in, empty when the query has none. The answer is
    // true in either case: it says that the request was passed on, not that a download stopped.
    m_downloads.cancel(query.queryItemValue(QStringLiteral("id")));
    answer(job, callOf(query), true);
}

void HistoryPages::showDownloadFolder(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    m_downloads.showFolder(query.queryItemValue(QStringLiteral("id")));
    answer(job, callOf(query), true);
}

void HistoryPages::forgetDownload(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    m_downloads.forget(query.queryItemValue(QStringLiteral("id")));
    answer(job, callOf(query), true);
}
