/*
 * Builds a whole program on scratch stores, with fake browsers or the real engine, and lets tests
 * start it and wait for its pages. The constructor makes the stores first, then the profiles and
 * choices that work on them, then the program, whose factory lambda supplies each browser control.
 * start() goes through window(), and that through prepareFirstPage(), which keeps the program's
 * own starting order.
 */
#include "support/testprogram.h"

#include "browser/engine/browsercontrol.h"
#include "browser/engine/engineprofiles.h"
#include "browser/window/frmbrowser.h"
#include "browser/pages/pageholder.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/settingkeys.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

TestProgram::TestProgram(Kind kind, const QString &storeFile)
    : m_storeFile(storeFile.isEmpty() ? dir.filePath(QStringLiteral("Turnbuckle.conf")) : storeFile)
{
    store = std::make_unique<SettingsStore>(m_storeFile);
    history = std::make_unique<history::HistoryStore>(dir.filePath(QStringLiteral("history.sqlite")));
    sessionKeeper = std::make_unique<sessions::SessionKeeper>(dir.filePath(QStringLiteral("session")));
    bookmarks = std::make_unique<bookmarks::BookmarkStore>(dir.filePath(QStringLiteral("bookmarks.sqlite")));
    siteZoom = std::make_unique<reading::SiteZoom>(*store, QLatin1String(settingkeys::kSiteZoom));
    if (kind == WithEngine) {
        // As the program starts its engine, from what the store holds.
        m_profiles = std::make_unique<EngineProfiles>(
            EngineProfiles::Needs{history.get(), siteZoom.get(), ProfileChoices::schemeAtStart(*store),
                                  sessionKeeper.get(), BookmarksPageStores{bookmarks.get(), &dialogs}});
    }
    ProfileDuties &duties = m_profiles ? static_cast<ProfileDuties &>(*m_profiles) : profileDuties;
    m_profileChoices = std::make_unique<ProfileChoices>(*store, duties);
    Seams services;
    services.store = store.get();
    services.dialogs = &dialogs;
    services.sound = &sound;
    services.history = history.get();
    // duties is itself a reference, so the lambda stays bound to the profiles or the fake after
    // the constructor ends.
    services.clearProfileData = [&duties](bool offTheRecord, const ClearChoice &what) {
        return duties.clearData(offTheRecord, what);
    };
    services.quit = [this] { ++quits; };
    services.downloadsInProgress = [this] {
        return m_profiles ? m_profiles->downloadsInProgress() : downloadsRunning;
    };
    program = std::make_unique<Program>(services, [this](QWidget *parent, bool offTheRecord) -> BrowserControl * {
        if (onBrowserCreated)
            onBrowserCreated();
        if (m_profiles) {
            WebEngineBrowser *engine = m_profiles->makeBrowser(dialogs, parent, offTheRecord);
            // Only the first control made is kept, so engine() and fake() go on meaning the first
            // window's page when more are opened.
            if (!m_engine)
                m_engine = engine;
            return engine;
        }
        auto *fake = new FakeBrowser(parent);
        if (!m_fake)
            m_fake = fake;
        return fake;
    });
}

TestProgram::~TestProgram()
{
    // Windows, views and pages first; the engine profile after them.
    program.reset();
    // Member order alone would destroy m_profiles before program, as it is declared later; the
    // choices go before the duties they refer to.
    m_profileChoices.reset();
    m_profiles.reset();
}

void TestProgram::prepareFirstPage()
{
    if (m_profiles && !m_firstPrepared) {
        m_firstPrepared = true;
        m_profiles->prepareFirstBrowser(dialogs, program->firstPage(QString()));
    }
}

frmBrowser &TestProgram::window()
{
    // As the program starts: the first page is on its way before the first window exists.
    prepareFirstPage();
    return program->browserWindow();
}

frmBrowser &TestProgram::start()
{
    frmBrowser &w = window();
    // Shown, the window runs its first activation.
    w.show();
    return w;
}

bool TestProgram::startAndWaitForHome()
{
    // The window is fetched before it is shown so that the spy can be attached first; a spy
    // records nothing from before its creation.
    frmBrowser &w = window();
    // The first activation loads the home page; a test waits for its end before
    // it loads its own.
    QSignalSpy home(w.pages().current(), &BrowserControl::loadFinished);
    start();
    return QTest::qWaitForWindowExposed(&w) && home.wait(30000);
}

bool TestProgram::load(WebEngineBrowser *browser, const QString &address)
{
    QWebEngineView *view = browser->view();
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    browser->navigate(address);
    // An end of load that finds the view at another address belongs to another load, so the wait
    // goes on. A redirected address never matches and ends in false.
    while (finished.wait(30000)) {
        if (view->url() == QUrl(address))
            return finished.last().first().toBool();
    }
    return false;
}

FakeBrowser *TestProgram::fakeOf(const frmBrowser &window)
{
    return qobject_cast<FakeBrowser *>(window.pages().current());
}

WebEngineBrowser *TestProgram::engineOf(const frmBrowser &window)
{
    return qobject_cast<WebEngineBrowser *>(window.pages().current());
}

frmBrowser *TestProgram::waitForWindows(int count)
{
    if (!QTest::qWaitFor([&] { return program->windows().size() >= count; }, 30000))
        return nullptr;
    // For count 2 this is the window at index 1, even if a third has opened by then.
    return program->windows().value(count - 1);
}
