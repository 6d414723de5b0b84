// A child process for the session's kill test: writes one session after another
// through the program's writer thread, and after each that is on disk says
// "written N", until it is killed.
// Usage: sessionburst FILE FIRST   (sessions FIRST, FIRST+1, ... of sessionsample)
#include "sessions/sessionwriter.h"
#include "support/sessionsample.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    sessions::SessionWriter writer(args.value(1));
    for (qint64 n = args.value(2).toLongLong();; ++n) {
        writer.post(sessionsample::make(n));
        if (!writer.flush(30000))
            return 2;
        std::printf("written %lld\n", static_cast<long long>(n));
        std::fflush(stdout);
    }
}
