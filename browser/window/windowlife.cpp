// The window's life: its load (every part restores its own state), its place on the
// screen, the first activation that brings the first page, the frame's layout on
// resize, the one-time mouse hint, and its end.
#include "browser/window/frmbrowser.h"

#include "browser/addressbar/addressbar.h"
#include "browser/cascade.h"
#include "browser/window/closequestions.h"
#include "browser/engine/browsercontrol.h"
#include "browser/findbar/findbar.h"
#include "browser/framelayout.h"
#include "browser/window/maintoolbar.h"
#include "browser/pages/pageholder.h"
#include "browser/settingkeys.h"
#include "browser/statusbar/statuspanels.h"
#include "browser/twips.h"
#include "customize/colorchoices.h"
#include "favorites/favoritebuttons.h"
#include "links/quicklinks.h"
#include "search/searchbox.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <utility>

void frmBrowser::load()
{
    m_secondToolbar->setVisible(true);
    m_searchBox->restoreChoices();
    m_favorites->restoreTooltips();
    m_colors->restoreColors();
    m_toolbar->showImages();
    m_firstActivation = true;
    m_quickLinks->restoreTabs();

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // In twips, without clamping: a screen smaller than the window puts it partly off.
        const float screenWidth = twips::fromPixels(screen->geometry().width());
        const float screenHeight = twips::fromPixels(screen->geometry().height());
        const float left = (screenWidth - twips::fromPixels(frameGeometry().width())) / 2;
        const float top = (screenHeight - twips::fromPixels(frameGeometry().height())) / 2 - 85;
        move(screen->geometry().topLeft() + QPoint(twips::toPixels(left), twips::toPixels(top)));
    }
    m_addressBar->restoreRecent();
}

void frmBrowser::placeAfter(const QWidget &opener)
{
    if (const QScreen *screen = opener.screen())
        move(cascade::next(opener.frameGeometry(), frameGeometry().size(), screen->availableGeometry()));
}

void frmBrowser::firstActivation()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // The window's first page: a tab handed over meanwhile may be in front of it.
    BrowserControl &first = *m_pages->page(0);
    if (!m_firstAddress.isEmpty())
        first.navigate(m_firstAddress);
    else
        m_quickLinks->openFirst(first);
}

void frmBrowser::alignBars()
{
    // The toolbar and the status bar keep to the top and bottom edges by themselves,
    // and the find bar, while it shows, to the very bottom under the status bar.
    const QSize client = centralWidget()->size();
    m_toolbar->placeAtTop(client.width());
    m_statusPanels->placeAtBottom(client.width(), designedHeight());
    if (m_findBar->isVisible())
        m_findBar->setGeometry(0, designedHeight(), client.width(), client.height() - designedHeight());
}

int frmBrowser::designedHeight() const
{
    const int client = centralWidget()->height();
    return m_findBar->isVisible() ? client - m_findBar->sizeHint().height() : client;
}

void frmBrowser::layOutFrame()
{
    // A page in full screen has the whole window; the frame is laid out on return.
    if (isPageFullScreen())
        return;
    const QSize client = isMinimized() ? QSize(0, 0) : QSize(centralWidget()->width(), designedHeight());
    const QSize pages = m_pages->area();
    QTabBar *quickLinks = m_quickLinks->strip();
    const framelayout::Sizes previous{twips::fromPixels(m_frame->width()), twips::fromPixels(m_frame->height()),
                                      twips::fromPixels(pages.width()), twips::fromPixels(pages.height()),
                                      twips::fromPixels(quickLinks->width())};
    const framelayout::Sizes next =
        framelayout::fit(twips::fromPixels(client.width()), twips::fromPixels(client.height()),
                         twips::fromPixels(m_frame->x()), twips::fromPixels(m_frame->y()), previous);
    m_frame->resize(twips::toPixels(next.frameWidth), twips::toPixels(next.frameHeight));
    m_pages->fitInto(QSize(twips::toPixels(next.browserWidth), twips::toPixels(next.browserHeight)));
    quickLinks->resize(twips::toPixels(next.tabsWidth), quickLinks->height());
}

void frmBrowser::firstMouseMove()
{
    if (m_mouseMoved)
        return;
    update();
    m_mouseMoved = true;
}

void frmBrowser::exit(CloseAsking asking)
{
    m_closeAsking = asking;
    close();
}

void frmBrowser::quit()
{
    if (m_closeQuestions->mayEndDownloads(m_seams.downloadsInProgress()))
        m_seams.closeAllWindows();
}

bool frmBrowser::mayClose()
{
    const CloseAsking asking = std::exchange(m_closeAsking, CloseAsking::Everything);
    if (m_unloading || m_closeAgreed || asking == CloseAsking::Nothing)
        return true;
    const bool ends = asking == CloseAsking::Everything && m_seams.isLastWindow(this);
    m_askingInClose = true;
    m_closeQuestions->ask(ends ? m_seams.downloadsInProgress() : 0, [this] {
        m_closeAgreed = true;
        // Inside the close that asked, its answer is this one; a later answer closes anew.
        if (!m_askingInClose)
            close();
    });
    m_askingInClose = false;
    return m_closeAgreed;
}

void frmBrowser::unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    hide();
    // After the last window, the other windows close and the event loop ends; main()
    // then releases the engine in order, so cookies and cache reach the disk.
    // Nothing is saved here.
    m_seams.windowUnloaded(this);
}
