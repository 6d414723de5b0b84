// A child process for the kill tests: it writes through a store as fast as it can
// and says so after each write, in lines "WORD N MS" (MS: the wall clock in ms
// since the epoch when the write returned), and is killed at a moment the test
// cannot line up with the store's batches.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>

struct BurstLine
{
    QByteArray word;
    qint64 n = 0;
    qint64 atMs = 0;
};

class BurstChild
{
public:
    // Starts `program` with `arguments`, and kills it `burstMs` after its first line.
    // The wall clock at the kill, or 0 when the child did not start or stopped
    // writing by itself.
    qint64 runAndKill(const QString &program, const QStringList &arguments, qint64 burstMs);
    // Every line it wrote.
    const QList<BurstLine> &lines();

private:
    QProcess m_child;
    QByteArray m_pending;
    QList<BurstLine> m_lines;
};
