// The built program as the desktop starts it: an address or a file on the command
// line, a second start with an address, and the end of the session by signal.
#include "app/commandline.h"
#include "app/environment.h"
#include "app/scenegraph.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "browser/seams/settingsstore.h"
#include "support/bookmarkfixtures.h"
#include "support/localserver.h"
#include "support/processtree.h"
#include "support/programrun.h"
#include "support/sqlitefile.h"
#include "support/testmain.h"
#include "support/testprogram.h"
#include "support/virtualscreen.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <unistd.h>

class TestEngineCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // First: the engine has not started in this process yet.
    void engineStartAddsNoVariable();
    void addressOpensInsteadOfHome();
    void startLoadsNoSoundLibraries();
    void xStartWithoutGraphicsDeviceLoadsNoOpenGL();
    void fileOpens();
    void badArgumentComplainsAndShowsHome_data();
    void badArgumentComplainsAndShowsHome();
    void helpAndVersionEndAtOnce_data();
    void helpAndVersionEndAtOnce();
    void importBookmarks_data();
    void importBookmarks();
    void importBesideARunningProgram();
    void secondStartHandsOverItsAddress();
    void secondStartToAStuckOneSaysSoAndEnds();
    void sessionEndIsAnOrderlyExit_data();
    void sessionEndIsAnOrderlyExit();

private:
    static QByteArrayList environmentNames();
    // A run whose home page is /home on `server`.
    static void setHome(ProgramRun &run, const LocalServer &server);
    static bool endsWithCodeZero(ProgramRun &run);
    // What an --import-bookmarks run printed, once it ended with `code`.
    static QByteArray importRun(ProgramRun &run, const QString &file, int code);
};

void TestEngineCommandLine::setHome(ProgramRun &run, const LocalServer &server)
{
    SettingsStore store(run.storeFile());
    QVERIFY(store.write("Home", "Address", server.url("/home")));
}

bool TestEngineCommandLine::endsWithCodeZero(ProgramRun &run)
{
    QSignalSpy finished(&run.process, &QProcess::finished);
    if (run.process.state() != QProcess::NotRunning && !finished.wait(30000))
        return false;
    return run.process.exitStatus() == QProcess::NormalExit && run.process.exitCode() == 0;
}

QByteArrayList TestEngineCommandLine::environmentNames()
{
    QByteArrayList names;
    for (char **entry = environ; *entry; ++entry)
        names << QByteArray(*entry).split('=').first();
    return names;
}

void TestEngineCommandLine::engineStartAddsNoVariable()
{
    // The program's threads read the environment while the engine starts; a variable
    // added then would move the array they read and free the old one.
    environment::presetEngineVariables();
    const QByteArrayList before = environmentNames();
    TestProgram program(TestProgram::WithEngine);
    program.window();
    QCOMPARE(environmentNames(), before);
}

void TestEngineCommandLine::addressOpensInsteadOfHome()
{
    LocalServer server;
    server.page("/home", "Home");
    server.page("/given", "Given", "<script>setTimeout(() => fetch('/settled'), 1000)</script>");
    ProgramRun run;
    setHome(run, server);
    QVERIFY(run.start(QString(), {server.url("/given")}));
    QVERIFY2(server.waitForRequest("/settled"), run.output().constData());
    QVERIFY(!server.sawRequest("/home"));
    run.stop();
    // Only the address bar records addresses.
    QCOMPARE(SettingsStore(run.storeFile()).read("MRURL", "0", "absent"), QStringLiteral("absent"));
}

// The About window's bell brings Qt Multimedia and the sound server's client with it;
// a start without a sound must not pay for them.
void TestEngineCommandLine::startLoadsNoSoundLibraries()
{
    LocalServer server;
    server.page("/home", "Home");
    ProgramRun run;
    setHome(run, server);
    QVERIFY(run.start());
    QVERIFY2(server.waitForRequest("/home"), run.output().constData());
    const QByteArray mapped = processtree::mappedFiles(run.programPid());
    QVERIFY(mapped.contains("libQt6WebEngineCore"));
    QVERIFY(!mapped.contains("libQt6Multimedia"));
    QVERIFY(!mapped.contains("libpulse"));
    run.stop();
}

// Without a graphics device OpenGL would be drawn on the CPU, and its driver alone
// takes a tenth of a second to load; the program on X must not load it, and the
// programs it starts must not inherit what kept it out.
void TestEngineCommandLine::xStartWithoutGraphicsDeviceLoadsNoOpenGL()
{
    if (scenegraph::hasGraphicsDevice())
        QSKIP("this machine has a graphics device");
    const VirtualScreen screen;
    if (!screen.failure().isEmpty())
        QSKIP(qPrintable(screen.failure()));

    LocalServer pages;
    pages.page("/home", "Home", "<script>fetch('/settled')</script>");
    ProgramRun run;
    setHome(run, pages);
    run.setVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setVariable(QStringLiteral("DISPLAY"), screen.display());
    QVERIFY(run.start());
    QVERIFY2(pages.waitForRequest("/settled", 30000), run.output().constData());

    QVERIFY(processtree::mappedFiles(run.programPid()).contains("libQt6WebEngineCore"));
    const QByteArrayList drivers = processtree::openGLDrivers(run.programPid());
    QVERIFY2(drivers.isEmpty(), drivers.join('\n').constData());
    const QList<qint64> helpers = processtree::descendants(run.programPid());
    QVERIFY(!helpers.isEmpty());
    for (const qint64 helper : helpers)
        QVERIFY(!processtree::environment(helper).contains("QT_XCB_GL_INTEGRATION=none"));
    run.stop();
}

void TestEngineCommandLine::fileOpens()
{
    // A local page may reach nothing on the network, so the page is watched from
    // inside: the same parse and the same first page as the program's start.
    QTemporaryDir folder;
    QFile file(folder.filePath("results page.html"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<title>Results from the file</title>");
    file.close();
    const commandline::Request request = commandline::parse({"turnbuckle", "results page.html"}, folder.path());
    QVERIFY(request.complaint.isEmpty());
    QCOMPARE(request.address, QUrl::fromLocalFile(file.fileName()));

    TestProgram program(TestProgram::WithEngine);
    program.window().setFirstAddress(request.address.toString());
    program.start();
    QTRY_COMPARE_WITH_TIMEOUT(program.engine()->title(), QStringLiteral("Results from the file"), 30000);
}

void TestEngineCommandLine::badArgumentComplainsAndShowsHome_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("unknown option") << "--wrestle";
    QTest::newRow("broken address") << "http://[::1";
    QTest::newRow("script address") << "javascript:alert(1)";
}

void TestEngineCommandLine::badArgumentComplainsAndShowsHome()
{
    QFETCH(QString, argument);
    LocalServer server;
    server.page("/home", "Home");
    ProgramRun run;
    setHome(run, server);
    QVERIFY(run.start(QString(), {argument}));
    QVERIFY2(server.waitForRequest("/home"), run.output().constData());
    // One line about the argument, beside the note on the sandbox.
    int complaints = 0;
    for (const QByteArray &line : run.output().split('\n'))
        complaints += line.startsWith("turnbuckle:") && !line.contains("sandbox");
    QCOMPARE(complaints, 1);
    QVERIFY2(run.process.state() == QProcess::Running, run.output().constData());
}

void TestEngineCommandLine::helpAndVersionEndAtOnce_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("help") << "--help" << QByteArray("address");
    QTest::newRow("version") << "--version" << QByteArray("2.");
}

void TestEngineCommandLine::helpAndVersionEndAtOnce()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, printed);
    ProgramRun run;
    QVERIFY(run.start(QString(), {option}));
    QVERIFY(endsWithCodeZero(run));
    QVERIFY2(run.output().contains(printed), run.output().constData());
}

QByteArray TestEngineCommandLine::importRun(ProgramRun &run, const QString &file, int code)
{
    if (!run.start(QString(), {QStringLiteral("--import-bookmarks"), file}) || !run.process.waitForFinished(30000))
        return "(did not end)";
    const QByteArray output = run.output();
    return run.process.exitStatus() == QProcess::NormalExit && run.process.exitCode() == code
               ? output
               : "(ended with " + QByteArray::number(run.process.exitCode()) + ") " + output;
}

void TestEngineCommandLine::importBookmarks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("readable");
    const QByteArray sample = bookmarkfixtures::html(bookmarkfixtures::sample());
    QTest::newRow("a bookmarks file, twice")
        << sample << QByteArray("turnbuckle: took 6 bookmarks and 4 folders from ")
        << QByteArray("turnbuckle: took 0 bookmarks and 0 folders from ") << true;
    QByteArray bookmarklet = sample;
    bookmarklet.insert(bookmarklet.lastIndexOf("</DL>"), "<DT><A HREF=\"javascript:void(0)\">Tool</A>\n");
    QTest::newRow("with a bookmarklet, which it does not take")
        << bookmarklet << QByteArray("left out 1 bookmarklet (javascript: address)")
        << QByteArray("left out 6 bookmarks already there; 1 bookmarklet") << true;
    QTest::newRow("not a bookmarks file") << QByteArray("just some notes\n")
                                          << QByteArray("turnbuckle: cannot import bookmarks from ")
                                          << QByteArray("it is not a bookmarks file") << false;
}

// No display and no engine: what the run prints, and the bookmarks file it wrote.
void TestEngineCommandLine::importBookmarks()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, readable);
    ProgramRun run;
    run.setVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none-at-all"));
    const QString path = run.home() + "/exported bookmarks.json"; // the name says nothing
    QVERIFY(bookmarkfixtures::writeFile(path, file));
    QByteArray output = importRun(run, path, readable ? 0 : 1);
    QVERIFY2(output.contains(first), output.constData());
    output = importRun(run, path, readable ? 0 : 1);
    QVERIFY2(output.contains(second), output.constData());
    const QString store = run.home() + "/data/Turnbuckle/bookmarks.sqlite";
    QCOMPARE(sqlitefile::column(store, "SELECT count(*) FROM bookmarks WHERE is_folder = 0").value(0),
             QString(readable ? "6" : ""));

    output = importRun(run, run.home() + "/no such file", 1);
    QVERIFY2(output.contains("cannot import bookmarks from ") && output.contains("it cannot be read"),
             output.constData());
}

// The program running has the file open; an import beside it lands in the same
// file, and nothing is taken for damage.
void TestEngineCommandLine::importBesideARunningProgram()
{
    LocalServer server;
    server.page("/home", "Home");
    ProgramRun first;
    setHome(first, server);
    QVERIFY(first.start());
    QVERIFY2(server.waitForRequest("/home"), first.output().constData());
    const QString store = first.home() + "/data/Turnbuckle/bookmarks.sqlite";
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(store), 10000);

    ProgramRun second(first.home());
    const QString path = first.home() + "/places.sqlite";
    QVERIFY(bookmarkfixtures::writePlaces(bookmarkfixtures::sample(), path));
    const QByteArray output = importRun(second, path, 0);
    QVERIFY2(output.contains("took 6 bookmarks and 5 folders from "), output.constData());
    QCOMPARE(first.process.state(), QProcess::Running);
    QCOMPARE(sqlitefile::column(store, "SELECT count(*) FROM bookmarks WHERE is_folder = 0").value(0), QString("6"));
    QCOMPARE(QDir(first.home() + "/data/Turnbuckle").entryList({"*.damaged-*"}), QStringList());
    // And the program, which had the file open all along, ends in order.
    ::kill(pid_t(first.programPid()), SIGTERM);
    QVERIFY2(endsWithCodeZero(first), first.output().constData());
}

void TestEngineCommandLine::secondStartHandsOverItsAddress()
{
    LocalServer server;
    // A page that is left tells the server so.
    server.page("/home", "Home", "<script>addEventListener('pagehide', () => navigator.sendBeacon('/left'))</script>");
    server.page("/second", "Second", "<script>addEventListener('load', () => fetch('/second-settled'))</script>");
    ProgramRun first;
    setHome(first, server);
    QVERIFY(first.start());
    QVERIFY2(server.waitForRequest("/home"), first.output().constData());

    ProgramRun second(first.home());
    QVERIFY(second.start(QString(), {server.url("/second")}));
    QVERIFY2(endsWithCodeZero(second), second.output().constData());
    QVERIFY(second.output().contains("opened the address in a new tab"));
    QVERIFY(server.waitForRequest("/second-settled"));
    QCOMPARE(first.process.state(), QProcess::Running);
    // In a tab of its own: the page being read stays.
    QTest::qWait(1000);
    QVERIFY(!server.sawRequest("/left"));
}

// A running program that hangs keeps the name; a later start must not wait in silence.
void TestEngineCommandLine::secondStartToAStuckOneSaysSoAndEnds()
{
    LocalServer server;
    server.page("/home", "Home");
    ProgramRun stuck;
    setHome(stuck, server);
    QVERIFY(stuck.start());
    QVERIFY2(server.waitForRequest("/home"), stuck.output().constData());
    const pid_t pid = pid_t(stuck.programPid());
    QCOMPARE(::kill(pid, SIGSTOP), 0);

    ProgramRun second(stuck.home());
    QElapsedTimer waited;
    waited.start();
    QVERIFY(second.start(QString(), {server.url("/second")}));
    QSignalSpy finished(&second.process, &QProcess::finished);
    const bool ended = finished.wait(3000) || second.process.state() == QProcess::NotRunning;
    ::kill(pid, SIGCONT);
    QVERIFY2(ended, second.output().constData());
    QVERIFY(waited.elapsed() < 3000);
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QVERIFY(second.process.exitCode() != 0);
    QVERIFY2(second.output().contains("already running, but it does not answer"), second.output().constData());
    QVERIFY(!server.sawRequest("/second"));
}

void TestEngineCommandLine::sessionEndIsAnOrderlyExit_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("duringLoad");
    QTest::addColumn<int>("windows");
    QTest::newRow("SIGTERM at rest") << int(SIGTERM) << false << 1;
    QTest::newRow("SIGTERM during a load") << int(SIGTERM) << true << 1;
    QTest::newRow("SIGHUP at rest") << int(SIGHUP) << false << 1;
    QTest::newRow("SIGTERM with three windows") << int(SIGTERM) << false << 3;
}

void TestEngineCommandLine::sessionEndIsAnOrderlyExit()
{
    QFETCH(int, signal);
    QFETCH(bool, duringLoad);
    QFETCH(int, windows);
    LocalServer server;
    LocalServer::Reply setter;
    // The page still loads while its picture takes a minute to come.
    setter.body = duringLoad ? "<img src='/slow'>" : "<script>fetch('/settled')</script>";
    setter.headers << qMakePair(QByteArray("Set-Cookie"), QByteArray("fan=kayfabe; Max-Age=86400; Path=/"));
    server.route("/home", setter);
    LocalServer::Reply slow;
    slow.delayMs = 60000;
    server.route("/slow", slow);
    server.page("/check", "Check");
    server.page("/more", "More", "<script>fetch('/more-settled')</script>");

    ProgramRun run;
    setHome(run, server);
    QVERIFY(run.start());
    QVERIFY2(server.waitForRequest(duringLoad ? "/slow" : "/settled"), run.output().constData());
    // Each later start opens one more window in the running program.
    for (int opened = 1; opened < windows; ++opened) {
        ProgramRun later(run.home());
        QVERIFY(later.start(QString(), {server.url("/more")}));
        QVERIFY2(endsWithCodeZero(later), later.output().constData());
    }
    const auto moreSettled = [&server] {
        return int(std::count_if(server.requests.cbegin(), server.requests.cend(),
                                 [](const LocalServer::Request &r) { return r.path == "/more-settled"; }));
    };
    QTRY_COMPARE_WITH_TIMEOUT(moreSettled(), windows - 1, 30000);
    ::kill(pid_t(run.programPid()), signal);
    QVERIFY2(endsWithCodeZero(run), run.output().constData());

    // The cookie the engine took just before reaches the next run.
    ProgramRun next(run.home());
    QVERIFY(next.start(QString(), {server.url("/check")}));
    QVERIFY2(server.waitForRequest("/check"), next.output().constData());
    QCOMPARE(server.lastRequest("/check")->headers.value("cookie"), QByteArray("fan=kayfabe"));
}

TURNBUCKLE_TEST_MAIN(TestEngineCommandLine)
#include "tst_engine_commandline.moc"
