// Process start: the environment, one start per user, the seams, then the splash.
#include "app/process.h"

#include "app/artstyle.h"
#include "app/commandline.h"
#include "app/enginearguments.h"
#include "app/environment.h"
#include "app/importcommand.h"
#include "app/program.h"
#include "app/scenegraph.h"
#include "app/sessionend.h"
#include "app/singleinstance.h"
#include "bookmarks/bookmarkstore.h"
#include "browser/artwork.h"
#include "browser/engine/engineprofiles.h"
#include "browser/engine/makersite.h"
#include "browser/engine/schemefeatures.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/profilechoices.h"
#include "browser/seams/dialogs.h"
#include "browser/seams/settingsstore.h"
#include "browser/settingkeys.h"
#include "history/historystore.h"
#include "reading/sitezoom.h"
#include "sound/moduleplayer.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdio>

namespace {
// A start from the desktop has no terminal to read: say it on the screen as well.
void reportNotAnswering()
{
    const QString text = QStringLiteral(
        "Turnbuckle is already running, but it does not answer.\n\n"
        "Wait a moment and start it again. If it still does not answer, end the running "
        "Turnbuckle (in a terminal: pkill -x turnbuckle) and start it again.");
    std::fprintf(stderr, "turnbuckle: %s\n", qPrintable(QString(text).replace(QLatin1String("\n\n"), QLatin1String(" "))));
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Turnbuckle"), text, QMessageBox::Ok);
    box.exec();
}
} // namespace

int process::run(int &argc, char **argv, const std::function<void(Program &)> &started)
{
    if (commandline::asksForImport(argc, argv))
        return importcommand::run(argc, argv);
    if (!environment::displayAvailable())
        return 1;
    environment::presetEngineVariables();
    environment::prepareEngineSandbox();
    // Read before the engine starts: which scheme pages are asked for is a switch. The
    // store the windows use comes after the application object, and goes before it.
    const reading::SchemeChoice scheme = ProfileChoices::schemeAtStart(SettingsStore());
    EngineArguments engineArguments(argc, argv, reading::engineSwitches(scheme, kSchemeFeatures));
    environment::prepareSpelling(argv[0]);
    environment::quietPageConsole();
    makersite::registerMakerScheme();
    scenegraph::chooseBeforeApplication();
    QApplication app(engineArguments.argc(), engineArguments.argv());
    QApplication::setOrganizationName(QStringLiteral("Turnbuckle"));
    QApplication::setApplicationName(QStringLiteral("Turnbuckle"));
    QApplication::setDesktopFileName(QStringLiteral("turnbuckle"));
    QApplication::setApplicationVersion(QStringLiteral(TURNBUCKLE_VERSION));
    // Before anything slow: --help and --version end here.
    const commandline::Request request = commandline::parse(QApplication::arguments(), QDir::currentPath());
    if (!request.complaint.isEmpty())
        std::fprintf(stderr, "turnbuckle: %s\n", qPrintable(request.complaint));
    if (!environment::engineInstalled())
        return 1;
    QApplication::setWindowIcon(artwork::programIcon());
    QApplication::setStyle(new ArtStyle);
    scenegraph::choose();

    // Before the profile: a second process must never open the engine's databases.
    SingleInstance instance(SingleInstance::nameForUser());
    switch (instance.claim(request.address)) {
    case SingleInstance::Claim::First:
        break;
    case SingleInstance::Claim::Raised:
        std::fputs(request.address.isEmpty() ? "turnbuckle: already running; its window was brought to the front\n"
                                             : "turnbuckle: already running; it opened the address in a new tab\n",
                   stderr);
        return 0;
    case SingleInstance::Claim::NoAnswer:
        reportNotAnswering();
        return 1;
    }

    artwork::prepare(qApp->devicePixelRatio());
    // One history and one set of bookmarks for every window; they outlive the
    // profiles whose pages show them.
    history::HistoryStore historyStore(history::HistoryStore::defaultPath());
    bookmarks::BookmarkStore bookmarkStore(bookmarks::BookmarkStore::defaultPath());
    QtDialogs dialogs;
    SettingsStore store;
    reading::SiteZoom siteZoom(store, QLatin1String(settingkeys::kSiteZoom));
    EngineProfiles engine({&historyStore, &siteZoom, scheme, nullptr, {&bookmarkStore, &dialogs}});
    // Once for both profiles, and whenever the store changes them.
    ProfileChoices profileChoices(store, engine);
    sound::ModulePlayer sound;
    Seams services;
    services.store = &store;
    services.dialogs = &dialogs;
    services.sound = &sound;
    services.history = &historyStore;
    services.clearProfileData = [&engine](bool offTheRecord, const ClearChoice &what) {
        return engine.clearData(offTheRecord, what);
    };
    services.quit = [] { QCoreApplication::quit(); };
    services.downloadsInProgress = [&engine] { return engine.downloadsInProgress(); };
    Program program(services, [&engine, &dialogs](QWidget *parent, bool offTheRecord) {
        return engine.makeBrowser(dialogs, parent, offTheRecord);
    });
    // The splash holds the screen for its rounds in any case: the first window's
    // first page loads meanwhile, and the window takes it over when it opens it.
    const QString firstAddress = request.address.toString();
    engine.prepareFirstBrowser(dialogs, program.firstPage(firstAddress));
    QObject::connect(&instance, &SingleInstance::raiseRequested, &program, &Program::handOver);
    SessionEnd sessionEnd([&program] { program.closeAll(); });
    program.start(firstAddress);
    if (sessionEnd.ended())
        return 0;
    if (started)
        started(program);
    return app.exec();
}
