// The history, the downloads and the session pages: what the user visited and
// downloaded, the windows closed lately, and the windows of the last session that a
// start offered instead of bringing them back, shown to the user alone. Only the user
// (the address bar, keys, menus, the program at its start) opens them, and only they
// ask for their rows and actions; a request any web page makes for them is refused,
// so that no site learns what the user visited, clears it or opens windows.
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
namespace sessions {
class SessionKeeper;
}

class HistoryPages : public QObject
{
    Q_OBJECT
public:
    // `sessions`, when given, lists the closed and the offered windows and opens them again.
    HistoryPages(history::HistoryStore &store, DownloadLog &downloads, sessions::SessionKeeper *sessions,
                 QObject *parent = nullptr);

    // Answers or refuses a request for anything under the pages' addresses.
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
    // sessionroutes.cpp
    void listClosedWindows(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void reopenClosedWindow(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void listOfferedWindows(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void openOfferedWindows(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);

    void visitsListed(quint64 ticket, const QList<history::Visit> &visits);
    void visitsChanged();
    void downloadsListed(quint64 ticket, const QList<history::DownloadRecord> &downloads);

    using Waiting = userspage::Waiting;

    history::HistoryStore &m_store;
    DownloadLog &m_downloads;
    sessions::SessionKeeper *m_sessions;
    QHash<quint64, Waiting> m_visitLists;
    QHash<quint64, Waiting> m_downloadLists;
    userspage::ChangeWaiters m_visitChanges;
};
