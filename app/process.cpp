// Process start: the environment, the seams, then the splash.
#include "app/process.h"

#include "about/soundplayer.h"
#include "app/artwork.h"
#include "app/environment.h"
#include "app/program.h"
#include "browser/dialogs.h"
#include "browser/engineprofile.h"
#include "browser/makersite.h"
#include "browser/settingsstore.h"
#include "browser/webenginebrowser.h"

#include <QApplication>

int process::run(int &argc, char **argv, const std::function<void(Program &)> &started)
{
    if (!environment::displayAvailable())
        return 1;
    environment::prepareEngineSandbox();
    makersite::registerMakerScheme();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Turnbuckle"));
    QApplication::setApplicationName(QStringLiteral("Turnbuckle"));
    QApplication::setDesktopFileName(QStringLiteral("turnbuckle"));
    if (!environment::engineInstalled())
        return 1;
    QApplication::setWindowIcon(artwork::programIcon());

    EngineProfile engine;
    SettingsStore store;
    QtDialogs dialogs;
    QtSoundPlayer sound;
    Seams seams{&store, &dialogs, &sound,
                [&engine](QWidget *parent) { return new WebEngineBrowser(engine.profile(), parent); },
                [] { QCoreApplication::quit(); }};
    Program program(seams);
    program.start();
    if (started)
        started(program);
    return app.exec();
}
