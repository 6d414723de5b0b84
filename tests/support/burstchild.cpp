/*
 * Runs a child that reports its writes on standard output, kills it in mid-burst and parses the
 * reports. Reading during the burst and after the kill feeds one shared buffer and list, so no
 * report is lost between the two.
 */
#include "support/burstchild.h"

#include <QDateTime>

qint64 BurstChild::runAndKill(const QString &program, const QStringList &arguments, qint64 burstMs)
{
    m_child.start(program, arguments);
    if (!m_child.waitForStarted())
        return 0;
    for (;;) {
        if (!m_child.waitForReadyRead(10000))
            return 0;
        if (!lines().isEmpty() && QDateTime::currentMSecsSinceEpoch() - m_lines.first().atMs >= burstMs)
            break;
    }
    const qint64 killAt = QDateTime::currentMSecsSinceEpoch();
    m_child.kill();
    // A normal exit means the child ended by itself, not by the kill.
    if (!m_child.waitForFinished() || m_child.exitStatus() != QProcess::CrashExit)
        return 0;
    lines();
    return killAt;
}

const QList<BurstLine> &BurstChild::lines()
{
    m_pending += m_child.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QList<QByteArray> words = m_pending.left(end).split(' ');
        if (words.size() == 3)
            m_lines.append({words[0], words[1].toLongLong(), words[2].toLongLong()});
        // A line still without its newline stays pending for the next read.
        m_pending.remove(0, end + 1);
    }
    return m_lines;
}
