#include "support/testprogram.h"

#include "browser/engine/browsercontrol.h"
#include "browser/engine/engineprofile.h"
#include "browser/frmbrowser.h"
#include "browser/engine/webenginebrowser.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

TestProgram::TestProgram(Kind kind, const QString &storeFile)
    : m_storeFile(storeFile.isEmpty() ? dir.filePath(QStringLiteral("Turnbuckle.conf")) : storeFile)
{
    store = std::make_unique<SettingsStore>(m_storeFile);
    if (kind == WithEngine) {
        m_profile = std::make_unique<EngineProfile>();
        m_profile->prepareFirstPage(dialogs);
    }
    Seams seams;
    seams.store = store.get();
    seams.dialogs = &dialogs;
    seams.sound = &sound;
    seams.quit = [this] { ++quits; };
    seams.makeBrowser = [this](QWidget *parent) -> BrowserControl * {
        if (onBrowserCreated)
            onBrowserCreated();
        // The first control made is the main window's; tests may build more windows.
        if (m_profile) {
            auto *engine = new WebEngineBrowser(m_profile->takePage(dialogs), dialogs, parent, &m_profile->contentBlocking());
            if (!m_engine)
                m_engine = engine;
            return engine;
        }
        auto *fake = new FakeBrowser(parent);
        if (!m_fake)
            m_fake = fake;
        return fake;
    };
    program = std::make_unique<Program>(seams);
}

TestProgram::~TestProgram()
{
    // Windows, views and pages first; the engine profile after them.
    program.reset();
    m_profile.reset();
}

frmBrowser &TestProgram::window()
{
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
    QSignalSpy home(w.WebBrowser1, &BrowserControl::DownloadComplete);
    start();
    return QTest::qWaitForWindowExposed(&w) && home.wait(30000);
}

bool TestProgram::load(const QString &address)
{
    QWebEngineView *view = m_engine->view();
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    m_engine->Navigate(address);
    while (finished.wait(30000)) {
        if (view->url() == QUrl(address))
            return finished.last().first().toBool();
    }
    return false;
}
