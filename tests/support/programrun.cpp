#include "support/programrun.h"

#include "support/processtree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>
#include <unistd.h>

namespace {
constexpr char kUnprivileged[] = "nobody";
}

ProgramRun::ProgramRun(const QString &home) : m_homePath(home.isEmpty() ? m_home.path() : home)
{
    // The unprivileged user must reach the scratch home, and write to its temporary
    // folder as well.
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile::setPermissions(m_homePath, open);
    QDir().mkpath(tempFolder());
    QFile::setPermissions(tempFolder(), open);
    QDir().mkpath(QFileInfo(storeFile()).path());
    process.setProcessChannelMode(QProcess::MergedChannels);
}

ProgramRun::~ProgramRun()
{
    stop();
}

QString ProgramRun::storeFile() const
{
    return QDir(m_homePath).filePath(QStringLiteral("config/Turnbuckle/Turnbuckle.conf"));
}

QString ProgramRun::tempFolder() const
{
    return QDir(m_homePath).filePath(QStringLiteral("tmp"));
}

QString ProgramRun::unprivilegedUser()
{
    if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty())
        return QString();
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-u"), QLatin1String(kUnprivileged)});
    id.waitForFinished();
    return id.exitCode() == 0 ? QString::fromLatin1(kUnprivileged) : QString();
}

QString ProgramRun::binaryFor(const QString &user)
{
    if (user.isEmpty())
        return m_binary;
    const QString copy = QDir(m_homePath).filePath(QStringLiteral("bin/turnbuckle"));
    if (!QFileInfo::exists(copy)) {
        QDir().mkpath(QFileInfo(copy).path());
        QFile::copy(m_binary, copy);
        QFile::setPermissions(QFileInfo(copy).path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                          | QFileDevice::ExeOther);
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    return copy;
}

QString ProgramRun::unreachableBy(const QString &user)
{
    const QString binary = binaryFor(user);
    QProcess check;
    check.start(QStringLiteral("runuser"), {"-u", user, "--", "test", "-x", binary, "-a", "-w", m_homePath});
    check.waitForFinished();
    if (check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0)
        return QString();
    return QStringLiteral("user %1 cannot reach the scratch folder %2 (a folder above it is closed to others)")
        .arg(user, m_homePath);
}

bool ProgramRun::start(const QString &asUser, const QStringList &arguments)
{
    const QString home = m_homePath;
    QStringList env{"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "XDG_DATA_HOME=" + home + "/data",
                    "XDG_CACHE_HOME=" + home + "/cache", "QT_QPA_PLATFORM=offscreen", "PATH=/usr/bin:/bin",
                    // What a killed run leaves in its temporary folder (its
                    // single-instance socket) goes with the scratch home, not into
                    // the machine's /tmp.
                    "TMPDIR=" + tempFolder(),
                    // A desktop whose session bus is down. Without any address, the D-Bus
                    // library would fork to launch a bus for the X display as Qt's
                    // accessibility first looks for one, and under AddressSanitizer a child
                    // forked beside busy threads can hang on the sanitizer's own locks.
                    "DBUS_SESSION_BUS_ADDRESS=unix:path=" + home + "/no-session-bus"};
    // A sanitizer build of the program runs with the settings its tests run with.
    for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (qEnvironmentVariableIsSet(name))
            env << QLatin1String(name) + QLatin1Char('=') + qEnvironmentVariable(name);
    }
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it) {
        env.removeIf([&it](const QString &entry) { return entry.startsWith(it.key() + QLatin1Char('=')); });
        env << it.key() + QLatin1Char('=') + it.value();
    }
    // The program decides about the sandbox itself: nothing else is inherited.
    QStringList args{"-i"};
    args += env;
    args << binaryFor(asUser) << arguments;
    if (asUser.isEmpty()) {
        process.start(QStringLiteral("env"), args);
    } else {
        process.start(QStringLiteral("runuser"), QStringList{"-u", asUser, "--", "env"} + args);
    }
    return process.waitForStarted();
}

qint64 ProgramRun::programPid() const
{
    const qint64 top = process.processId();
    for (qint64 pid : QList<qint64>{top} + processtree::descendants(top)) {
        if (processtree::commandLine(pid).value(0).endsWith(QFileInfo(m_binary).fileName()))
            return pid;
    }
    return 0;
}

QByteArray ProgramRun::output()
{
    m_output += process.readAll();
    return m_output;
}

void ProgramRun::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Every process below the one started goes, listed before any dies: a child
    // the program forked that never reached exec would otherwise pass to init,
    // out of the tree, and live on holding the test's output open.
    for (qint64 pid : processtree::descendants(process.processId()))
        ::kill(pid_t(pid), SIGKILL);
    process.kill();
    process.waitForFinished(10000);
    output();
}
