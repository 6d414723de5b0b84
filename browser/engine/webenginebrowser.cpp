// The browser control over Qt WebEngine: the engine's signals mapped onto the
// notifications the main window follows.
#include "browser/engine/webenginebrowser.h"

#include "blocking/publicsuffix.h"
#include "browser/engine/browserpage.h"
#include "browser/engine/contentblocking.h"
#include "browser/engine/downloads.h"
#include "browser/engine/noticepage.h"
#include "browser/engine/otherschemes.h"
#include "browser/engine/printing.h"
#include "browser/engine/spellingmenu.h"
#include "reading/site.h"
#include "reading/sitezoom.h"
#include "reading/zoomsteps.h"

#include <QAction>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QTimer>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <utility>

namespace {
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

WebEngineBrowser::WebEngineBrowser(BrowserPage *page, Dialogs &dialogs, QWidget *parent, ContentBlocking *blocking)
    : BrowserControl(parent), m_view(new QWebEngineView(parent)), m_blocking(blocking)
{
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    // The page is parented to the view, so it goes before the profile does.
    page->setParent(m_view);
    m_view->setPage(page);
    m_downloads = new Downloads(page->profile(), page, dialogs, this);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = pageMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_view->mapToGlobal(at));
    });
    if (m_blocking) {
        m_pageBlocking = m_blocking->installOn(page);
        connect(m_pageBlocking, &PageBlocking::malwareStopped, this, [this](const QUrl &address, const QString &list) {
            // Not from inside the engine's request.
            QTimer::singleShot(0, this, [this, address, list] {
                m_view->setHtml(ContentBlocking::warningPage(address, list));
            });
        });
    }
    connect(m_downloads, &Downloads::status, this,
            [this](const QString &text) { tell([this, text] { emit statusText(text); }); });
    m_printing = new Printing(m_view, this);
    connect(m_printing, &Printing::status, this, &BrowserControl::statusText);
    connect(m_printing, &Printing::finished, this, [this](bool ok) {
        m_printer.reset();
        emit printFinished(ok);
    });

    connect(page, &BrowserPage::handedOut, this, &WebEngineBrowser::reportHandedOut);
    connect(page, &BrowserPage::openRequested, this,
            [this](const QUrl &url, Opening how) { emit openRequested(url.toString(), how); });
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        m_loading = true;
        tell([this] { emit loadStarted(); });
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool) {
        m_loading = false;
        tell([this] { emit loadFinished(); });
    });
    connect(page, &QWebEnginePage::titleChanged, this, [this] { tell([this] { emit titleChanged(); }); });
    connect(page, &QWebEnginePage::iconChanged, this, [this] { tell([this] { emit iconChanged(); }); });
    connect(page, &QWebEnginePage::recentlyAudibleChanged, this, &BrowserControl::audibleChanged);
    connect(page, &QWebEnginePage::audioMutedChanged, this, &BrowserControl::audibleChanged);
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        // Any real address ends the crash notice; the notice itself is a data page.
        if (url.scheme() != QLatin1String("data"))
            m_crashed.clear();
        showSiteZoom();
        tell([this] { emit navigationStateChanged(AddressChanged, true); });
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    showCrash();
            });
    connect(page, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
        request.accept();
        emit fullScreenRequested(request.toggleOn());
    });
    followHistoryAction(QWebEnginePage::Back, BackAvailability);
    followHistoryAction(QWebEnginePage::Forward, ForwardAvailability);
}

WebEngineBrowser::~WebEngineBrowser() = default;

void WebEngineBrowser::logDownloadsIn(DownloadLog &log)
{
    m_downloads->logIn(log);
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
    const QUrl lost = m_crashed.isEmpty() ? m_view->url() : m_crashed;
    // Not from inside the engine's own notice of the ended process.
    QTimer::singleShot(0, this, [this, lost] {
        m_view->setHtml(crashPage());
        m_crashed = lost;
    });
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
    const QString site = m_view->url().host();
    if (!m_blocking || site.isEmpty())
        return menu;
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
    return menu;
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

void WebEngineBrowser::navigate(const QString &address)
{
    if (m_ahead) {
        const bool alreadyOpen = *m_ahead == address;
        m_ahead.reset();
        for (const std::function<void()> &notice : std::exchange(m_held, {}))
            notice();
        if (alreadyOpen)
            return;
    }
    open(address);
}

void WebEngineBrowser::open(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address);
    // The engine refuses a typed one, having no gesture to see: do what a click does.
    if (otherschemes::forTheDesktop(url)) {
        reportHandedOut(url, otherschemes::handOut(url));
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
    m_view->back();
    return true;
}

bool WebEngineBrowser::goForward()
{
    if (!m_view->history()->canGoForward())
        return false;
    m_view->forward();
    return true;
}

void WebEngineBrowser::stop()
{
    m_view->stop();
    m_downloads->cancelAll();
}

void WebEngineBrowser::reload()
{
    // After a crash the view holds the notice, not the page: load the page again.
    if (!m_crashed.isEmpty())
        m_view->load(m_crashed);
    else
        m_view->reload();
}

QString WebEngineBrowser::address() const
{
    return (m_crashed.isEmpty() ? m_view->url() : m_crashed).toString();
}

QString WebEngineBrowser::title() const
{
    return m_view->title();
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

QIcon WebEngineBrowser::icon() const
{
    return m_view->icon();
}

bool WebEngineBrowser::isLoading() const
{
    return m_loading;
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

void WebEngineBrowser::findText(const QString &text)
{
    m_view->findText(text);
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
