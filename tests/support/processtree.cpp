/*
 * Reads /proc afresh on each call and keeps nothing, so results are snapshots, and a process that
 * has ended or may not be read gives empty data, not an error. descendants builds the tree from
 * the parent ids in the status files, and residentBytes adds up memory over it.
 */
#include "support/processtree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace processtree {
namespace {

QByteArray procFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of a "Name:\tvalue" line of /proc/PID/status.
QByteArray statusField(qint64 pid, const QByteArray &name)
{
    for (const QByteArray &line : procFile(pid, "status").split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

QList<qint64> descendants(qint64 pid)
{
    // The status files name parents, not children, so the links are turned round first and then
    // walked level by level. If 10 started 11 and 12, and 11 started 13, then 13 comes last; 10
    // itself is left out.
    QMultiHash<qint64, qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        // Names such as "self" or "sys" fail the conversion and are skipped.
        bool isPid = false;
        const qint64 child = entry.toLongLong(&isPid);
        if (isPid)
            children.insert(statusField(child, "PPid").toLongLong(), child);
    }
    QList<qint64> found;
    QList<qint64> pending{pid};
    while (!pending.isEmpty()) {
        const QList<qint64> next = children.values(pending.takeFirst());
        found += next;
        pending += next;
    }
    return found;
}

qint64 residentBytes(qint64 pid)
{
    qint64 total = 0;
    // A process without a VmRSS line, such as one that just ended, adds 0. Memory shared between
    // processes is counted in each of them.
    for (qint64 p : QList<qint64>{pid} + descendants(pid))
        total += statusField(p, "VmRSS").split(' ').value(0).toLongLong() * 1024; // "123 kB"
    return total;
}

QStringList commandLine(qint64 pid)
{
    QStringList args;
    // Arguments end in a NUL, so the split leaves an empty last piece; dropping it drops empty
    // arguments as well, which shifts the later ones.
    for (const QByteArray &arg : procFile(pid, "cmdline").split('\0')) {
        if (!arg.isEmpty())
            args << QString::fromLocal8Bit(arg);
    }
    return args;
}

QByteArray mappedFiles(qint64 pid)
{
    return procFile(pid, "maps");
}

QByteArrayList openGLDrivers(qint64 pid)
{
    QByteArrayList drivers;
    for (const QByteArray &line : mappedFiles(pid).split('\n')) {
        if (line.contains("_dri.so") || line.contains("libLLVM"))
            drivers << line;
    }
    return drivers;
}

QByteArrayList environment(qint64 pid)
{
    // Shows the environment the process was started with; the NUL at the end leaves an empty last
    // entry.
    return procFile(pid, "environ").split('\0');
}

QString userNamespace(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/ns/user").arg(pid)).symLinkTarget();
}

} // namespace processtree
