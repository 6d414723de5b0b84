// A durable settings write against its floor, alternately: the store's write of one
// value, then the same bytes written to a plain file and fsync-ed. Prints one line
// "pair STORE_US DIRECT_US" per pair.
// Usage: storewrite SCRATCH_FOLDER PAIRS
#include "browser/seams/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool writeAndSync(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), bytes.size()) == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: storewrite SCRATCH_FOLDER PAIRS\n", stderr);
        return 2;
    }
    const QDir scratch(args[1]);
    const int pairs = args[2].toInt();
    SettingsStore store(scratch.filePath(QStringLiteral("Turnbuckle.conf")));
    // A store as a user has it: a home page, favorites and the last address.
    for (int slot = 1; slot <= 10; ++slot)
        store.write(QStringLiteral("Home"), QStringLiteral("Address%1").arg(slot),
                    QStringLiteral("http://127.0.0.1/favorite/%1").arg(slot));

    QElapsedTimer clock;
    for (int pair = 0; pair < pairs; ++pair) {
        // A value that differs from the last one, so each write has something to do.
        const QString address = QStringLiteral("http://127.0.0.1/page/%1").arg(pair);
        clock.start();
        if (!store.write(QStringLiteral("MRURL"), QStringLiteral("0"), address))
            return 1;
        const qint64 storeNs = clock.nsecsElapsed();

        QFile written(store.fileName());
        if (!written.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = written.readAll();
        clock.start();
        if (!writeAndSync(scratch.filePath(QStringLiteral("direct.conf")), bytes))
            return 1;
        const qint64 directNs = clock.nsecsElapsed();
        std::printf("pair %.1f %.1f\n", storeNs / 1e3, directNs / 1e3);
    }
    return 0;
}
