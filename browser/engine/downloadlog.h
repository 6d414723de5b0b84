// The downloads of the normal profile, kept for the downloads page: each goes into
// the history store as it starts and again as it ends, and while it runs this log
// holds it, so the page can show its progress and speed and the user can cancel it.
#pragma once

#include "history/records.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

class QWebEngineDownloadRequest;
namespace history {
class HistoryStore;
}

class DownloadLog : public QObject
{
    Q_OBJECT
public:
    DownloadLog(history::HistoryStore &store, QObject *parent = nullptr);

    // Records an accepted download, which goes to `target`, and follows it to its end
    // (which may have come already).
    void follow(QWebEngineDownloadRequest *download, const QString &target);

    // The store's list, newest first, with what this run knows better than its
    // writes that may not have landed yet: the progress and the end of this run's
    // downloads, those forgotten, and "interrupted" for those an earlier run left
    // running. Remembers the rows, so that an action on one needs only its id.
    QList<history::DownloadRecord> brought(QList<history::DownloadRecord> stored);
    // Bytes a second of a running download, 0 when not known yet.
    double speedOf(const QString &id) const;

    // Only while it runs.
    void cancel(const QString &id);
    // Opens the folder of a listed download in the desktop's file manager; never the file.
    void showFolder(const QString &id) const;
    // Only once it has ended.
    void forget(const QString &id);

private:
    // A download of this run; the request is gone once it has ended.
    struct ThisRun
    {
        QPointer<QWebEngineDownloadRequest> request;
        history::DownloadRecord record;
        QElapsedTimer sinceSample;
        qint64 bytesAtSample = 0;
        double bytesPerSecond = 0;
        QElapsedTimer sinceStored;
    };

    void progressed(const QString &id);
    void ended(const QString &id);

    history::HistoryStore &m_store;
    QHash<QString, ThisRun> m_thisRun;
    QSet<QString> m_forgotten;
    // Every row the page was last given, by id.
    QHash<QString, history::DownloadRecord> m_listed;
};
