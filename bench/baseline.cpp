// The floor: the engine alone, a view in a window over a named persistent profile,
// loading the address given on the command line. Driven by bench/run over DriverLink.
// With --clock, a plain label under the view shows the time, set every second: what
// a Qt window with a ticking clock costs while idle, beside the program's idle figure.
// With --features, the engine does for each page what the program has it do, and
// nothing more: every request passes request interceptors on the profile and on the
// page, which let it through, and the spell checker is on. What that costs the
// engine is in the program's figures and in none of the floor's.
// Usage: baseline [--clock] [--features] ADDRESS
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
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <cstdio>

namespace {
// Looks at each request, as a content blocker does, and lets every one through.
class PassEverything : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (info.requestUrl().isEmpty())
            info.block(true);
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TurnbuckleBench"));
    QApplication::setApplicationName(QStringLiteral("Baseline"));
    // The engine's own switches follow the address, after --webEngineArgs.
    QStringList args = QApplication::arguments().mid(1);
    const bool withClock = args.removeAll(QStringLiteral("--clock")) > 0;
    const bool withFeatures = args.removeAll(QStringLiteral("--features")) > 0;
    const QString address = args.value(0);
    if (address.isEmpty() || address.startsWith(QLatin1String("--"))) {
        std::fputs("usage: baseline [--clock] [--features] ADDRESS\n", stderr);
        return 2;
    }

    // Made before the profile and the page, which must not outlive them.
    PassEverything profileInterceptor, pageInterceptor;
    // The same kind of profile the program keeps: named, so on disk, never off-the-record.
    QWebEngineProfile profile(QStringLiteral("Baseline"));
    profile.setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    profile.setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    if (withFeatures) {
        profile.setUrlRequestInterceptor(&profileInterceptor);
        // The dictionary the program's build puts beside this program too.
        profile.setSpellCheckLanguages({QStringLiteral("en_US")});
        profile.setSpellCheckEnabled(true);
    }

    // Made before the view, which it then holds: the view leaves it before it goes.
    QWidget clockWindow;
    QTimer tick;
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&profile, &view));
    if (withFeatures)
        view.page()->setUrlRequestInterceptor(&pageInterceptor);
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
