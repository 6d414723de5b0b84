// Window layout on resize, the one-time mouse hint, and shutdown.
#include "browser/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "browser/framelayout.h"
#include "browser/twips.h"

#include <QTabBar>

framelayout::Sizes framelayout::fit(float clientWidth, float clientHeight, float frameLeft, float frameTop,
                                    const Sizes &previous)
{
    Sizes next = previous;
    if (const float h = clientHeight - frameTop - 50; h >= 0)
        next.frameHeight = h;
    if (const float w = clientWidth - 2 * frameLeft; w >= 0)
        next.frameWidth = w;
    if (const float h = next.frameHeight - 405; h >= 0)
        next.browserHeight = h;
    next.browserWidth = next.frameWidth;
    next.tabsWidth = next.frameWidth;
    return next;
}

void frmBrowser::Form_Resize()
{
    // A page in full screen has the whole window; the frame is laid out on return.
    if (isPageFullScreen())
        return;
    QWidget *browser = WebBrowser1->widget();
    const QSize client = isMinimized() ? QSize(0, 0) : centralWidget()->size();
    const framelayout::Sizes previous{
        twips::fromPixels(Picture1->width()), twips::fromPixels(Picture1->height()),
        twips::fromPixels(browser->width()), twips::fromPixels(browser->height()),
        twips::fromPixels(TabStrip1->width())};
    const framelayout::Sizes next =
        framelayout::fit(twips::fromPixels(client.width()), twips::fromPixels(client.height()),
                         twips::fromPixels(Picture1->x()), twips::fromPixels(Picture1->y()), previous);
    Picture1->resize(twips::toPixels(next.frameWidth), twips::toPixels(next.frameHeight));
    browser->resize(twips::toPixels(next.browserWidth), twips::toPixels(next.browserHeight));
    TabStrip1->resize(twips::toPixels(next.tabsWidth), TabStrip1->height());
}

void frmBrowser::Form_MouseMove()
{
    if (m_mouseMoved)
        return;
    update();
    m_mouseMoved = true;
}

void frmBrowser::Form_QueryUnload()
{
    Form_Unload();
}

void frmBrowser::Form_Unload()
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

void frmBrowser::mnuexit_Click()
{
    close();
}

void frmBrowser::openNewWindow(bool offTheRecord)
{
    m_seams.openWindow(this, QString(), offTheRecord);
}
