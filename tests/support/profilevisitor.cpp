// A child process for session tests: opens the program's engine profile, loads
// the address given as its argument in the program's browser control, and ends
// the way the program does, releasing the view before the profile.
// Usage: profilevisitor ADDRESS; prints "loaded" or "failed".
#include "app/environment.h"
#include "browser/engine/engineprofiles.h"
#include "browser/engine/makersite.h"
#include "browser/engine/webenginebrowser.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QWebEngineView>
#include <cstdio>

int main(int argc, char *argv[])
{
    environment::prepareEngineSandbox();
    makersite::registerMakerScheme();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Turnbuckle"));
    QApplication::setApplicationName(QStringLiteral("Turnbuckle"));
    bool loaded = false;
    {
        EngineProfiles engine;
        ScriptedDialogs dialogs;
        QWidget window;
        auto *browser = new WebEngineBrowser(engine.takePage(dialogs), dialogs, &window);
        QObject::connect(browser->view(), &QWebEngineView::loadFinished, &app, [&](bool ok) {
            loaded = ok;
            QCoreApplication::quit();
        });
        browser->navigate(app.arguments().value(1));
        app.exec();
    }
    std::puts(loaded ? "loaded" : "failed");
    return loaded ? 0 : 1;
}
