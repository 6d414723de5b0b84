// The floor: the engine alone, a view in a window over a named persistent profile,
// loading the address given on the command line. Driven by bench/run over DriverLink.
// With --clock, a plain label under the view shows the time, set every second: what
// a Qt window with a ticking clock costs while idle, beside the program's idle figure.
// Usage: baseline [--clock] ADDRESS
#include "bench/driverlink.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TurnbuckleBench"));
    QApplication::setApplicationName(QStringLiteral("Baseline"));
    // The engine's own switches follow the address, after --webEngineArgs.
    const QStringList args = QApplication::arguments();
    const bool withClock = args.value(1) == QLatin1String("--clock");
    const QString address = args.value(withClock ? 2 : 1);
    if (address.isEmpty() || address.startsWith(QLatin1String("--"))) {
        std::fputs("usage: baseline [--clock] ADDRESS\n", stderr);
        return 2;
    }

    // The same kind of profile the program keeps: named, so on disk, never off-the-record.
    QWebEngineProfile profile(QStringLiteral("Baseline"));
    profile.setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    profile.setHttpCacheType(QWebEngineProfile::DiskHttpCache);

    // Made before the view, which it then holds: the view leaves it before it goes.
    QWidget clockWindow;
    QTimer tick;
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&profile, &view));
    // The size of the program's own view: painting costs by the pixel.
    view.resize(545, 640);
    if (withClock) {
        auto *layout = new QVBoxLayout(&clockWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(&view, 1);
        // A status bar's panel, the program's clock's size.
        auto *clock = new QLabel(&clockWindow);
        clock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        clock->setFixedWidth(96);
        layout->addWidget(clock, 0, Qt::AlignLeft);
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, clock, [clock] {
            clock->setText(QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat));
        });
        tick.start(1000);
        clockWindow.resize(view.size());
        clockWindow.show();
    } else {
        view.show();
    }
    view.load(QUrl::fromUserInput(address));

    DriverLink link;
    QObject::connect(&link, &DriverLink::navigate, &view, [&view](const QString &next) {
        DriverLink::report("enter");
        view.load(QUrl::fromUserInput(next));
    });
    QObject::connect(&link, &DriverLink::quit, &app, &QCoreApplication::quit);
    return app.exec();
}
