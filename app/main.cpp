// Process start: the environment, the seams, then the splash.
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

int main(int argc, char *argv[])
{
    // QApplication ends the process itself when it cannot reach a display, so this check comes
    // first and turns that into exit code 1.
    if (!environment::displayAvailable())
        return 1;
    environment::prepareEngineSandbox();
    environment::quietPageConsole();
    makersite::registerMakerScheme();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Turnbuckle"));
    QApplication::setApplicationName(QStringLiteral("Turnbuckle"));
    QApplication::setWindowIcon(artwork::programIcon());

    // Locals are destroyed in reverse order, so the program goes first and the profile last. The
    // seams hold plain pointers and a reference to these objects, which must therefore outlive
    // every window.
    EngineProfile engine;
    SettingsStore store;
    QtDialogs dialogs;
    QtSoundPlayer sound;
    Seams seams{&store, &dialogs, &sound,
                [&engine](QWidget *parent) { return new WebEngineBrowser(engine.profile(), parent); },
                [] { QCoreApplication::quit(); }};
    Program program(seams);
    program.start();
    return app.exec();
}
