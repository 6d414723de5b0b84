// How long the splash stays up: its event-processing rounds, timed on the splash
// window itself. Prints "splash MILLISECONDS".
#include "app/frmsplash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    frmSplash splash;
    splash.show();
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; round <= frmSplash::kEventRounds; ++round)
        QCoreApplication::processEvents();
    std::printf("splash %.3f\n", clock.nsecsElapsed() / 1e6);
    return 0;
}
