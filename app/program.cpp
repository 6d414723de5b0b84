#include "app/program.h"

#include "about/frmabout.h"
#include "app/frmsplash.h"
#include "browser/engine/browsercontrol.h"
#include "browser/frmbrowser.h"

Program::Program(Seams services) : m_seams(std::move(services)), m_quit(std::move(m_seams.quit))
{
    m_seams.navigateMain = [this](const QString &address) { browserWindow().WebBrowser1->Navigate(address); };
    m_seams.openAbout = [this] { openAbout(); };
    m_seams.closeAbout = [this] { unloadAbout(); };
    m_seams.quit = [this] { end(); };
}

Program::~Program()
{
    // Views and pages go before the engine profile that the caller releases next.
    delete m_about.data();
    delete m_browser.data();
}

void Program::start(const QString &firstAddress)
{
    m_firstAddress = firstAddress;
    frmSplash splash;
    splash.Form_Load(*this);
}

frmBrowser &Program::browserWindow()
{
    if (!m_browser) {
        m_browser = new frmBrowser(m_seams);
        m_browser->Form_Load();
        m_browser->setFirstAddress(m_firstAddress);
    }
    return *m_browser;
}

frmAbout &Program::aboutWindow()
{
    if (!m_about) {
        m_about = new frmAbout(m_seams);
        m_about->Form_Load();
    }
    return *m_about;
}

void Program::openAbout()
{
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

void Program::end()
{
    unloadAbout();
    if (m_quit)
        m_quit();
}
