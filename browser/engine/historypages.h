// The history and the downloads pages: what the user visited and downloaded, shown
// to the user alone. Only the user (the address bar, keys, menus) opens them, and
// only they ask for their rows and actions; a request any web page makes for them is
// refused, so that no site learns what the user visited or clears it.
#pragma once

#include "history/records.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class DownloadLog;
class QUrl;
class QUrlQuery;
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

    // Whether a request started by `initiator` may have `url`: the pages themselves
    // when nothing started it (the user) or one of the two pages did; their rows and
    // actions only when one of the two pages asks.
    static bool mayHave(const QUrl &url, const QUrl &initiator);

private:
    struct Route;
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
    QHash<quint64, Waiting> m_visitLists;
    QHash<quint64, Waiting> m_downloadLists;
    // How many batches that changed the visits have landed, and the history pages
    // waiting to hear of the next one.
    quint64 m_visitBatches = 0;
    QList<Waiting> m_visitChangeWaiters;
};
