#include "support/testprogram.h"

#include "browser/engine/browsercontrol.h"
#include "browser/engine/engineprofiles.h"
#include "browser/engine/engineversions.h"
#include "browser/frmbrowser.h"
#include "browser/engine/webenginebrowser.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

TestProgram::TestProgram(Kind kind, const QString &storeFile, const std::optional<engineage::Report> &engine)
    : m_storeFile(storeFile.isEmpty() ? dir.filePath(QStringLiteral("Turnbuckle.conf")) : storeFile)
{
    store = std::make_unique<SettingsStore>(m_storeFile);
    history = std::make_unique<history::HistoryStore>(dir.filePath(QStringLiteral("history.sqlite")));
    if (kind == WithEngine) {
        m_profiles = std::make_unique<EngineProfiles>(history.get());
    }
    Seams services;
    services.store = store.get();
    services.dialogs = &dialogs;
    services.sound = &sound;
    services.history = history.get();
    services.engine = engine.value_or(engineage::Report{engineversions::running(), {}});
    services.quit = [this] { ++quits; };
    program = std::make_unique<Program>(services, [this](QWidget *parent, bool offTheRecord) -> BrowserControl * {
        if (onBrowserCreated)
            onBrowserCreated();
        if (m_profiles) {
            WebEngineBrowser *engine = m_profiles->makeBrowser(dialogs, parent, offTheRecord);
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
    w.show();
    w.Form_Activate();
    return w;
}

bool TestProgram::startAndWaitForHome()
{
    frmBrowser &w = window();
    // The first activation loads the home page; a test waits for its end before
    // it loads its own.
    QSignalSpy home(w.WebBrowser1, &BrowserControl::loadFinished);
    start();
    // Told at once when the page was in before the window asked for it.
    return QTest::qWaitForWindowExposed(&w) && (!home.isEmpty() || home.wait(30000));
}

bool TestProgram::load(WebEngineBrowser *browser, const QString &address)
{
    QWebEngineView *view = browser->view();
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    browser->navigate(address);
    while (finished.wait(30000)) {
        if (view->url() == QUrl(address))
            return finished.last().first().toBool();
    }
    return false;
}

FakeBrowser *TestProgram::fakeOf(const frmBrowser &window)
{
    return qobject_cast<FakeBrowser *>(window.WebBrowser1);
}

WebEngineBrowser *TestProgram::engineOf(const frmBrowser &window)
{
    return qobject_cast<WebEngineBrowser *>(window.WebBrowser1);
}

frmBrowser *TestProgram::waitForWindows(int count)
{
    if (!QTest::qWaitFor([&] { return program->windows().size() >= count; }, 30000))
        return nullptr;
    return program->windows().value(count - 1);
}
