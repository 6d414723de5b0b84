// The engine profiles: each configured before any of its pages exists.
#include "browser/engine/engineprofiles.h"

#include "browser/engine/browserpage.h"
#include "browser/engine/contentblocking.h"
#include "browser/engine/downloadlog.h"
#include "browser/engine/enginepermissions.h"
#include "browser/engine/historypages.h"
#include "browser/engine/makersite.h"
#include "browser/engine/spellchecking.h"
#include "browser/engine/visitrecording.h"
#include "browser/engine/webenginebrowser.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWidget>

namespace {
constexpr int kJarSettleMs = 300;
}

EngineProfiles::EngineProfiles(history::HistoryStore *history)
    : m_blocking(std::make_unique<ContentBlocking>(blocking::Blocker::defaultConfig())),
      m_history(history),
      m_downloadLog(history ? std::make_unique<DownloadLog>(*history) : nullptr),
      m_historyPages(history ? std::make_unique<HistoryPages>(*history, *m_downloadLog) : nullptr),
      // The default profile is off-the-record in Qt 6: a named one keeps logins.
      m_profile(makeProfile(QStringLiteral("Turnbuckle")))
{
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
    spellchecking::setUp(profile.get());
    makersite::installMakerPages(profile.get(), {{QStringLiteral("/turnbuckle/rules.htm"), [this] {
        return m_blocking->rulesReport();
    }}}, m_historyPages.get());
    return profile;
}

void EngineProfiles::prepareFirstBrowser(Dialogs &dialogs, const QString &address)
{
    m_firstBrowser.reset(makeBrowser(dialogs, nullptr, false));
    m_firstBrowser->navigateAhead(address);
    // The first request of the session waits until the cookie jar is read from disk.
    m_profile->cookieStore()->loadAllCookies();
}

BrowserPage *EngineProfiles::takePage(Dialogs &dialogs)
{
    return new BrowserPage(m_profile.get(), dialogs, nullptr);
}

BrowserPage *EngineProfiles::takePrivatePage(Dialogs &dialogs)
{
    if (!m_private)
        m_private = makeProfile(QString());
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
        if (m_privatePages == 0)
            m_private.reset();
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
    auto *browser = new WebEngineBrowser(page, dialogs, parent, m_blocking.get());
    // What a private window visits and downloads is kept nowhere.
    if (m_history && !offTheRecord) {
        visitrecording::follow(page, *m_history);
        browser->logDownloadsIn(*m_downloadLog);
    }
    return browser;
}
