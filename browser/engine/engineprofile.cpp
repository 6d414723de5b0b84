// The engine profile: one per process, configured before any page exists.
#include "browser/engine/engineprofile.h"

#include "browser/engine/browserpage.h"
#include "browser/engine/contentblocking.h"
#include "browser/engine/makersite.h"

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

EngineProfile::EngineProfile()
    // The default profile is off-the-record in Qt 6: a named one keeps logins.
    : m_profile(std::make_unique<QWebEngineProfile>(QStringLiteral("Turnbuckle")))
{
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    m_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    m_blocking = new ContentBlocking(m_profile.get(), blocking::Blocker::defaultConfig());
    makersite::installMakerPages(m_profile.get(), {{QStringLiteral("/turnbuckle/rules.htm"), [this] {
        return m_blocking->rulesReport();
    }}});
}

EngineProfile::~EngineProfile() = default;

void EngineProfile::prepareFirstPage(Dialogs &dialogs)
{
    m_firstPage = std::make_unique<BrowserPage>(m_profile.get(), dialogs, nullptr);
    m_firstPage->startRenderer();
    // The first request of the session waits until the cookie jar is read from disk.
    m_profile->cookieStore()->loadAllCookies();
}

BrowserPage *EngineProfile::takePage(Dialogs &dialogs)
{
    if (m_firstPage)
        return m_firstPage.release();
    return new BrowserPage(m_profile.get(), dialogs, nullptr);
}
