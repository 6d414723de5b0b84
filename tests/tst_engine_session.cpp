// What outlives a process: the engine profile's cookies, and the one running start
// per user that later starts hand over to.
#include "app/singleinstance.h"
#include "browser/engine/browsercontrol.h"
#include "browser/window/frmbrowser.h"
#include "browser/engine/webenginebrowser.h"
#include "support/localserver.h"
#include "support/sqlitefile.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWebEngineView>
#include <algorithm>

class TestEngineSession : public QObject
{
    Q_OBJECT

private slots:
    void cookieReachesTheNextProcess();
    void secondStartRaisesTheFirstAndEnds();
    void startAfterKilledRunWorks();

private:
    // Starts the built program on this test's scratch home; waits until it listens
    // for later starts.
    bool startProgram(QProcess &process);
    bool listening() const;
    // A later start: runs to its end.
    QProcess *laterStart();
};

void TestEngineSession::cookieReachesTheNextProcess()
{
    LocalServer server;
    LocalServer::Reply setter;
    setter.body = "<html><head><title>Set</title></head></html>";
    setter.headers << qMakePair(QByteArray("Set-Cookie"), QByteArray("fan=kayfabe; Max-Age=86400; Path=/"));
    server.route("/set", setter);
    server.page("/check", "Check");

    // The first process shares this test's scratch data folder, so the same profile.
    QProcess first;
    QSignalSpy finished(&first, &QProcess::finished);
    first.start(qEnvironmentVariable("PROFILEVISITOR"), {server.url(QStringLiteral("/set"))});
    // Waiting in the event loop: this process serves the pages.
    QVERIFY2(finished.wait(60000), qPrintable(first.errorString()));
    QCOMPARE(first.readAllStandardOutput().trimmed(), QByteArray("loaded"));
    QCOMPARE(first.exitCode(), 0);
    // The page once, without a cookie yet; the site's icon may follow it.
    QCOMPARE(std::count_if(server.requests.cbegin(), server.requests.cend(),
                           [](const LocalServer::Request &r) { return r.path == "/set"; }),
             1);
    QVERIFY(!server.lastRequest("/set")->headers.contains("cookie"));
    // The jar on disk as the first process left it, so that a loss shows on which side
    // of the hand-over it happened.
    const QString jar = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                        + QStringLiteral("/QtWebEngine/Turnbuckle/Cookies");
    QCOMPARE(sqlitefile::column(jar, QStringLiteral("SELECT name || '=' || value FROM cookies")),
             QStringList{QStringLiteral("fan=kayfabe")});

    TestProgram program(TestProgram::WithEngine);
    program.window();
    QSignalSpy loaded(program.engine()->view(), &QWebEngineView::loadFinished);
    program.engine()->navigate(server.url(QStringLiteral("/check")));
    QVERIFY(loaded.wait(30000));
    const LocalServer::Request *check = server.lastRequest("/check");
    QVERIFY(check);
    QCOMPARE(check->headers.value("cookie"), QByteArray("fan=kayfabe"));
}

bool TestEngineSession::listening() const
{
    QLocalSocket probe;
    probe.connectToServer(SingleInstance::nameForUser());
    return probe.waitForConnected(500);
}

bool TestEngineSession::startProgram(QProcess &process)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(qEnvironmentVariable("TURNBUCKLE_BINARY"), {});
    if (!process.waitForStarted(10000))
        return false;
    for (int tries = 0; tries < 120 && process.state() == QProcess::Running; ++tries) {
        if (listening())
            return true;
        QTest::qWait(250);
    }
    return false;
}

QProcess *TestEngineSession::laterStart()
{
    auto *process = new QProcess(this);
    process->start(qEnvironmentVariable("TURNBUCKLE_BINARY"), {});
    process->waitForFinished(60000);
    return process;
}

void TestEngineSession::secondStartRaisesTheFirstAndEnds()
{
    QProcess first;
    QVERIFY(startProgram(first));

    QProcess *second = laterStart();
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // The first answers only after it brought its window to the front.
    QVERIFY2(second->readAllStandardError().contains("its window was brought to the front"),
             "the running start did not answer");
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    QVERIFY(first.waitForFinished(10000));
}

void TestEngineSession::startAfterKilledRunWorks()
{
    QProcess crashed;
    QVERIFY(startProgram(crashed));
    crashed.kill(); // SIGKILL: the listening socket stays behind
    QVERIFY(crashed.waitForFinished(10000));
    QVERIFY(!listening());

    QProcess next;
    QVERIFY2(startProgram(next), "a start after a killed run did not come up");
    QProcess *later = laterStart();
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(next.state(), QProcess::Running);

    next.kill();
    QVERIFY(next.waitForFinished(10000));
    QLocalServer::removeServer(SingleInstance::nameForUser());
}

TURNBUCKLE_TEST_MAIN(TestEngineSession)
#include "tst_engine_session.moc"
