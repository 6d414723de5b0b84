// Downloads started from the one page. The name a site proposes is made a plain
// file name, offered in the downloads folder. A download the user asked for (a
// click, a typed address) asks where to save; one nobody asked for (a script, a
// hidden frame) first asks whether to have it at all, and several of those that come
// together share one question. Each reports its progress and its end as a status
// line, and can be cancelled from the downloads page; stopping the page leaves them running. No question waits: the download runs meanwhile into a
// folder of the program's own (StagedDownload). A downloaded file is never opened or run.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class Dialogs;
class DownloadLog;
class RunningDownloads;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class StagedDownload;
class UserActivation;

class Downloads : public QObject
{
    Q_OBJECT
public:
    Downloads(QWebEngineProfile *profile, QWebEnginePage *page, Dialogs &dialogs, UserActivation &activation,
              QObject *parent);

    // Each accepted download goes into `log` too.
    void logIn(DownloadLog &log) { m_log = &log; }
    // And into `running`, which counts those of every page.
    void countIn(RunningDownloads &running) { m_running = &running; }

    // The folder downloads are offered in, made when it is missing.
    static QString folder();

signals:
    void status(const QString &text);

private:
    void offer(QWebEngineDownloadRequest *download);
    void askWhere(StagedDownload *staged);
    void askAboutUnrequested();
    void answeredUnrequested(const QList<QPointer<StagedDownload>> &batch, bool wanted);
    void save(StagedDownload *staged, const QString &target);
    void follow(StagedDownload *staged, const QString &target);
    QWidget *pageArea() const;

    QWebEnginePage *m_page;
    Dialogs &m_dialogs;
    UserActivation &m_activation;
    DownloadLog *m_log = nullptr; // outlives every page
    RunningDownloads *m_running = nullptr; // so does this
    // Unrequested downloads gathered for the next question, and whether one is open.
    QList<QPointer<StagedDownload>> m_unrequested;
    QTimer m_gathering;
    bool m_askingUnrequested = false;
    // The user said no to this page's unrequested downloads: the next ones are refused
    // without a question, until the user acts on the page again.
    bool m_refusingUnrequested = false;
};
