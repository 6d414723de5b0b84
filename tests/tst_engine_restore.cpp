// The session of the real program across a kill: windows killed with SIGKILL come
// back where they were, each on its page with its history, the front one loading
// first and no home page loaded for nothing; a private window never comes back; kills
// while the program writes its session leave a whole one; a damaged or foreign
// session file is set aside and the start is on the home page; starts that keep
// ending at once offer the session page instead of restoring.
#include "browser/seams/settingsstore.h"
#include "sessions/sessionfile.h"
#include "support/localserver.h"
#include "support/programrun.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
constexpr int kStartMs = 60000;
constexpr quint32 kSeed = 20260611;

QString sessionFile(const ProgramRun &run)
{
    return QDir(run.home()).filePath(QStringLiteral("data/Turnbuckle/session"));
}

// The lines of the run's output that begin with `word`, without it.
QStringList linesOf(ProgramRun &run, const QString &word)
{
    QStringList found;
    for (const QString &line : QString::fromUtf8(run.output()).split(QLatin1Char('\n'))) {
        if (line.startsWith(word + QLatin1Char(' ')))
            found << line.mid(word.size() + 1);
    }
    return found;
}

// The paths the server was asked for from request `from` on.
QByteArrayList pathsSince(const LocalServer &server, qsizetype from)
{
    QByteArrayList paths;
    for (qsizetype n = from; n < server.requests.size(); ++n)
        paths << server.requests.at(n).path;
    return paths;
}
} // namespace

class TestEngineRestore : public QObject
{
    Q_OBJECT

private slots:
    void killedWindowsComeBackOnTheirPages();
    void killsWhileWritingLeaveAWholeSession();
    void unreadableSessionIsSetAside_data();
    void unreadableSessionIsSetAside();
    void startsThatEndAtOnceOfferTheSessionPage();

private:
    static void setHome(ProgramRun &run, const LocalServer &server);
};

void TestEngineRestore::setHome(ProgramRun &run, const LocalServer &server)
{
    SettingsStore store(run.storeFile());
    QVERIFY(store.write("Home", "Address", server.url("/home")));
}

void TestEngineRestore::killedWindowsComeBackOnTheirPages()
{
    LocalServer server;
    server.page("/home", "Home");
    for (const char *show : {"raw", "nxt", "aew", "secret"}) {
        for (int n = 1; n <= 2; ++n)
            server.page(QByteArray("/") + show + '-' + QByteArray::number(n), QByteArray(show) + ' ' + QByteArray::number(n));
    }
    const auto url = [&server](const char *path) { return server.url(path); };

    ProgramRun first;
    setHome(first, server);
    first.setBinary(qEnvironmentVariable("SESSIONCHILD"));
    first.setVariable(QStringLiteral("TURNBUCKLE_SESSION_OPEN"),
                      QStringList{url("/raw-1") + " " + url("/raw-2"), "maximized " + url("/nxt-1") + " " + url("/nxt-2"),
                                  url("/aew-1") + " " + url("/aew-2"), "private " + url("/secret-1") + " " + url("/secret-2")}
                          .join(QLatin1Char(';')));
    QVERIFY(first.start());
    QTRY_VERIFY2_WITH_TIMEOUT(first.output().contains("\nkept\n") || first.process.state() == QProcess::NotRunning,
                              first.output().right(3000).constData(), kStartMs);
    QVERIFY2(first.output().contains("\nkept\n"), first.output().right(3000).constData());
    const QStringList places = linesOf(first, QStringLiteral("kept"));
    first.stop(); // SIGKILL, the whole tree

    const std::optional<sessions::SessionState> left = sessions::sessionfile::load(sessionFile(first));
    QVERIFY(left);
    QVERIFY(!left->run.endedCleanly);
    QCOMPARE(left->windows.size(), 3);
    for (const sessions::SavedWindow &window : left->windows) {
        for (const sessions::SavedPage &page : window.pages)
            QVERIFY2(!page.address.contains(QLatin1String("secret")), qPrintable(page.address));
    }
    const QString front = left->windows.value(left->frontWindow).pages.value(0).address;

    const qsizetype before = server.requests.size();
    ProgramRun second(first.home());
    second.setBinary(qEnvironmentVariable("SESSIONCHILD"));
    second.setVariable(QStringLiteral("TURNBUCKLE_SESSION_BACK"), QStringLiteral("1"));
    QVERIFY(second.start());
    QTRY_VERIFY2_WITH_TIMEOUT(second.output().contains("\ndone\n") || second.process.state() == QProcess::NotRunning,
                              second.output().right(3000).constData(), kStartMs);
    const QByteArray said = second.output().right(3000);
    // Three windows, oldest first, each on its page, where it was and as it was.
    QCOMPARE(linesOf(second, QStringLiteral("window")),
             (QStringList{"0 " + url("/raw-2") + " " + places.value(0).section(' ', 1) + " normal",
                          "1 " + url("/nxt-2") + " " + places.value(1).section(' ', 1) + " maximized",
                          "2 " + url("/aew-2") + " " + places.value(2).section(' ', 1) + " normal"}));
    QCOMPARE(linesOf(second, QStringLiteral("loaded")), (QStringList{"0 raw 2", "1 nxt 2", "2 aew 2"}));
    // Back in each leads to its first page: the engine's own history came back.
    QCOMPARE(linesOf(second, QStringLiteral("back")),
             (QStringList{"0 " + url("/raw-1"), "1 " + url("/nxt-1"), "2 " + url("/aew-1")}));

    const QByteArrayList asked = pathsSince(server, before);
    QVERIFY2(!asked.isEmpty(), said.constData());
    // The front window's page first; no home page for nothing, no private page ever.
    QCOMPARE(asked.first(), QUrl(front).path().toLatin1());
    QVERIFY2(!asked.contains("/home"), asked.join(' ').constData());
    QVERIFY2(!asked.contains("/secret-1") && !asked.contains("/secret-2"), asked.join(' ').constData());
}

void TestEngineRestore::killsWhileWritingLeaveAWholeSession()
{
    // Every load writes the session within a second: kills at random moments of a
    // run that loads page after page land before, between and inside writes.
    const int kills = 6;
    LocalServer server;
    server.page("/home", "Home");
    QStringList pages;
    for (int n = 1; n <= 3; ++n) {
        const QByteArray path = "/card-" + QByteArray::number(n);
        server.page(path, "Card");
        pages << server.url(path);
    }
    ProgramRun first;
    setHome(first, server);
    const QString file = sessionFile(first);
    const auto onACard = [&pages](const std::optional<sessions::SessionState> &state) {
        if (!state)
            return false;
        for (const sessions::SavedWindow &window : state->windows) {
            if (pages.contains(window.pages.value(window.currentPage).address))
                return true;
        }
        return false;
    };
    QRandomGenerator rng(kSeed);
    int lost = 0;
    int torn = 0;
    for (int kill = 0; kill < kills; ++kill) {
        ProgramRun run(first.home());
        run.setBinary(qEnvironmentVariable("SESSIONCHILD"));
        run.setVariable(QStringLiteral("TURNBUCKLE_SESSION_CHURN"), pages.join(QLatin1Char(' ')));
        QVERIFY(run.start());
        QTRY_VERIFY2_WITH_TIMEOUT(run.output().contains("churning\n") || run.process.state() == QProcess::NotRunning,
                                  run.output().right(3000).constData(), kStartMs);
        // This run's own session is on disk: what follows is one write after another.
        QTRY_VERIFY_WITH_TIMEOUT(onACard(sessions::sessionfile::load(file)), 10000);
        QTest::qWait(int(rng.bounded(2500)));
        run.stop();
        const std::optional<sessions::SessionState> read = sessions::sessionfile::load(file);
        lost += !onACard(read);
        torn += !QDir(QFileInfo(file).path()).entryList({"*.damaged-*", "*.foreign-*"}, QDir::Files).isEmpty();
    }
    qInfo("program kills: %d, lost: %d, torn: %d", kills, lost, torn);
    QCOMPARE(lost, 0);
    QCOMPARE(torn, 0);
}

void TestEngineRestore::unreadableSessionIsSetAside_data()
{
    QTest::addColumn<bool>("damaged"); // else another program's file
    QTest::addColumn<QString>("why");
    QTest::newRow("damaged") << true << "damaged";
    QTest::newRow("foreign") << false << "foreign";
}

void TestEngineRestore::unreadableSessionIsSetAside()
{
    QFETCH(bool, damaged);
    QFETCH(QString, why);
    LocalServer server;
    server.page("/home", "Home");
    server.page("/lost", "Lost");
    ProgramRun run;
    setHome(run, server);
    const QString file = sessionFile(run);
    QByteArray bytes = "a file of some other program\n";
    if (damaged) {
        sessions::SessionState state;
        state.windows = {sessions::SavedWindow{QRect(10, 10, 800, 600), false, {{server.url("/lost"), "Lost", {}, 1.0}}, 0}};
        state.frontWindow = 0;
        QVERIFY(sessions::sessionfile::save(file, state));
        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        bytes = read.readAll();
        bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x20);
        QFile::remove(file);
    }
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile write(file);
        QVERIFY(write.open(QIODevice::WriteOnly));
        write.write(bytes);
    }
    QVERIFY(run.start());
    QVERIFY2(server.waitForRequest("/home", kStartMs), run.output().constData());
    QVERIFY(!server.sawRequest("/lost"));
    QTRY_VERIFY_WITH_TIMEOUT(run.output().contains("set aside as"), 10000);
    const QStringList aside = QDir(QFileInfo(file).path()).entryList({"session." + why + "-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QFile kept(QFileInfo(file).dir().filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    run.stop();
}

void TestEngineRestore::startsThatEndAtOnceOfferTheSessionPage()
{
    LocalServer server;
    server.page("/home", "Home");
    server.page("/raw", "Raw");
    server.page("/smackdown", "SmackDown");
    ProgramRun first;
    setHome(first, server);
    const QString file = sessionFile(first);
    // A session a crash left, after a run that lived its first minute.
    sessions::SessionState crashed;
    crashed.run.startedAt = QDateTime::currentDateTimeUtc().addSecs(-600);
    crashed.run.outlivedFirstMinute = true;
    crashed.savedAt = QDateTime::currentDateTimeUtc();
    for (const char *path : {"/raw", "/smackdown"})
        crashed.windows << sessions::SavedWindow{QRect(40, 40, 800, 600), false, {{server.url(path), QString(), {}, 1.0}}, 0};
    crashed.frontWindow = 1;
    QVERIFY(sessions::sessionfile::save(file, crashed));

    // Two starts bring the windows back and end within their first minute.
    QDateTime lastStart = crashed.run.startedAt;
    for (int start = 0; start < 2; ++start) {
        const qsizetype before = server.requests.size();
        ProgramRun run(first.home());
        QVERIFY(run.start());
        // Both windows back, the one behind after the front one.
        QTRY_VERIFY2_WITH_TIMEOUT(pathsSince(server, before).contains("/smackdown") && pathsSince(server, before).contains("/raw"),
                                  run.output().constData(), kStartMs);
        // The run says it has begun before it is killed.
        QTRY_VERIFY_WITH_TIMEOUT(sessions::sessionfile::load(file)->run.startedAt > lastStart, 10000);
        lastStart = sessions::sessionfile::load(file)->run.startedAt;
        run.stop();
    }

    // The third shows the session page and loads none of the windows' pages.
    const qsizetype before = server.requests.size();
    ProgramRun third(first.home());
    third.setBinary(qEnvironmentVariable("SESSIONCHILD"));
    QVERIFY(third.start());
    QTRY_VERIFY2_WITH_TIMEOUT(third.output().contains("\ndone\n") || third.process.state() == QProcess::NotRunning,
                              third.output().right(3000).constData(), kStartMs);
    const QStringList windows = linesOf(third, QStringLiteral("window"));
    QCOMPARE(windows.size(), 1);
    QVERIFY2(windows.first().startsWith(QLatin1String("0 fernwick://session/ ")), third.output().right(3000).constData());
    QCOMPARE(linesOf(third, QStringLiteral("loaded")), QStringList{"0 Last Session"});
    const QByteArrayList asked = pathsSince(server, before);
    QVERIFY2(!asked.contains("/raw") && !asked.contains("/smackdown"), asked.join(' ').constData());
    // The windows are still offered.
    QCOMPARE(sessions::sessionfile::load(file)->offered.size(), 2);
}

TURNBUCKLE_TEST_MAIN(TestEngineRestore)
#include "tst_engine_restore.moc"
