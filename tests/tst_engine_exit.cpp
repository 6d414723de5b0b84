// The way out of the program, by every road a user or the desktop takes, after the
// About window's bell has played on a real sound device: the process ends with code
// 0 in a few seconds and leaves its settings and history whole.
#include "browser/seams/settingsstore.h"
#include "sessions/sessionfile.h"
#include "support/localserver.h"
#include "support/nullsink.h"
#include "support/programrun.h"
#include "support/sqlitefile.h"
#include "support/testmain.h"
#include "support/virtualscreen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <csignal>
#include <memory>

namespace {
// What the issue of a stuck process allows for the end, and what the start may take.
constexpr int kEndMs = 5000;
constexpr int kStartMs = 60000;
constexpr char kCloseWindow[] = PACKAGING_FOLDER "/close-window.py";
} // namespace

class TestEngineExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endsInOrder_data();
    void endsInOrder();

private:
    std::unique_ptr<NullSink> m_sink;
    std::unique_ptr<VirtualScreen> m_screen;
};

void TestEngineExit::initTestCase()
{
    // The bell must really play: the fault was in ending with a sound under way.
    m_sink = std::make_unique<NullSink>();
    QVERIFY2(m_sink->failure().isEmpty(), qPrintable(m_sink->failure()));
    m_screen = std::make_unique<VirtualScreen>();
    QVERIFY2(m_screen->failure().isEmpty(), qPrintable(m_screen->failure()));
}

void TestEngineExit::endsInOrder_data()
{
    QTest::addColumn<QString>("way");   // TURNBUCKLE_EXIT_WAY of the child
    QTest::addColumn<QString>("wait");  // TURNBUCKLE_EXIT_WAIT
    QTest::addColumn<int>("signal");    // sent from outside; 0: none
    QTest::newRow("last window closed, bell playing") << "window-close" << "playing" << 0;
    QTest::newRow("last window closed, bell long finished") << "window-close" << "finished" << 0;
    QTest::newRow("File > Exit, bell playing") << "file-exit" << "playing" << 0;
    QTest::newRow("window manager closes it (Alt+F4), bell playing") << "outside" << "playing" << 0;
    QTest::newRow("SIGTERM (logout), bell playing") << "outside" << "playing" << int(SIGTERM);
    QTest::newRow("SIGTERM (logout), bell long finished") << "outside" << "finished" << int(SIGTERM);
    QTest::newRow("SIGHUP, bell playing") << "outside" << "playing" << int(SIGHUP);
}

void TestEngineExit::endsInOrder()
{
    QFETCH(QString, way);
    QFETCH(QString, wait);
    QFETCH(int, signal);
    LocalServer server;
    server.page("/home", "Home");
    server.page("/card", "Tonight's card");

    ProgramRun run;
    run.setBinary(qEnvironmentVariable("EXITCHILD"));
    {
        SettingsStore store(run.storeFile());
        QVERIFY(store.write("Home", "Address", server.url("/home")));
    }
    run.setVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setVariable(QStringLiteral("DISPLAY"), m_screen->display());
    run.setVariable(QStringLiteral("PULSE_SERVER"), m_sink->address());
    run.setVariable(QStringLiteral("TURNBUCKLE_EXIT_WAY"), way);
    run.setVariable(QStringLiteral("TURNBUCKLE_EXIT_WAIT"), wait);
    run.setVariable(QStringLiteral("TURNBUCKLE_EXIT_ADDRESS"), server.url("/card"));
    QVERIFY(run.start());
    QTRY_VERIFY2_WITH_TIMEOUT(run.output().contains("leaving\n") || run.process.state() == QProcess::NotRunning,
                              run.output().right(3000).constData(), kStartMs);
    QVERIFY2(run.output().contains("\nplaying\n"), run.output().right(3000).constData());
    QCOMPARE(run.output().contains("\nfinished\n"), wait == QLatin1String("finished"));

    QElapsedTimer ending;
    ending.start();
    if (signal) {
        ::kill(pid_t(run.programPid()), signal);
    } else if (way == QLatin1String("outside")) {
        QByteArray window;
        for (const QByteArray &line : run.output().split('\n')) {
            if (line.startsWith("window "))
                window = line.mid(7);
        }
        QProcess close;
        close.setProcessEnvironment([this] {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("DISPLAY"), m_screen->display());
            return e;
        }());
        close.start(QStringLiteral("python3"), {QLatin1String(kCloseWindow), QString::fromLatin1(window)});
        QVERIFY(close.waitForFinished(10000));
        QCOMPARE(close.exitCode(), 0);
    }
    QSignalSpy finished(&run.process, &QProcess::finished);
    const bool ended = run.process.state() == QProcess::NotRunning || finished.wait(kEndMs);
    QVERIFY2(ended, "still running 5 s after it was told to end");
    QVERIFY2(ending.elapsed() <= kEndMs, qPrintable(QString::number(ending.elapsed())));
    QVERIFY2(run.process.exitStatus() == QProcess::NormalExit && run.process.exitCode() == 0,
             run.output().right(3000).constData());

    // Nothing lost: the address the bar sent, the home page, the visit to the card.
    SettingsStore store(run.storeFile());
    QCOMPARE(store.read("MRURL", "0", QString()), server.url("/card"));
    QCOMPARE(store.read("Home", "Address", QString()), server.url("/home"));
    const QString history = QDir(run.home()).filePath(QStringLiteral("data/Turnbuckle/history.sqlite"));
    QCOMPARE(sqlitefile::integrity(history), QStringLiteral("ok"));
    QCOMPARE(sqlitefile::column(history, QStringLiteral("SELECT title FROM visits WHERE url = '%1'")
                                              .arg(server.url("/card"))),
             QStringList{QStringLiteral("Tonight's card")});
    // The session ended in order, before its window went: the window on its page.
    const std::optional<sessions::SessionState> session =
        sessions::sessionfile::load(QDir(run.home()).filePath(QStringLiteral("data/Turnbuckle/session")));
    QVERIFY(session);
    QVERIFY(session->run.endedCleanly);
    QCOMPARE(session->windows.size(), 1);
    const sessions::SavedWindow &window = session->windows.first();
    QCOMPARE(window.pages.value(window.currentPage).address, server.url("/card"));
}

TURNBUCKLE_TEST_MAIN(TestEngineExit)
#include "tst_engine_exit.moc"
