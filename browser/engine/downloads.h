// Downloads started from the one page: each asks where to save, reports its
// progress and its end as a status line, and can be cancelled. A downloaded file
// is never opened or run.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class Dialogs;
class DownloadLog;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;

class Downloads : public QObject
{
    Q_OBJECT
public:
    Downloads(QWebEngineProfile *profile, QWebEnginePage *page, Dialogs &dialogs, QObject *parent);

    // Each accepted download goes into `log` too.
    void logIn(DownloadLog &log) { m_log = &log; }
    // Cancels every download still running.
    void cancelAll();

signals:
    void status(const QString &text);

private:
    void offer(QWebEngineDownloadRequest *download);
    void follow(QWebEngineDownloadRequest *download);

    QWebEnginePage *m_page;
    Dialogs &m_dialogs;
    DownloadLog *m_log = nullptr; // outlives every page
    QList<QPointer<QWebEngineDownloadRequest>> m_running;
};
