// The browser control over Qt WebEngine: the engine's signals mapped onto the
// notifications the main window follows.
#include "browser/engine/webenginebrowser.h"

#include "blocking/publicsuffix.h"
#include "browser/devtools/devtoolswindow.h"
#include "browser/engine/browserpage.h"
#include "browser/engine/certificatepage.h"
#include "browser/engine/contentblocking.h"
#include "browser/engine/downloads.h"
#include "browser/engine/handouts.h"
#include "browser/engine/noticepage.h"
#include "browser/engine/otherschemes.h"
#include "browser/engine/pagerequests.h"
#include "browser/engine/printing.h"
#include "browser/engine/runningdownloads.h"
#include "browser/engine/spellingmenu.h"
#include "browser/engine/useractivation.h"
#include "browser/seams/dialogs.h"
#include "reading/site.h"
#include "reading/sitezoom.h"
#include "reading/zoomsteps.h"

#include <QAction>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <utility>

namespace {
constexpr char kNotAnAddress[] = "The web engine cannot read it as an address.";
constexpr char kPostedAgain[] =
    "This page is the answer to a form. Loading it again sends the form again, and "
    "repeats whatever it did, such as an order or a post. Send it again?";

QString crashPage()
{
    return noticepage::page(QStringLiteral("Page stopped"), QStringLiteral("This page stopped working."),
                            QStringLiteral("The part of Turnbuckle that showed it ended unexpectedly. "
                                           "Press Refresh to load the page again."));
}

// Pages of no list, before the content blocker hands over its own.
const blocking::PublicSuffix &noSuffixes()
{
    static const blocking::PublicSuffix none;
    return none;
}
} // namespace

WebEngineBrowser::WebEngineBrowser(BrowserPage *page, Dialogs &dialogs, QWidget *parent, ContentBlocking *blocking,
                                   HandOuts *handOuts)
    : BrowserControl(parent), m_view(new PageView(parent)), m_dialogs(dialogs), m_blocking(blocking),
      m_handOuts(handOuts ? handOuts : new HandOuts(this))
{
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    // The page is parented to the view, so it goes before the profile does.
    page->setParent(m_view);
    m_view->setPage(page);
    m_activation = new UserActivation(m_view);
    m_downloads = new Downloads(page->profile(), page, dialogs, *m_activation, this);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = pageMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_view->mapToGlobal(at));
    });
    if (m_blocking) {
        m_pageBlocking = m_blocking->forPage(page);
        connect(m_pageBlocking, &PageBlocking::malwareStopped, this, [this](const QUrl &address, const QString &list) {
            // Not from inside the engine's request.
            QTimer::singleShot(0, this, [this, address, list] {
                m_view->setHtml(ContentBlocking::warningPage(address, list));
            });
        });
    }
    m_requests = new PageRequests(page, m_pageBlocking);
    connect(m_downloads, &Downloads::status, this,
            [this](const QString &text) { tell([this, text] { emit statusText(text); }); });
    m_printing = new Printing(m_view, this);
    connect(m_printing, &Printing::status, this, &BrowserControl::statusText);
    connect(m_printing, &Printing::finished, this, [this](bool ok) {
        m_printer.reset();
        emit printFinished(ok);
    });

    connect(page, &BrowserPage::handedOut, this, &WebEngineBrowser::reportHandedOut);
    connect(page, &BrowserPage::handOutClicked, this, [this](const QUrl &url) {
        m_handOuts->offer(m_view, m_dialogs, m_view->url().host(), url,
                          [this, url](bool opened) { reportHandedOut(url, opened); });
    });
    connect(page, &BrowserPage::certificateRefused, this, [this](const QUrl &url, QWebEngineCertificateError::Type problem) {
        m_refusedCertificate = url;
        m_refusedProblem = problem;
    });
    connect(page, &BrowserPage::openRequested, this,
            [this](const QUrl &url, Opening how) { emit openRequested(url.toString(), how); });
    connect(page, &QWebEnginePage::loadingChanged, this, &WebEngineBrowser::followLoad);
    connect(page, &QWebEnginePage::loadProgress, this,
            [this](int percent) { tell([this, percent] { emit loadProgress(percent); }); });
    connect(page, &QWebEnginePage::linkHovered, this, &BrowserControl::linkHovered);
    connect(page, &QWebEnginePage::titleChanged, this, [this] { tell([this] { emit titleChanged(); }); });
    connect(page, &QWebEnginePage::iconChanged, this, [this] { tell([this] { emit iconChanged(); }); });
    connect(page, &QWebEnginePage::recentlyAudibleChanged, this, &BrowserControl::audibleChanged);
    connect(page, &QWebEnginePage::audioMutedChanged, this, &BrowserControl::audibleChanged);
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        // Any real address ends a notice of the program's own; the notice is a data page.
        if (url.scheme() != QLatin1String("data"))
            m_standingInFor.clear();
        followSecurity();
        if (!url.isEmpty())
            m_opening.clear();
        showSiteZoom();
        tell([this] { emit navigationStateChanged(AddressChanged, true); });
    });
    // Not from inside the engine's own call: the answer may close the window.
    connect(page, &QWebEnginePage::windowCloseRequested, this,
            [this] { QTimer::singleShot(0, this, [this] { answerClose(true); }); });
    connect(page, &BrowserPage::closeRefused, this,
            [this] { QTimer::singleShot(0, this, [this] { answerClose(false); }); });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    showCrash();
            });
    connect(page, &QWebEnginePage::fullScreenRequested, this,
            [this](QWebEngineFullScreenRequest request) { takeFullScreen(request); });
    followHistoryAction(QWebEnginePage::Back, BackAvailability);
    followHistoryAction(QWebEnginePage::Forward, ForwardAvailability);
}

WebEngineBrowser::~WebEngineBrowser() = default;

void WebEngineBrowser::logDownloadsIn(DownloadLog &log)
{
    m_downloads->logIn(log);
}

void WebEngineBrowser::countDownloadsIn(RunningDownloads &running)
{
    m_running = &running;
    m_downloads->countIn(running);
}

void WebEngineBrowser::followLoad(const QWebEngineLoadingInfo &info)
{
    switch (m_httpsFirst.judge(info)) {
    case HttpsFirst::Verdict::Swallow:
        return;
    case HttpsFirst::Verdict::FallBack: {
        const QUrl http = m_httpsFirst.httpAddress();
        const QString text = QStringLiteral("%1 does not answer over https: opened over http, unencrypted")
                                 .arg(http.host());
        tell([this, text] { emit statusText(text); });
        m_view->load(http);
        return;
    }
    case HttpsFirst::Verdict::PassOn:
        break;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        tell([this] {
            m_loading = true;
            emit loadStarted();
        });
        return;
    }
    const bool stopped = info.status() == QWebEngineLoadingInfo::LoadStoppedStatus && m_stopAsked;
    m_stopAsked = false;
    // The engine's own page for a refused certificate would blame the network.
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && !m_refusedCertificate.isEmpty()
        && info.url() == m_refusedCertificate) {
        const QUrl refused = std::exchange(m_refusedCertificate, QUrl());
        QTimer::singleShot(0, this, [this, refused, problem = m_refusedProblem] {
            showNotice(certificatepage::html(refused, problem), refused.toString(), true, Security::CertificateRefused);
        });
    }
    followSecurity();
    tell([this, stopped] {
        m_loading = false;
        emit loadFinished(stopped ? LoadEnd::Stopped : LoadEnd::Ended);
    });
}

void WebEngineBrowser::followHistoryAction(int action, Command command)
{
    QAction *a = m_view->page()->action(static_cast<QWebEnginePage::WebAction>(action));
    // QAction::changed fires for any property; only a change of availability counts.
    connect(a, &QAction::changed, this, [this, a, command, enabled = a->isEnabled()]() mutable {
        if (a->isEnabled() == enabled)
            return;
        enabled = a->isEnabled();
        tell([this, command, enabled] { emit navigationStateChanged(command, enabled); });
    });
}

void WebEngineBrowser::showCrash()
{
    const QString lost = address();
    // Not from inside the engine's own notice of the ended process.
    QTimer::singleShot(0, this, [this, lost, shown = m_security] { showNotice(crashPage(), lost, true, shown); });
}

void WebEngineBrowser::showNotice(const QString &html, const QString &address, bool reopens, Security security)
{
    leaveCurrentLoad();
    m_view->setHtml(html);
    m_standingInFor = address;
    m_noticeReopens = reopens;
    m_noticeSecurity = security;
    followSecurity();
}

void WebEngineBrowser::followSecurity()
{
    Security now = Security::None;
    const QString scheme = m_view->url().scheme();
    if (!m_standingInFor.isEmpty())
        now = m_noticeSecurity;
    else if (scheme == QLatin1String("https"))
        // A certificate that did not check out was refused, page and all.
        now = Security::Secure;
    else if (scheme == QLatin1String("http"))
        // Every plain page: what it sends and shows can be read and changed on the way.
        now = Security::NotSecure;
    if (now == m_security)
        return;
    m_security = now;
    tell([this, now] { emit securityChanged(now); });
}

void WebEngineBrowser::takeFullScreen(QWebEngineFullScreenRequest &request)
{
    // A page takes the screen once per act of the user's, so one that asks again
    // as soon as the user has left it does not get it back.
    if (request.toggleOn() && !m_activation->consume()) {
        request.reject();
        return;
    }
    request.accept();
    emit fullScreenRequested(request.toggleOn());
}

void WebEngineBrowser::showCannotOpen(const QString &typed, const QString &why)
{
    // Both come from outside: what was typed, and words that may quote it.
    showNotice(noticepage::page(QStringLiteral("Cannot open"),
                                QStringLiteral("Turnbuckle cannot open \u201c%1\u201d").arg(typed.toHtmlEscaped()),
                                why.toHtmlEscaped()),
               typed, false, Security::None);
}

QWidget *WebEngineBrowser::widget()
{
    return m_view;
}

QMenu *WebEngineBrowser::pageMenu()
{
    // The engine's entries exist only for a menu the user asked for on the page.
    QMenu *menu = m_view->lastContextMenuRequest() ? m_view->createStandardContextMenu() : new QMenu(m_view);
    addLinkEntries(menu);
    spellingmenu::addTo(menu, m_view, [this](const QStringList &languages) { emit spellingLanguagesChanged(languages); });
    addAdEntries(menu);
    emit menuOpening(menu);
    return menu;
}

void WebEngineBrowser::addAdEntries(QMenu *menu)
{
    const QString site = m_view->url().host();
    if (!m_blocking || site.isEmpty())
        return;
    menu->addSeparator();
    const bool allowed = m_blocking->adsAllowedOn(site);
    QAction *choice = menu->addAction((allowed ? QStringLiteral("Block ads on %1") : QStringLiteral("Allow ads on %1"))
                                          .arg(site));
    choice->setObjectName(QStringLiteral("adsOnSite"));
    connect(choice, &QAction::triggered, this, [this, site, allowed] {
        m_blocking->setAdsAllowed(site, !allowed);
        emit adsAllowedChanged(m_blocking->allowedSites());
    });
    const int blocked = m_pageBlocking->blockedOnPage();
    QAction *count = menu->addAction(blocked == 1 ? QStringLiteral("1 request blocked on this page")
                                                  : QStringLiteral("%1 requests blocked on this page").arg(blocked));
    count->setObjectName(QStringLiteral("blockedOnPage"));
    count->setEnabled(false);
}

void WebEngineBrowser::addLinkEntries(QMenu *menu)
{
    const QWebEngineContextMenuRequest *request = m_view->lastContextMenuRequest();
    const QUrl link = request ? request->linkUrl() : QUrl();
    if (!link.isValid())
        return;
    // The engine's own entries, named as the program's menus name them; a private
    // window's page opens its links in private windows anyway.
    struct LinkEntry
    {
        QWebEnginePage::WebAction action;
        const char *caption;
    };
    static constexpr LinkEntry kEntries[] = {
        {QWebEnginePage::OpenLinkInNewTab, "Open Link in New Tab"},
        {QWebEnginePage::OpenLinkInNewWindow, "Open Link in New Window"},
    };
    QAction *last = nullptr;
    for (const LinkEntry &entry : kEntries) {
        last = m_view->pageAction(entry.action);
        last->setText(QLatin1String(entry.caption));
    }
    auto *privately = new QAction(QStringLiteral("Open Link in New Private Window"), menu);
    privately->setObjectName(QStringLiteral("openLinkInPrivateWindow"));
    connect(privately, &QAction::triggered, this, [this, link] { emit openRequested(link.toString(), Opening::PrivateWindow); });
    const QList<QAction *> entries = menu->actions();
    const qsizetype after = entries.indexOf(last);
    menu->insertAction(after >= 0 && after + 1 < entries.size() ? entries.at(after + 1) : nullptr, privately);
}

void WebEngineBrowser::navigateAhead(const QString &address)
{
    m_ahead = address;
    m_opening = address;
    // Shown before it has a window, the page loads as a page on screen does; the
    // view takes its visibility over once it is shown itself.
    m_view->page()->setVisible(true);
    open(address);
}

void WebEngineBrowser::tell(std::function<void()> notice)
{
    if (m_ahead)
        m_held.push_back(std::move(notice));
    else
        notice();
}

void WebEngineBrowser::tellHeld()
{
    m_ahead.reset();
    m_aheadIsRestored = false;
    for (const std::function<void()> &notice : std::exchange(m_held, {}))
        notice();
}

void WebEngineBrowser::navigate(const QString &address)
{
    if (m_ahead) {
        const bool alreadyOpen = *m_ahead == address && !m_aheadIsRestored;
        tellHeld();
        if (alreadyOpen)
            return;
    }
    // A restored page loads first, so that Back leads to it.
    loadRestoredPage();
    open(address);
}

void WebEngineBrowser::navigateHttpsFirst(const QString &address)
{
    navigate(address);
    const QUrl url(address);
    if (url.scheme() == QLatin1String("https"))
        m_httpsFirst.attempt(url);
}

void WebEngineBrowser::leaveCurrentLoad()
{
    m_httpsFirst.forget();
    m_stopAsked = false;
}

void WebEngineBrowser::open(const QString &address)
{
    m_activation->noteSent();
    leaveCurrentLoad();
    // Of a full address that does not parse, fromUserInput makes an http address
    // whose host is the scheme's name.
    const bool full = address.contains(QLatin1String("://"));
    const QUrl url = full ? QUrl(address) : QUrl::fromUserInput(address);
    if (!url.isValid()) {
        showCannotOpen(address, QString::fromLatin1(kNotAnAddress));
        return;
    }
    // The engine refuses a typed one, having no gesture to see: do what a click does.
    if (otherschemes::forTheDesktop(url)) {
        const bool opened = otherschemes::handOut(url);
        reportHandedOut(url, opened);
        if (!opened)
            showCannotOpen(address, QStringLiteral("No program on this computer opens %1: addresses.").arg(url.scheme()));
        return;
    }
    m_view->load(url);
}

void WebEngineBrowser::reportHandedOut(const QUrl &url, bool opened)
{
    const QString text = opened ? QStringLiteral("Opened %1 in another program").arg(url.toDisplayString())
                                : QStringLiteral("No program on this computer opens %1: addresses").arg(url.scheme());
    tell([this, text] { emit statusText(text); });
}

bool WebEngineBrowser::goBack()
{
    if (!m_view->history()->canGoBack())
        return false;
    leaveCurrentLoad();
    m_view->back();
    return true;
}

bool WebEngineBrowser::goForward()
{
    if (!m_view->history()->canGoForward())
        return false;
    leaveCurrentLoad();
    m_view->forward();
    return true;
}

void WebEngineBrowser::stop()
{
    // A download is not the page's load: it runs on until the downloads page cancels it.
    m_stopAsked = m_view->page()->isLoading();
    m_view->stop();
}

bool WebEngineBrowser::mayLoadAgain()
{
    if (!m_requests->postedTo(m_view->url()))
        return true;
    return m_dialogs.question(m_view->window(), QString::fromLatin1(kPostedAgain), QStringLiteral("Turnbuckle"));
}

bool WebEngineBrowser::reopenedNotice()
{
    // After a crash the view holds the notice, not the page: open the page again.
    if (m_standingInFor.isEmpty() || !m_noticeReopens)
        return false;
    open(m_standingInFor);
    return true;
}

void WebEngineBrowser::reload()
{
    if (loadRestoredPage())
        return;
    if (reopenedNotice() || !mayLoadAgain())
        return;
    leaveCurrentLoad();
    m_view->reload();
}

void WebEngineBrowser::reloadPastCache()
{
    if (reopenedNotice() || !mayLoadAgain())
        return;
    leaveCurrentLoad();
    m_view->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
}

QString WebEngineBrowser::address() const
{
    if (m_restored)
        return m_restored->address;
    if (!m_standingInFor.isEmpty())
        return m_standingInFor;
    // A restored history, or a page opened ahead, is named only once the engine has begun to load it.
    return m_view->url().isEmpty() ? m_opening : m_view->url().toString();
}

QString WebEngineBrowser::title() const
{
    return m_restored ? m_restored->title : m_view->title();
}

void WebEngineBrowser::keepZoomIn(reading::SiteZoom &zoom)
{
    m_siteZoom = &zoom;
    // Another window changed the zoom of the site on screen.
    connect(&zoom, &reading::SiteZoom::changed, this, [this](const QString &site) {
        if (site == m_zoomedSite)
            showZoom(m_siteZoom->zoomFor(site));
    });
    showSiteZoom();
}

QString WebEngineBrowser::siteOnScreen() const
{
    const QUrl url = m_view->url();
    if (url.host().isEmpty())
        return QString();
    return reading::siteOf(url, m_blocking ? *m_blocking->publicSuffixes() : noSuffixes());
}

void WebEngineBrowser::showSiteZoom()
{
    // Within a site (a link to a part of the page, too), or between pages of none,
    // the zoom stays as the user left it.
    const QString site = siteOnScreen();
    if (!m_siteZoom || site == m_zoomedSite)
        return;
    m_zoomedSite = site;
    showZoom(m_siteZoom->zoomFor(site));
}

void WebEngineBrowser::showZoom(double factor)
{
    // The engine keeps a zoom as a level, so the factor it gives back is rounded.
    if (qFuzzyCompare(factor, m_view->zoomFactor()))
        return;
    m_view->setZoomFactor(factor);
    tell([this, factor] { emit zoomChanged(factor); });
}

void WebEngineBrowser::zoom(int step)
{
    const double factor = reading::steppedZoom(m_view->zoomFactor(), step);
    showZoom(factor);
    if (!m_siteZoom || m_zoomedSite.isEmpty())
        return;
    if (step == 0)
        m_siteZoom->forget(m_zoomedSite);
    else
        m_siteZoom->keep(m_zoomedSite, factor);
}

double WebEngineBrowser::zoomFactor() const
{
    return m_view->zoomFactor();
}

QIcon WebEngineBrowser::icon() const
{
    return m_view->icon();
}

bool WebEngineBrowser::isAudible() const
{
    return m_view->page()->recentlyAudible();
}

bool WebEngineBrowser::isMuted() const
{
    return m_view->page()->isAudioMuted();
}

void WebEngineBrowser::setMuted(bool muted)
{
    m_view->page()->setAudioMuted(muted);
}

void WebEngineBrowser::find(const QString &text, FindDirection direction, Qt::CaseSensitivity sensitivity)
{
    // The engine goes on with the last search for the same text, case and all: a
    // new case starts a new one.
    if (sensitivity != m_findCase) {
        m_findCase = sensitivity;
        m_view->findText(QString());
    }
    QWebEnginePage::FindFlags flags;
    if (direction == FindDirection::Backward)
        flags |= QWebEnginePage::FindBackward;
    if (sensitivity == Qt::CaseSensitive)
        flags |= QWebEnginePage::FindCaseSensitively;
    const quint64 serial = ++m_findSerial;
    m_view->findText(text, flags, [this, guard = QPointer<WebEngineBrowser>(this), serial](const QWebEngineFindTextResult &result) {
        // The engine answers a find that a later one replaced with no matches.
        if (guard && serial == m_findSerial)
            emit findFinished(result.activeMatch(), result.numberOfMatches());
    });
}

void WebEngineBrowser::askToClose(std::function<void(bool mayClose)> answer)
{
    m_closeAnswer = std::move(answer);
    static_cast<BrowserPage *>(m_view->page())->askToClose();
}

void WebEngineBrowser::answerClose(bool mayClose)
{
    if (std::function<void(bool)> answer = std::exchange(m_closeAnswer, nullptr))
        answer(mayClose);
}

void WebEngineBrowser::showDeveloperTools()
{
    if (!m_devTools)
        m_devTools = new DevToolsWindow(m_view->page(), m_view);
    m_devTools->show();
    m_devTools->raise();
    m_devTools->activateWindow();
}

DevToolsWindow *WebEngineBrowser::developerTools() const
{
    return m_devTools;
}

void WebEngineBrowser::viewSource()
{
    const QString shown = address();
    if (!shown.isEmpty())
        emit openRequested(QStringLiteral("view-source:") + shown, Opening::Window);
}

void WebEngineBrowser::print(std::unique_ptr<QPrinter> printer)
{
    // The engine reads the printer until the job ends; a second job while one runs
    // is refused by Printing, and that one's printer goes when it says so.
    if (m_printer) {
        m_printing->start(printer.get());
        return;
    }
    m_printer = std::move(printer);
    m_printing->start(m_printer.get());
}

void WebEngineBrowser::exitFullScreen()
{
    m_view->triggerPageAction(QWebEnginePage::ExitFullScreen);
}
