// Keyboard shortcuts, and what the keys do that no button or menu does.
#include "browser/shortcuts.h"

#include "browser/engine/browsercontrol.h"
#include "browser/seams/dialogs.h"
#include "browser/frmbrowser.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QToolBar>

// Meant to run once per window: a second call would connect each menu entry again, and one key
// press would then run its command twice.
void shortcuts::install(frmBrowser &window)
{
    for (const Shortcut &s : kTable) {
        // setShortcut replaces the keys an action already has, so a menu entry can serve one row
        // only. Ctrl+J goes on the downloads entry, while Ctrl+Shift+Y, which runs the same
        // function, gets an action of its own.
        QAction *action = s.menuEntry ? window.menuEntry(QLatin1String(s.menuEntry)) : new QAction(&window);
        action->setShortcut(QKeySequence(QString::fromLatin1(s.keys), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        // The window is also the connection's context, so the captured reference is not used once
        // the window is gone.
        QObject::connect(action, &QAction::triggered, &window, [&window, run = s.run] { run(window); });
        // Being the action's parent only makes the window its owner; the keys work once the action
        // is added to a widget.
        if (!s.menuEntry)
            window.addAction(action);
    }
}

// History and loading keys do what the toolbar buttons do, messages included.
void shortcuts::refresh(frmBrowser &window) { window.refreshPage(); }
void shortcuts::back(frmBrowser &window) { window.goBack(); }
void shortcuts::forward(frmBrowser &window) { window.goForward(); }
void shortcuts::addressBar(frmBrowser &window) { window.focusAddressBar(); }
void shortcuts::searchBox(frmBrowser &window) { window.focusSearchBox(); }
void shortcuts::zoomIn(frmBrowser &window) { window.WebBrowser1->zoom(+1); }
void shortcuts::zoomOut(frmBrowser &window) { window.WebBrowser1->zoom(-1); }
void shortcuts::zoomReset(frmBrowser &window) { window.WebBrowser1->zoom(0); }
void shortcuts::find(frmBrowser &window) { window.findInPage(); }
void shortcuts::print(frmBrowser &window) { window.printPage(); }
void shortcuts::clearData(frmBrowser &window) { window.clearBrowsingData(); }
void shortcuts::newWindow(frmBrowser &window) { window.openNewWindow(false); }
void shortcuts::newPrivateWindow(frmBrowser &window) { window.openNewWindow(true); }
void shortcuts::historyPage(frmBrowser &window) { window.showHistory(); }
void shortcuts::downloadsPage(frmBrowser &window) { window.showDownloads(); }

// Full screen goes first: Esc there leaves a running load alone, and a second Esc stops it.
void shortcuts::stopOrLeaveFullScreen(frmBrowser &window)
{
    if (window.isPageFullScreen())
        window.WebBrowser1->exitFullScreen();
    else
        window.stopLoading();
}

void frmBrowser::focusAddressBar()
{
    Combo1->setFocus(Qt::ShortcutFocusReason);
    // With the old address selected, typing replaces it. Combo1 must stay editable, or lineEdit()
    // is null.
    Combo1->lineEdit()->selectAll();
}

void frmBrowser::focusSearchBox()
{
    Text1->setFocus(Qt::ShortcutFocusReason);
    Text1->selectAll();
}

// The last answer is offered again as the starting text, so cancelling also empties the next
// prompt.
void frmBrowser::findInPage()
{
    // Cancel gives the empty text, which clears the highlighting.
    m_lastFind = dialogs().inputText(this, QStringLiteral("Find on this page:"),
                                               QStringLiteral("Find"), m_lastFind);
    WebBrowser1->find(m_lastFind, BrowserControl::FindDirection::Forward, Qt::CaseInsensitive);
}
