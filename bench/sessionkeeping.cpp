/*
 * Ties a session keeper to the program's first window when the environment asks for it, passing
 * the page's navigation and load signals on as window changes.
 */
#include "bench/sessionkeeping.h"

#include "app/program.h"
#include "browser/engine/browsercontrol.h"
#include "browser/pages/pageholder.h"
#include "browser/window/frmbrowser.h"
#include "sessions/sessionkeeper.h"

void sessionkeeping::followFirstWindow(Program &program)
{
    if (qEnvironmentVariableIsEmpty("TURNBUCKLE_BENCH_SESSION"))
        return;
    auto *keeper = new sessions::SessionKeeper(sessions::SessionKeeper::defaultPath(), &program);
    keeper->start(false);
    frmBrowser &window = program.browserWindow();
    // Taken once: the description below keeps naming this page, even if another one becomes
    // current in the window later.
    BrowserControl *page = window.pages().current();
    const sessions::SessionKeeper::WindowKey key = keeper->addWindow([&window, page] {
        return sessions::SavedWindow{window.normalGeometry(), window.isMaximized(), {page->savedPage()}, 0};
    });
    const auto changed = [keeper, key] { keeper->windowChanged(key); };
    QObject::connect(page, &BrowserControl::navigationStateChanged, keeper, changed);
    QObject::connect(page, &BrowserControl::loadFinished, keeper, changed);
}
