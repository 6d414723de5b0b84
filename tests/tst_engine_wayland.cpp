// The built program as a native Wayland client: on a headless compositor of the test's
// own, with no X display anywhere, it shows its home page without being activated (a
// compositor hands the focus only to a seat, and this one has none) and ends in order
// on SIGTERM. Without a graphics device it connects without OpenGL, as on X.
#include "app/scenegraph.h"
#include "browser/seams/settingsstore.h"
#include "support/localserver.h"
#include "support/processtree.h"
#include "support/programrun.h"
#include "support/testmain.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <memory>

namespace {
constexpr char kSocket[] = "turnbuckle-test-0";
}

class TestEngineWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstPageWithoutActivation_data();
    void firstPageWithoutActivation();

private:
    QString m_weston;
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<QProcess> m_compositor;
};

void TestEngineWayland::initTestCase()
{
    m_weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (m_weston.isEmpty())
        QSKIP("weston is not installed (Debian package weston): no compositor to start the program on");
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    // One plugin from Qt 6.11 on, libqwayland; two before, libqwayland-egl and -generic.
    if (platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty())
        QSKIP(qPrintable(QStringLiteral("Qt's Wayland platform plugin is not installed in %1 (Debian package "
                                        "qt6-wayland)")
                             .arg(platforms.path())));
}

void TestEngineWayland::init()
{
    // A runtime folder of its own: the socket's name is then free whatever else runs.
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    QVERIFY(QFile::setPermissions(m_runtime->path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_compositor = std::make_unique<QProcess>();
    m_compositor->setProcessEnvironment(environment);
    m_compositor->setProcessChannelMode(QProcess::MergedChannels);
    m_compositor->start(m_weston, {QStringLiteral("--backend=headless-backend.so"),
                                   QStringLiteral("--socket=") + QLatin1String(kSocket),
                                   QStringLiteral("--no-config"), QStringLiteral("--idle-time=0")});
    QVERIFY2(m_compositor->waitForStarted(), qPrintable(m_compositor->errorString()));

    const QString socket = QDir(m_runtime->path()).filePath(QLatin1String(kSocket));
    QDeadlineTimer deadline(20000);
    while (!QFileInfo(socket).exists() && m_compositor->state() == QProcess::Running && !deadline.hasExpired())
        QTest::qWait(100);
    QVERIFY2(QFileInfo(socket).exists(),
             qPrintable("weston made no socket within 20 s:\n" + QString::fromLocal8Bit(m_compositor->readAll())));
}

void TestEngineWayland::cleanup()
{
    if (m_compositor && m_compositor->state() != QProcess::NotRunning) {
        m_compositor->terminate();
        if (!m_compositor->waitForFinished(10000)) {
            m_compositor->kill();
            m_compositor->waitForFinished(5000);
        }
    }
    m_compositor.reset();
    m_runtime.reset();
}

void TestEngineWayland::firstPageWithoutActivation_data()
{
    QTest::addColumn<QString>("platform");
    QTest::newRow("wayland named") << QStringLiteral("wayland");
    // Only WAYLAND_DISPLAY says where the desktop is, as in a session without Xwayland:
    // nothing in the program may insist on X11.
    QTest::newRow("platform unnamed") << QString();
}

void TestEngineWayland::firstPageWithoutActivation()
{
    QFETCH(QString, platform);
    LocalServer server;
    server.page("/home", "Home", "<script>fetch('/settled')</script>");
    // The run inherits no DISPLAY: Wayland is the only way to a window.
    ProgramRun run;
    QVERIFY(SettingsStore(run.storeFile()).write("Home", "Address", server.url("/home")));
    run.setVariable(QStringLiteral("QT_QPA_PLATFORM"), platform);
    run.setVariable(QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(kSocket));
    run.setVariable(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    QVERIFY(run.start());

    QVERIFY2(server.waitForRequest("/settled", 30000), run.output().constData());
    QVERIFY2(run.process.state() == QProcess::Running, run.output().constData());

    const qint64 pid = run.programPid();
    QVERIFY(pid > 0);
    if (!scenegraph::hasGraphicsDevice()) {
        const QByteArrayList drivers = processtree::openGLDrivers(pid);
        QVERIFY2(drivers.isEmpty(), drivers.join('\n').constData());
        for (const qint64 helper : processtree::descendants(pid))
            QVERIFY(!processtree::environment(helper).contains("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none"));
    }
    QSignalSpy finished(&run.process, &QProcess::finished);
    QVERIFY(::kill(pid_t(pid), SIGTERM) == 0);
    QVERIFY2(run.process.state() == QProcess::NotRunning || finished.wait(30000), run.output().constData());
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.process.exitCode() == 0, run.output().constData());
    QVERIFY2(m_compositor->state() == QProcess::Running,
             qPrintable("weston ended under the program:\n" + QString::fromLocal8Bit(m_compositor->readAll())));
}

TURNBUCKLE_TEST_MAIN(TestEngineWayland)
#include "tst_engine_wayland.moc"
