// Start-up checks of the process environment.
#include "app/environment.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QtGlobal>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

void environment::prepareEngineSandbox()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fputs("turnbuckle: running as root, so the web engine's sandbox is off\n", stderr);
    }
#endif
}

bool environment::displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("turnbuckle: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "start it from a desktop session, or without one as: xvfb-run -a turnbuckle\n",
                   stderr);
        return false;
    }
#endif
    return true;
}

void environment::quietPageConsole()
{
    // The engine reports a page's console through the logging category "js".
    QLoggingCategory::setFilterRules(QStringLiteral("js=false"));
}
