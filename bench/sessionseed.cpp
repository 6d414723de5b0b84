// Writes the session a crash left, for the bench's restoring starts: a window on
// each address given, the first of them in front, each page without an engine
// history (the page alone comes back), the run marked as ended uncleanly after its
// first minute, so that the next start brings the windows back.
// Usage: sessionseed FILE FRONT_ADDRESS [ADDRESS ...]
#include "sessions/sessionfile.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    sessions::SessionState state;
    state.run.startedAt = QDateTime::currentDateTimeUtc().addSecs(-600);
    state.run.outlivedFirstMinute = true;
    state.savedAt = QDateTime::currentDateTimeUtc();
    for (int n = 2; n < args.size(); ++n) {
        sessions::SavedWindow window;
        window.geometry = QRect(40 + 24 * n, 30 + 24 * n, 1000, 700);
        window.pages = {{args[n], QString(), QByteArray(), 1.0}};
        state.windows.append(window);
    }
    state.frontWindow = 0;
    return sessions::sessionfile::save(args[1], state) ? 0 : 1;
}
