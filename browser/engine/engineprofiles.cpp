// The engine profiles: each configured before any of its pages exists.
#include "browser/engine/engineprofiles.h"

#include "browser/engine/bookmarkspages.h"
#include "browser/engine/browserpage.h"
#include "browser/engine/contentblocking.h"
#include "browser/engine/downloadlog.h"
#include "browser/engine/handouts.h"
#include "browser/engine/enginepermissions.h"
#include "browser/engine/historypages.h"
#include "browser/engine/makersite.h"
#include "browser/engine/pagedarkening.h"
#include "browser/engine/runningdownloads.h"
#include "browser/engine/spellchecking.h"
#include "browser/engine/visitrecording.h"
#include "browser/engine/webenginebrowser.h"
#include "reading/sitezoom.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QWebEngineProfile>
#include <QWidget>

namespace {
constexpr int kJarSettleMs = 300;
}

EngineProfiles::EngineProfiles() : EngineProfiles(Needs{}) {}

EngineProfiles::EngineProfiles(const Needs &needs)
    : m_blocking(std::make_unique<ContentBlocking>(blocking::Blocker::defaultConfig())),
      m_handOuts(std::make_unique<HandOuts>()),
      m_history(needs.history),
      m_downloadLog(m_history ? std::make_unique<DownloadLog>(*m_history) : nullptr),
      m_historyPages(m_history ? std::make_unique<HistoryPages>(*m_history, *m_downloadLog, needs.sessions) : nullptr),
      m_bookmarksPages(needs.bookmarks.store && needs.bookmarks.dialogs
                           ? std::make_unique<BookmarksPages>(*needs.bookmarks.store, *needs.bookmarks.dialogs)
                           : nullptr),
      m_siteZoom(needs.siteZoom),
      m_darkening(std::make_unique<PageDarkening>(needs.startScheme)),
      m_running(std::make_unique<RunningDownloads>()),
      // The default profile is off-the-record in Qt 6: a named one keeps logins.
      m_profile(makeProfile(QStringLiteral("Turnbuckle")))
{
    connect(m_handOuts.get(), &HandOuts::rememberedChanged, this, &ProfileDuties::handOutsRemembered);
}

EngineProfiles::~EngineProfiles()
{
    // Never taken by a window, the prepared control's view is nobody's child.
    if (m_firstBrowser)
        delete m_firstBrowser->widget();
    m_firstBrowser.reset();
    m_private.reset();
    m_profile.reset();
    // A released profile closes its cookie jar on the engine's own threads, and the
    // jar's last changes reach the disk only then: a process that ends at once loses
    // them now and again. Nothing tells when those threads are done, so the event
    // loop runs on a little.
    QEventLoop settle;
    QTimer::singleShot(kJarSettleMs, &settle, &QEventLoop::quit);
    settle.exec();
}

std::unique_ptr<QWebEngineProfile> EngineProfiles::makeProfile(const QString &storageName)
{
    auto profile = storageName.isEmpty() ? std::make_unique<QWebEngineProfile>()
                                         : std::make_unique<QWebEngineProfile>(storageName);
    if (!profile->isOffTheRecord()) {
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    }
    // Downloads, site permissions and certificate errors are answered by each page
    // (BrowserPage, WebEngineBrowser), whichever profile it is on; what the user
    // grants lasts the run.
    enginepermissions::keepForTheRunOnly(profile.get());
    m_blocking->installOn(profile.get());
    m_darkening->applyTo(profile.get());
    spellchecking::setUp(profile.get());
    if (m_spellingLanguages)
        spellchecking::checkIn(profile.get(), *m_spellingLanguages);
    makersite::installMakerPages(profile.get(), {{QStringLiteral("/turnbuckle/rules.htm"), [this] {
        return m_blocking->rulesReport();
    }}}, {m_historyPages.get(), m_bookmarksPages.get()});
    return profile;
}

void EngineProfiles::allowAdsOn(const QStringList &sites)
{
    m_blocking->setAllowedSites(sites);
}

void EngineProfiles::checkSpellingIn(const QStringList &languages)
{
    m_spellingLanguages = languages;
    for (QWebEngineProfile *profile : {m_profile.get(), m_private.get()}) {
        if (profile)
            spellchecking::checkIn(profile, languages);
    }
}

QString EngineProfiles::clearData(bool offTheRecord, const ClearChoice &what)
{
    QWebEngineProfile *profile = offTheRecord ? m_private.get() : m_profile.get();
    if (profile && what.cookies)
        profile->cookieStore()->deleteAllCookies();
    if (profile && what.cache)
        profile->clearHttpCache();
    if (profile && what.history) {
        // The links pages show as visited, and Back and Forward of every page.
        profile->clearAllVisitedLinks();
        for (const QPointer<WebEngineBrowser> &browser : std::as_const(m_browsers)) {
            if (browser && browser->view()->page()->profile() == profile)
                browser->view()->history()->clear();
        }
    }
    QStringList cleared;
    for (const ClearKind &kind : kClearKinds) {
        if (what.*kind.chosen)
            cleared << QLatin1String(kind.cleared);
    }
    return cleared.isEmpty() ? QString() : QStringLiteral("Cleared ") + cleared.join(QLatin1String(", "));
}

void EngineProfiles::darkenPages(bool darken)
{
    m_darkening->setDarken(darken);
}

void EngineProfiles::rememberHandOuts(const QStringList &choices)
{
    m_handOuts->setRemembered(choices);
}

void EngineProfiles::follow(WebEngineBrowser *browser)
{
    m_browsers.removeIf([](const QPointer<WebEngineBrowser> &gone) { return gone.isNull(); });
    m_browsers << browser;
    connect(browser, &WebEngineBrowser::adsAllowedChanged, this, &ProfileDuties::adsAllowedChosen);
    connect(browser, &WebEngineBrowser::spellingLanguagesChanged, this, &ProfileDuties::spellingChosen);
}

int EngineProfiles::downloadsInProgress() const
{
    return m_running->count();
}

void EngineProfiles::prepareFirstBrowser(Dialogs &dialogs, const sessions::SavedPage &page)
{
    m_firstBrowser.reset(makeBrowser(dialogs, nullptr, false));
    // Without a history: a start's home page or given address, or a saved page whose
    // history was not kept.
    if (page.engineHistory.isEmpty())
        m_firstBrowser->navigateAhead(page.address);
    else
        m_firstBrowser->restoreAhead(page);
    // The first request of the session waits until the cookie jar is read from disk.
    m_profile->cookieStore()->loadAllCookies();
}

BrowserPage *EngineProfiles::takePage(Dialogs &dialogs)
{
    return new BrowserPage(m_profile.get(), dialogs, nullptr);
}

BrowserPage *EngineProfiles::takePrivatePage(Dialogs &dialogs)
{
    if (!m_private) {
        m_private = makeProfile(QString());
        if (m_siteZoom)
            m_privateZoom = std::make_unique<reading::SiteZoom>(*m_siteZoom);
        m_privateHandOuts = std::make_unique<HandOuts>();
        m_privateHandOuts->setRemembered(m_handOuts->remembered());
    }
    auto *page = new BrowserPage(m_private.get(), dialogs, nullptr);
    ++m_privatePages;
    connect(page, &QObject::destroyed, this, &EngineProfiles::privatePageGone);
    return page;
}

void EngineProfiles::privatePageGone()
{
    if (--m_privatePages > 0)
        return;
    // Not from inside the page's destruction; a private window opened meanwhile keeps it.
    QTimer::singleShot(0, this, [this] {
        if (m_privatePages == 0) {
            m_private.reset();
            m_privateZoom.reset();
            m_privateHandOuts.reset();
        }
    });
}

WebEngineBrowser *EngineProfiles::makeBrowser(Dialogs &dialogs, QWidget *parent, bool offTheRecord)
{
    if (m_firstBrowser && !offTheRecord) {
        WebEngineBrowser *prepared = m_firstBrowser.release();
        prepared->setParent(parent);
        prepared->widget()->setParent(parent);
        return prepared;
    }
    BrowserPage *page = offTheRecord ? takePrivatePage(dialogs) : takePage(dialogs);
    auto *browser = new WebEngineBrowser(page, dialogs, parent, m_blocking.get(),
                                         offTheRecord ? m_privateHandOuts.get() : m_handOuts.get());
    follow(browser);
    if (reading::SiteZoom *zoom = offTheRecord ? m_privateZoom.get() : m_siteZoom)
        browser->keepZoomIn(*zoom);
    browser->countDownloadsIn(*m_running);
    // What a private window visits and downloads is kept nowhere.
    if (m_history && !offTheRecord) {
        visitrecording::follow(page, *m_history);
        browser->logDownloadsIn(*m_downloadLog);
    }
    return browser;
}
