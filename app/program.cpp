#include "app/program.h"

#include "about/frmabout.h"
#include "app/commandline.h"
#include "app/frmsplash.h"
#include "browser/engine/browsercontrol.h"
#include "browser/engine/makersite.h"
#include "browser/pages/pageholder.h"
#include "browser/window/frmbrowser.h"
#include "browser/settingkeys.h"

#include <QEvent>

Program::Program(Seams services, BrowserFactory makeBrowser)
    : m_services(std::move(services)), m_makeBrowser(std::move(makeBrowser)), m_quit(std::move(m_services.quit))
{
    m_services.quit = [this] { end(); };
    m_services.closeAbout = [this] { unloadAbout(); };
}

Program::~Program()
{
    // Views and pages go before the engine profiles that the caller releases next.
    delete m_about.data();
    for (const QPointer<frmBrowser> &window : std::as_const(m_windows))
        delete window.data();
}

Seams Program::windowSeams(bool offTheRecord)
{
    Seams seams = m_services;
    seams.offTheRecord = offTheRecord;
    seams.makeBrowser = [this, offTheRecord](QWidget *parent) { return m_makeBrowser(parent, offTheRecord); };
    seams.openAbout = [this](QWidget *opener) { openAbout(opener); };
    seams.openWindow = [this](QWidget *from, const QString &address, bool offTheRecord) {
        openWindow(address, offTheRecord, from);
    };
    seams.windowUnloaded = [this](QWidget *window) { windowUnloaded(window); };
    seams.isLastWindow = [this](const QWidget *window) {
        const QList<frmBrowser *> open = windows();
        return open.size() == 1 && open.first() == window;
    };
    seams.closeAllWindows = [this] { closeAll(true); };
    return seams;
}

void Program::start(const QString &firstAddress)
{
    m_firstAddress = firstAddress;
    frmSplash splash;
    splash.Form_Load(*this);
}

QString Program::firstPage(const QString &firstAddress) const
{
    // What the window's first activation opens: tab 1's address is the home page's.
    return firstAddress.isEmpty() ? settingkeys::read(*m_services.store, settingkeys::kHomeAddress) : firstAddress;
}

frmBrowser *Program::loadWindow(bool offTheRecord)
{
    auto *window = new frmBrowser(windowSeams(offTheRecord));
    window->installEventFilter(this);
    m_windows << window;
    window->load();
    return window;
}

frmBrowser &Program::browserWindow()
{
    if (m_lastActive && !m_lastActive->isPrivate())
        return *m_lastActive;
    for (const QPointer<frmBrowser> &window : std::as_const(m_windows)) {
        if (window && !window->isPrivate())
            return *window;
    }
    frmBrowser *window = loadWindow(false);
    // Only the process's first window opens the address of the command line.
    if (!m_firstLoaded)
        window->setFirstAddress(m_firstAddress);
    m_firstLoaded = true;
    return *window;
}

frmBrowser *Program::lastActiveWindow() const
{
    if (m_lastActive)
        return m_lastActive;
    const QList<frmBrowser *> open = windows();
    return open.isEmpty() ? nullptr : open.last();
}

QList<frmBrowser *> Program::windows() const
{
    QList<frmBrowser *> open;
    for (const QPointer<frmBrowser> &window : m_windows) {
        if (window)
            open << window.data();
    }
    return open;
}

frmBrowser &Program::openWindow(const QString &address, bool offTheRecord, const QWidget *from)
{
    const QWidget *after = from ? from : lastActiveWindow();
    frmBrowser *window = loadWindow(offTheRecord);
    m_firstLoaded = true;
    window->setFirstAddress(address.isEmpty() && offTheRecord ? QString::fromLatin1(makersite::privatePage) : address);
    if (after)
        window->placeAfter(*after);
    bringToFront(*window);
    // The window manager may report its activation later, or never (offscreen).
    m_lastActive = window;
    return *window;
}

void Program::handOver(const QUrl &address)
{
    // Beside the page being read, not in its place: a tab of the last normal window.
    // Asked during the splash, the first window comes first, with the page prepared
    // for it, and the address beside it.
    frmBrowser &window = browserWindow();
    if (!address.isEmpty() && commandline::mayOpen(address))
        window.openTab(address.toString());
    bringToFront(window);
}

void Program::bringToFront(frmBrowser &window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

bool Program::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (auto *window = qobject_cast<frmBrowser *>(watched))
            m_lastActive = window;
    }
    return false;
}

frmAbout &Program::aboutWindow()
{
    if (!m_about) {
        Seams seams = m_services;
        seams.navigateMain = [this](const QString &address) {
            frmBrowser &target = m_aboutOpener ? *m_aboutOpener : browserWindow();
            target.pages().current()->navigate(address);
        };
        m_about = new frmAbout(seams);
        m_about->Form_Load();
    }
    return *m_about;
}

void Program::openAbout(QWidget *opener)
{
    m_aboutOpener = qobject_cast<frmBrowser *>(opener);
    frmAbout &about = aboutWindow();
    about.show();
    about.raise();
    about.activateWindow();
}

void Program::unloadAbout()
{
    if (m_about) {
        m_about->hide();
        m_about->deleteLater();
        m_about = nullptr;
    }
}

void Program::windowUnloaded(QWidget *window)
{
    auto *unloaded = qobject_cast<frmBrowser *>(window);
    if (windows() == QList<frmBrowser *>{unloaded}) {
        // The last window stays until the program is taken down, in order.
        end();
        return;
    }
    m_windows.removeAll(unloaded);
    if (m_lastActive == unloaded)
        m_lastActive = nullptr;
    if (m_aboutOpener == unloaded)
        m_aboutOpener = nullptr;
    // Its view and page go now; a download it started goes on in the profile.
    window->deleteLater();
}

void Program::closeAll(bool askPages)
{
    const QList<frmBrowser *> open = windows();
    if (open.isEmpty())
        end();
    for (frmBrowser *window : open)
        window->exit(askPages ? frmBrowser::CloseAsking::PagesOnly : frmBrowser::CloseAsking::Nothing);
}

void Program::end()
{
    unloadAbout();
    if (m_quit)
        m_quit();
}
