// How long the splash stays up: its event-processing rounds, timed on the splash
// window itself, and the same rounds on an empty window, the floor: what the rounds
// cost on this machine with nothing of the program's in them. Prints
// "splash MILLISECONDS floor MILLISECONDS".
#include "app/frmsplash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
double roundsOn(QWidget &window)
{
    window.show();
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; round <= frmSplash::kEventRounds; ++round)
        QCoreApplication::processEvents();
    const double ms = clock.nsecsElapsed() / 1e6;
    window.hide();
    return ms;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget empty;
    empty.resize(325, 257); // the splash's size
    const double floor = roundsOn(empty);
    frmSplash splash;
    const double rounds = roundsOn(splash);
    std::printf("splash %.3f floor %.3f\n", rounds, floor);
    return 0;
}
