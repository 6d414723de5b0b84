// The user's own pages: one layout with a body each, and their rows and actions,
// which a page asks for by loading a script from its own address.
#include "browser/engine/historypages.h"

#include "browser/engine/downloadlog.h"
#include "browser/engine/makersite.h"
#include "history/historystore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

#include <utility>

struct HistoryPages::Route
{
    const char *host;
    const char *path;
    Answer answer;
    const char *resource; // the page's body, or the script
    const char *title;    // a page's
};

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
QByteArray resource(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString size(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes);
}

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

QJsonObject downloadRow(const history::DownloadRecord &d, double bytesPerSecond)
{
    const bool running = d.state == history::DownloadState::Running;
    QJsonObject row{{QStringLiteral("id"), d.id},
                    {QStringLiteral("url"), d.url},
                    {QStringLiteral("fileName"), d.fileName},
                    {QStringLiteral("folder"), d.folder},
                    {QStringLiteral("received"), double(d.receivedBytes)},
                    {QStringLiteral("total"), double(d.totalBytes)},
                    {QStringLiteral("state"), stateName(d.state)},
                    {QStringLiteral("reason"), d.reason}};
    if (running) {
        row.insert(QStringLiteral("progress"), d.totalBytes > 0 ? QStringLiteral("%1 of %2").arg(size(d.receivedBytes),
                                                                                               size(d.totalBytes))
                                                                : size(d.receivedBytes));
        row.insert(QStringLiteral("speed"), bytesPerSecond > 0 ? size(qint64(bytesPerSecond)) + QStringLiteral("/s")
                                                               : QString());
    } else {
        row.insert(QStringLiteral("size"), size(d.receivedBytes));
    }
    return row;
}
} // namespace

QString HistoryPages::callOf(const QUrlQuery &query)
{
    bool ok = false;
    const quint64 number = query.queryItemValue(QStringLiteral("n")).toULongLong(&ok);
    return QStringLiteral("fernwick.answer(%1, ").arg(ok ? number : 0);
}

void HistoryPages::answer(QWebEngineUrlRequestJob *job, const QString &call, const QJsonValue &value)
{
    const QByteArray json = value.isArray()    ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                            : value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                                               : QByteArray(value.toBool() ? "true" : "false");
    makersite::reply(job, "text/javascript", call.toUtf8() + json + ");\n");
}

HistoryPages::HistoryPages(history::HistoryStore &store, DownloadLog &downloads, sessions::SessionKeeper *sessions,
                           QObject *parent)
    : QObject(parent), m_store(store), m_downloads(downloads), m_sessions(sessions)
{
    connect(&m_store, &history::HistoryStore::visitsListed, this, &HistoryPages::visitsListed);
    connect(&m_store, &history::HistoryStore::downloadsListed, this, &HistoryPages::downloadsListed);
    connect(&m_store, &history::HistoryStore::visitsChanged, this, &HistoryPages::visitsChanged);
}

bool HistoryPages::mayHave(const QUrl &url, const QUrl &initiator)
{
    // A web origin, or an opaque one (a sandboxed frame, a data: page), whatever it
    // is framed in, is refused; such an origin reaches the engine as an empty address
    // too, which therefore opens the page but never its rows or actions.
    if (makersite::isUsersOwn(initiator))
        return true;
    return initiator.isEmpty() && url.path() == QLatin1String("/");
}

void HistoryPages::serve(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (job->requestMethod() != "GET" || !mayHave(url, job->initiator())) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    for (const Route &route : kRoutes) {
        if (url.host() == QLatin1String(route.host) && url.path() == QLatin1String(route.path)) {
            (this->*route.answer)(route, job, QUrlQuery(url));
            return;
        }
    }
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

void HistoryPages::page(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &)
{
    QByteArray text = resource(":/pages/userspage.html");
    text.replace("{{TITLE}}", route.title);
    text.replace("{{SCRIPT}}", "/" + QByteArray(route.host) + ".js");
    text.replace("{{BODY}}", resource(route.resource));
    makersite::reply(job, "text/html", text);
}

void HistoryPages::script(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &)
{
    makersite::reply(job, "text/javascript", resource(route.resource));
}

void HistoryPages::listVisits(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    const QString typed = query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
    m_visitLists.insert(m_store.listVisits(typed), {job, callOf(query), m_visitBatches});
}

void HistoryPages::visitsListed(quint64 ticket, const QList<history::Visit> &visits)
{
    const Waiting waiting = m_visitLists.take(ticket);
    if (!waiting.job)
        return;
    QJsonArray rows;
    for (const history::Visit &v : visits) {
        rows.append(QJsonObject{{QStringLiteral("id"), double(v.id)},
                                {QStringLiteral("url"), v.url},
                                {QStringLiteral("title"), v.title},
                                {QStringLiteral("lastVisit"), double(v.lastVisit.toMSecsSinceEpoch())},
                                {QStringLiteral("visits"), v.visitCount}});
    }
    answer(waiting.job, waiting.call,
           QJsonObject{{QStringLiteral("landed"), double(waiting.landed)}, {QStringLiteral("visits"), rows}});
}

void HistoryPages::awaitVisitChange(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    // Answered once a batch of writes has landed after the page's last list: the page
    // then lists again, so it shows a visit made just before it opened, one made in
    // another window, and its own removals once they are done.
    const quint64 listed = query.queryItemValue(QStringLiteral("landed")).toULongLong();
    const Waiting waiting{job, callOf(query), listed};
    if (listed < m_visitBatches)
        answer(job, waiting.call, true);
    else
        m_visitChangeWaiters.append(waiting);
}

void HistoryPages::visitsChanged()
{
    ++m_visitBatches;
    const QList<Waiting> waiters = std::exchange(m_visitChangeWaiters, {});
    for (const Waiting &waiting : waiters) {
        if (waiting.job)
            answer(waiting.job, waiting.call, true);
    }
}

void HistoryPages::removeVisit(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    bool ok = false;
    const qint64 id = query.queryItemValue(QStringLiteral("id")).toLongLong(&ok);
    if (ok)
        m_store.removeVisit(id);
    answer(job, callOf(query), ok);
}

void HistoryPages::clearVisits(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    m_store.clearVisits();
    // The page hides older rows that a listing made before the clearing lands may bring.
    answer(job, callOf(query),
           QJsonObject{{QStringLiteral("clearedAt"), double(QDateTime::currentMSecsSinceEpoch())}});
}

void HistoryPages::listDownloads(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    m_downloadLists.insert(m_store.listDownloads(), {job, callOf(query)});
}

void HistoryPages::downloadsListed(quint64 ticket, const QList<history::DownloadRecord> &downloads)
{
    const Waiting waiting = m_downloadLists.take(ticket);
    if (!waiting.job)
        return;
    QJsonArray rows;
    for (const history::DownloadRecord &d : m_downloads.brought(downloads))
        rows.append(downloadRow(d, m_downloads.speedOf(d.id)));
    answer(waiting.job, waiting.call, rows);
}

void HistoryPages::cancelDownload(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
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
