// The composition root: windows exist once and are reached through here.
#include "app/program.h"

#include "about/frmabout.h"
#include "app/frmsplash.h"
#include "browser/frmbrowser.h"

Program::Program(Seams seams) : m_seams(std::move(seams)) {}

Program::~Program()
{
    // Views and pages go before the engine profile that the caller releases next.
    delete m_about.data();
    delete m_browser.data();
}

void Program::start()
{
    frmSplash splash;
    splash.Form_Load(*this);
}

frmBrowser &Program::browserWindow()
{
    if (!m_browser) {
        m_browser = new frmBrowser(*this);
        m_browser->Form_Load();
    }
    return *m_browser;
}

frmAbout &Program::aboutWindow()
{
    if (!m_about) {
        m_about = new frmAbout(*this);
        m_about->Form_Load();
    }
    return *m_about;
}

void Program::unloadAbout()
{
    if (m_about) {
        m_about->hide();
        m_about->deleteLater();
        m_about = nullptr;
    }
}

void Program::end()
{
    unloadAbout();
    if (m_seams.quit)
        m_seams.quit();
}
