// A page's full screen: only the page is shown, and the window comes back as it was.
#include "browser/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "browser/fullscreennotice.h"

#include <QLabel>
#include <QMenuBar>
#include <QUrl>

void frmBrowser::WebBrowser1_fullScreenRequested(bool on)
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
        setCentralWidget(WebBrowser1->widget());
        WebBrowser1->widget()->show();
        showFullScreen();
        FullScreenNotice::showOver(this, QUrl(WebBrowser1->address()));
        return;
    }
    QWidget *view = takeCentralWidget();
    view->setParent(Picture1);
    view->move(0, 0);
    setCentralWidget(m_clientBeforeFullScreen);
    m_clientBeforeFullScreen->show();
    m_clientBeforeFullScreen = nullptr;
    menuBar()->show();
    setWindowState(m_stateBeforeFullScreen);
    if (!(m_stateBeforeFullScreen & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        setGeometry(m_geometryBeforeFullScreen);
    view->show();
    Form_Resize();
}

void frmBrowser::WebBrowser1_statusText(const QString &text)
{
    panel(2)->setText(text);
}
