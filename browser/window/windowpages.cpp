// What the window's keys and File menu ask of its pages: new tabs and windows, find,
// print, clearing data, the user's own pages, and a page's full screen.
#include "browser/window/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "browser/engine/makersite.h"
#include "browser/findbar/findbar.h"
#include "browser/fullscreennotice.h"
#include "browser/pages/pageholder.h"
#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"
#include "browser/statusbar/statuspanels.h"
#include "history/historystore.h"

#include <QMenuBar>
#include <QPrinter>
#include <QRegularExpression>

void frmBrowser::openTab(const QString &address)
{
    m_pages->open(address.isEmpty() ? settingkeys::read(*m_seams.store, settingkeys::kHomeAddress) : address, true);
}

void frmBrowser::openNewWindow()
{
    m_seams.openWindow(this, QString(), false);
}

void frmBrowser::openNewPrivateWindow()
{
    m_seams.openWindow(this, QString(), true);
}

void frmBrowser::findInPage()
{
    m_findBar->open();
}

void frmBrowser::printPage()
{
    BrowserControl *page = m_pages->current();
    // The engine takes one print at a time and drops the next without a word.
    if (page->isPrinting()) {
        m_statusPanels->say(QStringLiteral("Still printing the last page"));
        return;
    }
    QString name = page->title().simplified();
    // The dialog offers the name as the file's, so it must be one.
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(name.isEmpty() ? QStringLiteral("page") : name);
    if (!dialogs().print(this, *printer))
        return;
    page->print(std::move(printer));
}

void frmBrowser::clearBrowsingData()
{
    // The engine's data, and the program's history of visited pages: favorites,
    // recent addresses and colours live in the settings store, which this never touches.
    const std::optional<ClearChoice> choice = dialogs().chooseDataToClear(this);
    if (!choice)
        return;
    if (choice->history && m_seams.history)
        m_seams.history->clearVisits();
    const QString cleared = m_seams.clearProfileData(isPrivate(), *choice);
    if (!cleared.isEmpty())
        m_statusPanels->say(cleared);
}

void frmBrowser::showHistory()
{
    m_pages->current()->navigate(QLatin1String(makersite::historyPage));
}

void frmBrowser::showDownloads()
{
    m_pages->current()->navigate(QLatin1String(makersite::downloadsPage));
}

void frmBrowser::stopOrLeaveFullScreen()
{
    if (isPageFullScreen())
        m_pages->current()->exitFullScreen();
    else
        m_pages->current()->stop();
}

void frmBrowser::toggleFullScreen()
{
    // A page that has the screen gives it back first, as Esc has it do.
    if (isPageFullScreen()) {
        m_pages->current()->exitFullScreen();
        return;
    }
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void frmBrowser::showPageFullScreen(bool on)
{
    if (on == isPageFullScreen())
        return;
    if (on) {
        m_stateBeforeFullScreen = windowState();
        m_geometryBeforeFullScreen = geometry();
        m_clientBeforeFullScreen = takeCentralWidget();
        // Taken out, the client area has no parent: keep it owned, out of sight.
        m_clientBeforeFullScreen->setParent(this);
        m_clientBeforeFullScreen->hide();
        menuBar()->hide();
        m_fullScreenPage = m_pages->current();
        QWidget *page = m_fullScreenPage->widget();
        setCentralWidget(page);
        page->show();
        showFullScreen();
        FullScreenNotice::showOver(this, QUrl(m_fullScreenPage->address()));
        return;
    }
    // Another page came to the front: the one that had the screen gives it back too.
    BrowserControl *left = m_fullScreenPage;
    m_fullScreenPage = nullptr;
    if (left != m_pages->current())
        left->exitFullScreen();
    // The page goes back to the frame before the client area takes the window again.
    m_pages->takeBack(takeCentralWidget());
    setCentralWidget(m_clientBeforeFullScreen);
    m_clientBeforeFullScreen->show();
    m_clientBeforeFullScreen = nullptr;
    menuBar()->show();
    setWindowState(m_stateBeforeFullScreen);
    if (!(m_stateBeforeFullScreen & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        setGeometry(m_geometryBeforeFullScreen);
    layOutFrame();
}
