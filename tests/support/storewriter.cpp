// A child process for store tests: writes the values given as arguments through
// the program's store, one after another, says "written N" after each, then waits
// to be killed. Usage: storewriter FILE SECTION KEY VALUE [SECTION KEY VALUE ...]
#include "browser/settingsstore.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    SettingsStore store(args.value(1));
    for (int i = 2; i + 2 < args.size(); i += 3) {
        if (!store.write(args[i], args[i + 1], args[i + 2]))
            return 2;
        std::printf("written %d\n", (i - 2) / 3 + 1);
        std::fflush(stdout);
    }
    for (;;)
        QThread::sleep(60);
}
