// Downloads started from the one page: each asks where to save and reports its
// progress and its end as a status line. Stopping the page leaves them running;
// the downloads page cancels one. A downloaded file is never opened or run.
#pragma once

#include <QObject>

class Dialogs;
class DownloadLog;
class RunningDownloads;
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
    // And into `running`, which counts those of every page.
    void countIn(RunningDownloads &running) { m_running = &running; }

signals:
    void status(const QString &text);

private:
    void offer(QWebEngineDownloadRequest *download);
    void follow(QWebEngineDownloadRequest *download);

    QWebEnginePage *m_page;
    Dialogs &m_dialogs;
    DownloadLog *m_log = nullptr; // outlives every page
    RunningDownloads *m_running = nullptr; // so does this
};
