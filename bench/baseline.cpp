// The floor: the engine alone, a view in a window over a named persistent profile,
// loading the address given on the command line. Driven by bench/run over DriverLink.
// Usage: baseline ADDRESS
#include "bench/driverlink.h"

#include <QApplication>
#include <QUrl>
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
    if (args.size() < 2 || args[1].startsWith(QLatin1String("--"))) {
        std::fputs("usage: baseline ADDRESS\n", stderr);
        return 2;
    }

    // The same kind of profile the program keeps: named, so on disk, never off-the-record.
    QWebEngineProfile profile(QStringLiteral("Baseline"));
    profile.setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    profile.setHttpCacheType(QWebEngineProfile::DiskHttpCache);

    QWebEngineView view;
    view.setPage(new QWebEnginePage(&profile, &view));
    // The size of the program's own view: painting costs by the pixel.
    view.resize(545, 640);
    view.show();
    view.load(QUrl::fromUserInput(args[1]));

    DriverLink link;
    QObject::connect(&link, &DriverLink::navigate, &view, [&view](const QString &address) {
        DriverLink::report("enter");
        view.load(QUrl::fromUserInput(address));
    });
    QObject::connect(&link, &DriverLink::quit, &app, &QCoreApplication::quit);
    return app.exec();
}
