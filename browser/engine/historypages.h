// The history and the downloads pages: what the user visited and downloaded, shown
// to the user alone. Only the user (the address bar, keys, menus) opens them, and
// only they ask for their rows and actions; a request any web page makes for them is
// refused, so that no site learns what the user visited or clears it.
#pragma once

#include "browser/engine/userspage.h"
#include "history/records.h"

#include <QHash>
#include <QObject>

class DownloadLog;
class QWebEngineUrlRequestJob;
namespace history {
class HistoryStore;
}

class HistoryPages : public QObject
{
    Q_OBJECT
public:
    HistoryPages(history::HistoryStore &store, DownloadLog &downloads, QObject *parent = nullptr);

    // Answers or refuses a request for anything under the two pages' addresses.
    void serve(QWebEngineUrlRequestJob *job);

private:
    using Route = userspage::Route<HistoryPages>;
    static const Route kRoutes[];

    void page(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void script(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void listVisits(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void awaitVisitChange(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void removeVisit(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void clearVisits(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void listDownloads(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void cancelDownload(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void showDownloadFolder(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void forgetDownload(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);

    void visitsListed(quint64 ticket, const QList<history::Visit> &visits);
    void visitsChanged();
    void downloadsListed(quint64 ticket, const QList<history::DownloadRecord> &downloads);

    using Waiting = userspage::Waiting;

    history::HistoryStore &m_store;
    DownloadLog &m_downloads;
    QHash<quint64, Waiting> m_visitLists;
    QHash<quint64, Waiting> m_downloadLists;
    userspage::ChangeWaiters m_visitChanges;
};
