#include "app/program.h"

#include "about/frmabout.h"
#include "app/commandline.h"
#include "app/frmsplash.h"
#include "app/sessionwindows.h"
#include "browser/engine/browsercontrol.h"
#include "browser/engine/makersite.h"
#include "browser/engineagebar/engineagebar.h"
#include "browser/pages/pageholder.h"
#include "browser/window/frmbrowser.h"
#include "browser/settingkeys.h"
#include "sessions/sessionkeeper.h"

#include <QEvent>
#include <algorithm>
#include <utility>

Program::Program(Seams services, BrowserFactory makeBrowser, sessions::SessionKeeper *sessions)
    : m_services(std::move(services)), m_makeBrowser(std::move(makeBrowser)), m_quit(std::move(m_services.quit)),
      m_sessions(sessions), m_sessionWindows(sessions ? std::make_unique<SessionWindows>(*sessions) : nullptr)
{
    m_services.quit = [this] { end(); };
    m_services.closeAbout = [this] { unloadAbout(); };
    if (!m_sessions)
        return;
    m_services.lastWindowClosedAt = [this] {
        const QList<sessions::ClosedWindow> closed = m_sessions->closedWindows();
        return closed.isEmpty() ? QDateTime() : closed.first().closedAt;
    };
    m_services.reopenClosedWindow = [this] { m_sessions->reopenLastClosed(); };
    // Ctrl+Shift+T, the history page's Reopen, the session page's Open.
    connect(m_sessions, &sessions::SessionKeeper::openRequested, this,
            [this](const QList<sessions::SavedWindow> &windows) {
                if (!windows.isEmpty())
                    openSaved(windows, int(windows.size()) - 1);
            });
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

void Program::planStart(const QString &firstAddress)
{
    m_firstAddress = firstAddress;
    if (!m_sessions)
        return;
    m_plan = m_sessions->start(settingkeys::read(*m_services.store, settingkeys::kOpenWindowsFromLastTime)
                               == QLatin1String("true"));
    if (m_plan.kind == sessions::StartKind::Fresh)
        return;
    m_besideSession = firstAddress;
    m_firstAddress = m_plan.kind == sessions::StartKind::Offer ? QLatin1String(makersite::sessionPage) : QString();
}

void Program::start()
{
    frmSplash splash;
    splash.Form_Load(*this);
}

void Program::showFirstWindows()
{
    const sessions::StartPlan plan = std::exchange(m_plan, {});
    frmBrowser &front = plan.kind == sessions::StartKind::Restore ? openSaved(plan.windows, plan.frontWindow)
                                                                  : browserWindow();
    front.show();
    if (!m_besideSession.isEmpty())
        front.openTab(std::exchange(m_besideSession, {}));
}

sessions::SavedPage Program::firstPage() const
{
    if (m_plan.kind == sessions::StartKind::Restore) {
        const sessions::SavedWindow &front = m_plan.windows.at(m_plan.frontWindow);
        if (!front.pages.isEmpty())
            return front.pages.at(std::clamp(front.currentPage, 0, int(front.pages.size()) - 1));
    }
    // What the window's first activation opens: tab 1's address is the home page's.
    sessions::SavedPage page;
    page.address =
        m_firstAddress.isEmpty() ? settingkeys::read(*m_services.store, settingkeys::kHomeAddress) : m_firstAddress;
    return page;
}

frmBrowser *Program::loadWindow(bool offTheRecord, bool followed)
{
    auto *window = new frmBrowser(windowSeams(offTheRecord));
    window->installEventFilter(this);
    m_windows << window;
    window->load();
    if (followed && !offTheRecord && m_sessionWindows)
        m_sessionWindows->follow(*window);
    return window;
}

frmBrowser &Program::openSaved(const QList<sessions::SavedWindow> &saved, int front)
{
    // The front window is made first: it takes the page the engine may have prepared.
    QList<frmBrowser *> made(saved.size(), nullptr);
    made[front] = loadWindow(false, false);
    for (frmBrowser *&window : made) {
        if (!window)
            window = loadWindow(false, false);
    }
    for (int n = 0; n < made.size(); ++n) {
        // Oldest first, as the session had them.
        m_windows.removeAll(made[n]);
        m_windows << made[n];
        // Before it is followed: putting its pages back brings up none of them.
        SessionWindows::putBack(*made[n], saved[n]);
        m_sessionWindows->follow(*made[n]);
    }
    firstWindowMade(*made[front]);
    bringToFront(*made[front]);
    // The front one's page first; the others show as their pages' turns come, each
    // after the one before has loaded.
    m_sessionWindows->queue(*made[front]);
    for (frmBrowser *window : std::as_const(made)) {
        if (window != made[front])
            m_sessionWindows->queue(*window);
    }
    // The window manager may report its activation later, or never.
    m_lastActive = made[front];
    m_sessionWindows->activated(*made[front]);
    return *made[front];
}

frmBrowser &Program::browserWindow()
{
    // Asked during the splash, a start that restores brings its windows back first.
    if (m_plan.kind == sessions::StartKind::Restore)
        showFirstWindows();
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
    firstWindowMade(*window);
    return *window;
}

void Program::firstWindowMade(frmBrowser &window)
{
    // The first window of the run tells of an engine whose fixes are old.
    if (!std::exchange(m_firstLoaded, true))
        EngineAgeBar::showOver(window.pages().current()->widget(), *m_services.store, m_services.engine);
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
    firstWindowMade(*window);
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
        // The last window stays until the program is taken down, in order; the
        // session ends with it open, so that it is the session's.
        end();
        return;
    }
    if (m_sessionWindows)
        m_sessionWindows->closed(*unloaded);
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
    if (askPages) {
        const QList<frmBrowser *> open = windows();
        askPagesThenCloseAll(QList<QPointer<frmBrowser>>(open.cbegin(), open.cend()), 0);
        return;
    }
    // The windows open now are the session: it ends before the first of them goes.
    if (m_sessions)
        m_sessions->endSession();
    const QList<frmBrowser *> open = windows();
    if (open.isEmpty())
        end();
    for (frmBrowser *window : open)
        window->exit(frmBrowser::CloseAsking::Nothing);
}

void Program::askPagesThenCloseAll(const QList<QPointer<frmBrowser>> &asked, int next)
{
    // Closed meanwhile, a window has nothing left to ask.
    while (next < asked.size() && !asked.at(next))
        ++next;
    if (next == asked.size()) {
        closeAll(false);
        return;
    }
    // Every window waits for the last answer: closing each as its pages agreed would
    // leave the user, after one page said stay, with some of their windows gone.
    asked.at(next)->askPagesToClose([this, asked, next] { askPagesThenCloseAll(asked, next + 1); });
}

void Program::end()
{
    if (m_sessions)
        m_sessions->endSession();
    unloadAbout();
    if (m_quit)
        m_quit();
}
