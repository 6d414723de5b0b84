// A child process for the history's kill tests: records one page after another
// through the store, as fast as pages could ever load, and after each says
// "recorded N MS" (MS: the wall clock in ms since the epoch when recordVisit
// returned), until it is killed.
// Usage: historyburst FILE FIRST   (pages FIRST, FIRST+1, ...)
#include "history/historystore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    history::HistoryStore store(args.value(1));
    for (qint64 n = args.value(2).toLongLong();; ++n) {
        store.recordVisit(QStringLiteral("https://burst.test/page-%1").arg(n), QStringLiteral("Burst page %1").arg(n));
        std::printf("recorded %lld %lld\n", n, QDateTime::currentMSecsSinceEpoch());
        std::fflush(stdout);
        QThread::msleep(2);
    }
}
