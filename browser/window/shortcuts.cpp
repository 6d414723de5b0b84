// Keyboard shortcuts, and what the keys do that no button or menu does.
#include "browser/window/shortcuts.h"

#include "browser/addressbar/addressbar.h"
#include "browser/engine/browsercontrol.h"
#include "browser/window/frmbrowser.h"
#include "browser/pages/pageholder.h"
#include "links/navigationbuttons.h"
#include "search/searchbox.h"

#include <QAction>
#include <QKeySequence>

// Run this once for a window, after createMenus(): rows with a menu entry look up an action that
// the File menu has registered, and get null before that. A second run would add a second action
// for each remaining row, and Qt triggers neither of two actions that share a shortcut in one
// window.
void shortcuts::install(frmBrowser &window)
{
    for (const Shortcut &s : kTable) {
        QAction *action = s.menuEntry ? window.menuAction(*s.menuEntry) : new QAction(&window);
        Q_ASSERT(action);
        // Portable text keeps the table's key names readable in any locale.
        action->setShortcut(QKeySequence(QString::fromLatin1(s.keys), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        // The menu already connected this action to the entry's own function, and such a row's run
        // is null in the table.
        if (s.menuEntry)
            continue;
        QObject::connect(action, &QAction::triggered, &window, [&window, run = s.run] { run(window); });
        // Being the action's parent is not enough: Qt listens for a shortcut only once the action
        // is added to a widget.
        window.addAction(action);
    }
}

// History and loading keys do what the toolbar buttons do, messages included.
void shortcuts::refresh(frmBrowser &window) { window.navigation().reload(); }
void shortcuts::back(frmBrowser &window) { window.navigation().goBack(); }
void shortcuts::forward(frmBrowser &window) { window.navigation().goForward(); }
void shortcuts::addressBar(frmBrowser &window) { window.addressBar().focus(); }
void shortcuts::searchBox(frmBrowser &window) { window.searchBox().focus(); }
// One zoom call serves three keys by its sign: +1 goes in, -1 goes out and 0 resets.
void shortcuts::zoomIn(frmBrowser &window) { window.pages().current()->zoom(+1); }
void shortcuts::zoomOut(frmBrowser &window) { window.pages().current()->zoom(-1); }
void shortcuts::zoomReset(frmBrowser &window) { window.pages().current()->zoom(0); }
void shortcuts::find(frmBrowser &window) { window.findInPage(); }
void shortcuts::print(frmBrowser &window) { window.printPage(); }
void shortcuts::clearData(frmBrowser &window) { window.clearBrowsingData(); }
// Esc does one thing per press: with a page in full screen it leaves that and does not stop
// loading.
void shortcuts::stopOrLeaveFullScreen(frmBrowser &window) { window.stopOrLeaveFullScreen(); }
void shortcuts::newTab(frmBrowser &window) { window.openTab(); }
void shortcuts::closeTab(frmBrowser &window) { window.pages().close(window.pages().currentIndex()); }
void shortcuts::nextTab(frmBrowser &window) { window.pages().selectNext(+1); }
void shortcuts::previousTab(frmBrowser &window) { window.pages().selectNext(-1); }
void shortcuts::reopenClosedTab(frmBrowser &window) { window.pages().reopenClosed(); }
// Pages count from 0, so with five tabs this selects index 4.
void shortcuts::lastTab(frmBrowser &window) { window.pages().select(window.pages().count() - 1); }
void shortcuts::reloadPastCache(frmBrowser &window) { window.pages().current()->reloadPastCache(); }
void shortcuts::quit(frmBrowser &window) { window.quit(); }
void shortcuts::fullScreen(frmBrowser &window) { window.toggleFullScreen(); }
void shortcuts::pageSource(frmBrowser &window) { window.pages().current()->viewSource(); }
void shortcuts::developerTools(frmBrowser &window) { window.pages().current()->showDeveloperTools(); }
void shortcuts::home(frmBrowser &window) { window.navigation().goHome(); }

// Places count from 1 and pages from 0: Alt+3 selects index 2. The number of open tabs is not
// checked here, so Alt+8 passes 7 even with three tabs.
template <int Place>
void shortcuts::tabAt(frmBrowser &window)
{
    window.pages().select(Place - 1);
}
// The template's body is visible only in this source, while the header's table takes the address
// of each place. A new tabAt row there needs its line here too, or the program does not link.
template void shortcuts::tabAt<1>(frmBrowser &);
template void shortcuts::tabAt<2>(frmBrowser &);
template void shortcuts::tabAt<3>(frmBrowser &);
template void shortcuts::tabAt<4>(frmBrowser &);
template void shortcuts::tabAt<5>(frmBrowser &);
template void shortcuts::tabAt<6>(frmBrowser &);
template void shortcuts::tabAt<7>(frmBrowser &);
template void shortcuts::tabAt<8>(frmBrowser &);
