// The user's own pages: what the user visited and downloaded, the windows closed
// lately, and the windows of the last session that a start offered instead of
// bringing them back. Only the user (the address bar, keys, menus, the program at
// its start) opens them, and only they ask for their rows and actions; a request any
// web page makes for them is refused, so that no site learns what the user visited,
// clears it or opens windows.
#pragma once

#include "history/records.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class DownloadLog;
class QJsonValue;
class QUrl;
class QUrlQuery;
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

    // Whether a request started by `initiator` may have `url`: the pages themselves
    // when nothing started it (the user) or one of the pages did; their rows and
    // actions only when one of the pages asks.
    static bool mayHave(const QUrl &url, const QUrl &initiator);

private:
    struct Route;
    // The page's script asked with a number, and gets it back with the answer.
    static QString callOf(const QUrlQuery &query);
    static void answer(QWebEngineUrlRequestJob *job, const QString &call, const QJsonValue &value);
    using Answer = void (HistoryPages::*)(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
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

    // A question of a page whose answer comes from the store later.
    struct Waiting
    {
        QPointer<QWebEngineUrlRequestJob> job;
        QString call;
        // For a list of visits: the batches of changes landed when it was asked for.
        quint64 landed = 0;
    };

    history::HistoryStore &m_store;
    DownloadLog &m_downloads;
    sessions::SessionKeeper *m_sessions;
    QHash<quint64, Waiting> m_visitLists;
    QHash<quint64, Waiting> m_downloadLists;
    // How many batches that changed the visits have landed, and the history pages
    // waiting to hear of the next one.
    quint64 m_visitBatches = 0;
    QList<Waiting> m_visitChangeWaiters;
};
