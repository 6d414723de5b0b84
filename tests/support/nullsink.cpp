/*
 * Runs a pulseaudio process in a temporary folder and takes the appearance of its socket file as
 * the sign that it is ready. Whatever goes wrong on the way is put in m_failure, which otherwise
 * stays empty, so failure() is to be read before address() or useInThisProcess() is used. The
 * process ends with the object.
 */
#include "support/nullsink.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

namespace {
constexpr int kStartMs = 20000;
}

NullSink::NullSink()
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (server.isEmpty()) {
        m_failure = QStringLiteral("pulseaudio is not installed (Debian package pulseaudio; scripts/setup installs it)");
        return;
    }
    const QString socket = m_folder.filePath(QStringLiteral("native"));
    // A home and runtime folder of its own, so that it neither finds nor disturbs a
    // sound server of the user's; no configuration file, no session bus, no exit
    // when idle, and clients need no cookie.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    environment.remove(QStringLiteral("DISPLAY"));
    m_server.setProcessEnvironment(environment);
    // Puts the log, which goes to stderr, where readAll() finds it for the failure text.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(server, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                            QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                            QStringLiteral("--load=module-null-sink sink_name=nothing"),
                            QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    if (!m_server.waitForStarted()) {
        m_failure = m_server.errorString();
        return;
    }
    const QDeadlineTimer deadline(kStartMs);
    // A server that exits early ends the wait at once, without using up kStartMs.
    while (!QFileInfo::exists(socket) && m_server.state() == QProcess::Running && !deadline.hasExpired())
        QThread::msleep(20);
    if (!QFileInfo::exists(socket))
        m_failure = QStringLiteral("the sound server did not start: ") + QString::fromLocal8Bit(m_server.readAll());
}

NullSink::~NullSink()
{
    // The server is asked to end and has ten seconds for it before it is killed.
    m_server.terminate();
    if (!m_server.waitForFinished(10000))
        m_server.kill();
}

QString NullSink::address() const
{
    return QStringLiteral("unix:") + m_folder.filePath(QStringLiteral("native"));
}

void NullSink::useInThisProcess() const
{
    // Has to come before this process's sound client connects, since the client looks the variable
    // up then.
    qputenv("PULSE_SERVER", address().toLocal8Bit());
}
