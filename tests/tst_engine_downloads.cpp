// Downloads on the real engine: saved where the save dialog said, with progress
// in the status bar; a refused dialog leaves no file; Esc and a window that closes
// leave a download running, and the program counts it and asks before a quit ends it.
#include "app/program.h"
#include "browser/engine/browsercontrol.h"
#include "browser/engine/engineprofiles.h"
#include "browser/window/frmbrowser.h"
#include "browser/engine/webenginebrowser.h"
#include "support/localserver.h"
#include "support/stalleddownload.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

// Runs a real web engine inside a program built anew for each test, against servers that live in
// the test process. init() lets the home page load and then starts listening to the first window's
// status messages, so a test sees only later ones. A test queues its answers for the save and quit
// dialogs before the action that makes the program ask, since the answer must be waiting by then.
// The engine works on its own time, so results are polled for with long timeouts, and what was
// saved is read back from disk.
class TestEngineDownloads : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedWhereTheDialogSaid();
    void refusedDialogSavesNothing();
    void escLeavesADownloadRunning();
    void downloadOutlivesItsWindow();

private:
    QStringList filesIn(const QString &folder) const;

    std::unique_ptr<TestProgram> m_program;
    std::unique_ptr<QSignalSpy> m_status;
    // cleanup() leaves this folder alone; the next init() replaces it, which deletes the old
    // folder with its files.
    std::unique_ptr<QTemporaryDir> m_target;
};

// A check that fails here keeps Qt Test from running the test function, so the tests may count on
// a window whose home page has loaded.
void TestEngineDownloads::init()
{
    m_target = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    // The first activation loads the home page; let it end before the test loads its own.
    QSignalSpy home(controls::page(m_program->window()), &BrowserControl::loadFinished);
    m_program->start();
    QVERIFY(home.wait(30000));
    // Made only after the home page's load: messages sent before this point are not in the list,
    // and refusedDialogSavesNothing() needs one that is still empty at its end.
    m_status = std::make_unique<QSignalSpy>(controls::page(m_program->window()), &BrowserControl::statusText);
}

void TestEngineDownloads::cleanup()
{
    // Undone in the reverse order of init(): the spy goes while the page it listens to still
    // exists.
    m_status.reset();
    m_program.reset();
}

QStringList TestEngineDownloads::filesIn(const QString &folder) const
{
    // Gives bare names, hidden files included, so a leftover whose name starts with a dot counts
    // too. A folder that does not exist gives an empty list, the same as an empty one.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

void TestEngineDownloads::savedWhereTheDialogSaid()
{
    LocalServer server;
    LocalServer::Reply card;
    card.contentType = "application/octet-stream";
    // 307,200 bytes of filler and 10 of text, 307,210 in all, which the saved file must match byte
    // for byte.
    card.body = QByteArray(300 * 1024, 'x') + "main event";
    // "attachment" makes the engine download the answer instead of showing it, and the file name
    // is the one the save dialog is to suggest.
    card.headers << qMakePair(QByteArray("Content-Disposition"), QByteArray("attachment; filename=\"card.txt\""));
    server.route("/card", card);
    const QString chosen = m_target->filePath(QStringLiteral("tonight's card.txt"));
    // The answer differs from the suggestion in both folder and name, so a file saved under the
    // suggested path cannot pass for the chosen one.
    m_program->dialogs.saveAnswers << chosen;

    m_program->engine()->navigate(server.url(QStringLiteral("/card")));
    // The empty list is ruled out first because last() needs an entry. Progress messages start
    // with "Downloading", which does not match "Downloaded", so only the final message ends the
    // wait.
    QTRY_VERIFY_WITH_TIMEOUT(!m_status->isEmpty()
                                 && m_status->last().first().toString().startsWith(QLatin1String("Downloaded")),
                             30000);

    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QCOMPARE(m_program->dialogs.savesOffered, QStringList{QDir(downloads).filePath(QStringLiteral("card.txt"))});
    QFile saved(chosen);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), card.body);
    QCOMPARE(filesIn(m_target->path()), QStringList{QStringLiteral("tonight's card.txt")});
    // Holds only if the download folder had no files before the test.
    QVERIFY(filesIn(downloads).isEmpty());

    QVERIFY(m_status->first().first().toString().startsWith(QLatin1String("Downloading tonight's card.txt: ")));
    // The final message names the chosen folder, not the whole path of the file.
    QCOMPARE(m_status->last().first().toString(),
             QStringLiteral("Downloaded tonight's card.txt to %1").arg(QDir::toNativeSeparators(m_target->path())));
    QTRY_COMPARE(controls::panel(m_program->window(), 2)->text(), m_status->last().first().toString());
}

void TestEngineDownloads::refusedDialogSavesNothing()
{
    LocalServer server;
    LocalServer::Reply card;
    card.contentType = "application/octet-stream";
    card.body = "main event";
    card.headers << qMakePair(QByteArray("Content-Disposition"), QByteArray("attachment; filename=\"card.txt\""));
    server.route("/card", card);
    server.page("/after", "After");
    // An empty path is how the dialog reports that the user refused.
    m_program->dialogs.saveAnswers << QString();

    m_program->engine()->navigate(server.url(QStringLiteral("/card")));
    // Waits until the dialog has been asked; navigating on before that could end the request
    // before any download came of it.
    QTRY_COMPARE_WITH_TIMEOUT(m_program->dialogs.savesOffered.size(), 1, 30000);
    // A later page load proves the engine went on; the refused file must not appear.
    QSignalSpy loaded(m_program->engine()->view(), &QWebEngineView::loadFinished);
    m_program->engine()->navigate(server.url(QStringLiteral("/after")));
    QTRY_COMPARE_WITH_TIMEOUT(m_program->engine()->title(), QStringLiteral("After"), 30000);

    QVERIFY(filesIn(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).isEmpty());
    QVERIFY(filesIn(m_target->path()).isEmpty());
    // A refused download reports nothing at all, neither progress nor a cancellation.
    QVERIFY(m_status->isEmpty());
}

void TestEngineDownloads::escLeavesADownloadRunning()
{
    StalledDownload stalling;
    QVERIFY(!stalling.url().isEmpty());
    LocalServer server;
    LocalServer::Reply late;
    late.body = "<html><head><title>After</title></head></html>";
    late.delayMs = 5000;
    server.route("/after", late);
    const QString chosen = m_target->filePath(QStringLiteral("replay.mp4"));
    m_program->dialogs.saveAnswers << chosen;
    // Has to listen before the navigation, or the request could be missed.
    QSignalSpy requested(m_program->profiles()->profile(), &QWebEngineProfile::downloadRequested);
    BrowserControl *browser = controls::page(m_program->window());
    QCOMPARE(m_program->profiles()->downloadsInProgress(), 0);

    m_program->engine()->navigate(stalling.url());
    QTRY_VERIFY_WITH_TIMEOUT(!requested.isEmpty(), 30000);
    // The request object belongs to the engine, which may delete it. The guarded pointer then
    // turns null, so the waits test it before each use.
    QPointer<QWebEngineDownloadRequest> download = requested.first().first().value<QWebEngineDownloadRequest *>();
    // Received bytes show a transfer truly under way, not just one that was accepted.
    QTRY_VERIFY_WITH_TIMEOUT(download && download->receivedBytes() > 0, 30000);
    QCOMPARE(m_program->profiles()->downloadsInProgress(), 1);

    // Esc stops the page's load, here the next page's, and nothing else.
    QSignalSpy started(browser, &BrowserControl::loadStarted);
    QSignalSpy finished(browser, &BrowserControl::loadFinished);
    browser->navigate(server.url(QStringLiteral("/after")));
    QVERIFY(started.wait(30000));
    // Once the server has the request, the page's load is surely pending when Esc is pressed.
    QVERIFY(server.waitForRequest("/after"));
    QTest::keyClick(&m_program->window(), Qt::Key_Escape);
    // The server answers after 5 s and this wait allows 4 s, so a load that ends in time was ended
    // by Esc and not by the page arriving.
    QVERIFY(finished.wait(4000));
    QCOMPARE(finished.last().first().value<BrowserControl::LoadEnd>(), BrowserControl::LoadEnd::Stopped);
    QVERIFY(download);
    QCOMPARE(download->state(), QWebEngineDownloadRequest::DownloadInProgress);
    QCOMPARE(m_program->profiles()->downloadsInProgress(), 1);
    QVERIFY(!m_status->last().first().toString().contains(QLatin1String("cancelled")));

    // Ctrl+Q asks first; told to stay, the download and the window go on.
    m_program->dialogs.questionAnswers << false;
    // Qt gives a shortcut such as Ctrl+Q only to an active window.
    m_program->window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_program->window()));
    QTest::keyClick(&m_program->window(), Qt::Key_Q, Qt::ControlModifier);
    // Checked without polling: the question must have been asked by the time the key press
    // returns.
    QCOMPARE(m_program->dialogs.questions.size(), 1);
    QCOMPARE(m_program->dialogs.questions.first().text, QStringLiteral("1 download is in progress: quit anyway?"));
    QVERIFY(m_program->window().isVisible());
    QCOMPARE(m_program->quits, 0);
    QCOMPARE(download->state(), QWebEngineDownloadRequest::DownloadInProgress);

    download->cancel();
    QTRY_COMPARE_WITH_TIMEOUT(m_status->last().first().toString(),
                              QStringLiteral("Download of replay.mp4 cancelled"), 30000);
    QCOMPARE(m_program->profiles()->downloadsInProgress(), 0);
}

void TestEngineDownloads::downloadOutlivesItsWindow()
{
    // A server that sends half of a file, and the rest when the test says so.
    const QByteArray half(256 * 1024, 'b');
    QTcpServer held;
    // With no port given the system picks a free one, which serverPort() reports below.
    QVERIFY(held.listen(QHostAddress::LocalHost));
    QPointer<QTcpSocket> client;
    // The lambdas refer to local variables. That works because the server, and the sockets it
    // owns, end with this function.
    connect(&held, &QTcpServer::newConnection, this, [&] {
        client = held.nextPendingConnection();
        connect(client, &QTcpSocket::readyRead, client, [&client, &half] {
            client->readAll();
            // The header promises 524,288 bytes but only 262,144 follow, so the engine has to keep
            // the download open for the rest.
            client->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                          "Content-Disposition: attachment; filename=\"belt.bin\"\r\n"
                          "Content-Length: " + QByteArray::number(2 * half.size()) + "\r\n\r\n" + half);
        });
    });
    const QString chosen = m_target->filePath(QStringLiteral("belt.bin"));
    m_program->dialogs.saveAnswers << chosen;
    QSignalSpy requested(m_program->profiles()->profile(), &QWebEngineProfile::downloadRequested);

    // The second argument asks for a normal window, whose downloads go through the profile the spy
    // listens to.
    QPointer<frmBrowser> second =
        &m_program->program->openWindow(QStringLiteral("http://127.0.0.1:%1/belt").arg(held.serverPort()), false);
    QTRY_VERIFY_WITH_TIMEOUT(!requested.isEmpty(), 30000);
    QPointer<QWebEngineDownloadRequest> download = requested.first().first().value<QWebEngineDownloadRequest *>();
    // The whole first half has arrived and the server holds back the other, so the download cannot
    // be complete when the window closes.
    QTRY_VERIFY_WITH_TIMEOUT(download && download->receivedBytes() >= half.size(), 30000);

    second->close();
    // Waits for the window object itself to be deleted, not merely hidden, so that nothing of it
    // can be carrying the download.
    QTRY_VERIFY(second.isNull());
    QCOMPARE(m_program->quits, 0);
    QVERIFY(client);
    // These bytes fill the promised length, which lets the download complete.
    client->write(half);
    QTRY_VERIFY_WITH_TIMEOUT(download && download->state() == QWebEngineDownloadRequest::DownloadCompleted, 30000);
    QFile saved(chosen);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), half + half);
}

TURNBUCKLE_TEST_MAIN(TestEngineDownloads)
#include "tst_engine_downloads.moc"
