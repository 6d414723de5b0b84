// A child process for store tests: writes through the program's store, one value
// after another, says "written N" after each, then waits to be killed.
// Usage: storewriter FILE SECTION KEY VALUE [SECTION KEY VALUE ...]
//        storewriter FILE --sequence SEED COUNT [PART PARTS]   (see storelayout.h)
#include "browser/seams/settingsstore.h"
#include "support/storelayout.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {
QList<storelayout::Write> writesFrom(const QStringList &args)
{
    if (args.value(2) == QLatin1String("--sequence"))
        return storelayout::sequence(args.value(3).toUInt(), args.value(4).toInt(),
                                     args.value(5, "0").toInt(), args.value(6, "1").toInt());
    QList<storelayout::Write> writes;
    for (int i = 2; i + 2 < args.size(); i += 3)
        writes.append({{args[i], args[i + 1]}, args[i + 2]});
    return writes;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    SettingsStore store(args.value(1));
    const QList<storelayout::Write> writes = writesFrom(args);
    for (int i = 0; i < writes.size(); ++i) {
        if (!store.write(writes[i].key.first, writes[i].key.second, writes[i].value))
            return 2;
        std::printf("written %d\n", i + 1);
        std::fflush(stdout);
    }
    for (;;)
        QThread::sleep(60);
}
