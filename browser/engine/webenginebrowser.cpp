// The browser control over Qt WebEngine: the engine's signals mapped onto the
// notifications the main window follows.
#include "browser/engine/webenginebrowser.h"

#include "browser/engine/browserpage.h"
#include "browser/engine/certificatepage.h"
#include "browser/engine/contentblocking.h"
#include "browser/engine/downloads.h"
#include "browser/engine/handouts.h"
#include "browser/engine/otherschemes.h"
#include "browser/engine/printing.h"
#include "browser/engine/spellchecking.h"
#include "browser/engine/spellingmenu.h"
#include "browser/engine/useractivation.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {
// The zoom factors Ctrl+plus and Ctrl+minus step through.
constexpr std::array<double, 15> kZoomSteps{0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0,
                                            1.1,  1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

constexpr char kCrashPage[] =
    "<!DOCTYPE html><html><head><title>Page stopped</title></head><body>"
    "<h2>This page stopped working.</h2>"
    "<p>The part of Turnbuckle that showed it ended unexpectedly. "
    "Press Refresh to load the page again.</p></body></html>";

std::size_t nearestStep(double factor)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < kZoomSteps.size(); ++i) {
        if (std::abs(kZoomSteps[i] - factor) < std::abs(kZoomSteps[best] - factor))
            best = i;
    }
    return best;
}
} // namespace

WebEngineBrowser::WebEngineBrowser(BrowserPage *page, Dialogs &dialogs, QWidget *parent, ContentBlocking *blocking,
                                   HandOuts *handOuts)
    : BrowserControl(parent), m_view(new QWebEngineView(parent)), m_dialogs(dialogs), m_blocking(blocking),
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
    connect(m_printing, &Printing::finished, this, &BrowserControl::printFinished);

    connect(page, &BrowserPage::handedOut, this, &WebEngineBrowser::reportHandedOut);
    connect(page, &BrowserPage::handOutClicked, this, [this](const QUrl &url) {
        m_handOuts->offer(m_view, m_dialogs, m_view->url().host(), url,
                          [this, url](bool opened) { reportHandedOut(url, opened); });
    });
    connect(m_handOuts, &HandOuts::rememberedChanged, this, &BrowserControl::handOutsRemembered);
    connect(page, &BrowserPage::certificateRefused, this, [this](const QUrl &url, QWebEngineCertificateError::Type problem) {
        m_refusedCertificate = url;
        m_refusedProblem = problem;
    });
    connect(page, &BrowserPage::openInNewWindow, this,
            [this](const QUrl &url) { emit newWindowRequested(url.toString()); });
    connect(page, &QWebEnginePage::loadStarted, this, [this] { tell([this] { emit loadStarted(); }); });
    connect(page, &QWebEnginePage::loadFinished, this, &WebEngineBrowser::loadEnded);
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        // Any real address ends a notice of ours; the notice itself is a data page.
        if (url.scheme() != QLatin1String("data"))
            m_replaced.clear();
        followSecurity();
        tell([this] { emit navigationStateChanged(AddressChanged, true); });
    });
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

void WebEngineBrowser::showInstead(const QUrl &address, const QString &html, Security security)
{
    // Not from inside the engine's own notice of what happened.
    QTimer::singleShot(0, this, [this, address, html, security] {
        m_view->setHtml(html);
        m_replaced = address;
        m_replacedSecurity = security;
        followSecurity();
    });
}

void WebEngineBrowser::showCrash()
{
    showInstead(m_replaced.isEmpty() ? m_view->url() : m_replaced, QString::fromLatin1(kCrashPage), m_security);
}

void WebEngineBrowser::loadEnded(bool ok)
{
    // The engine's own page for a refused certificate would blame the network.
    if (!ok && !m_refusedCertificate.isEmpty() && m_view->url() == m_refusedCertificate) {
        showInstead(m_refusedCertificate, certificatepage::html(m_refusedCertificate, m_refusedProblem),
                    Security::CertificateRefused);
        m_refusedCertificate.clear();
    }
    followSecurity();
    tell([this] { emit loadFinished(); });
}

void WebEngineBrowser::followSecurity()
{
    Security now = Security::None;
    const QString scheme = m_view->url().scheme();
    if (!m_replaced.isEmpty())
        now = m_replacedSecurity;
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

QWidget *WebEngineBrowser::widget()
{
    return m_view;
}

QMenu *WebEngineBrowser::pageMenu()
{
    // The engine's entries exist only for a menu the user asked for on the page.
    QMenu *menu = m_view->lastContextMenuRequest() ? m_view->createStandardContextMenu() : new QMenu(m_view);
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

void WebEngineBrowser::allowAdsOn(const QStringList &sites)
{
    if (m_blocking)
        m_blocking->setAllowedSites(sites);
}

void WebEngineBrowser::checkSpellingIn(const QStringList &languages)
{
    spellchecking::checkIn(m_view->page()->profile(), languages);
}

void WebEngineBrowser::rememberHandOuts(const QStringList &choices)
{
    m_handOuts->setRemembered(choices);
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
    m_activation->noteSent();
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
    // While a notice stands in for the page, the view holds the notice: load the page again.
    if (!m_replaced.isEmpty())
        m_view->load(m_replaced);
    else
        m_view->reload();
}

QString WebEngineBrowser::address() const
{
    return (m_replaced.isEmpty() ? m_view->url() : m_replaced).toString();
}

QString WebEngineBrowser::title() const
{
    return m_view->title();
}

void WebEngineBrowser::zoom(int step)
{
    if (step == 0) {
        m_view->setZoomFactor(1.0);
        return;
    }
    const long next = static_cast<long>(nearestStep(m_view->zoomFactor())) + step;
    m_view->setZoomFactor(kZoomSteps[std::clamp<long>(next, 0, kZoomSteps.size() - 1)]);
}

void WebEngineBrowser::find(const QString &text)
{
    m_view->findText(text);
}

void WebEngineBrowser::print(QPrinter *printer)
{
    m_printing->start(printer);
}

void WebEngineBrowser::exitFullScreen()
{
    m_view->triggerPageAction(QWebEnginePage::ExitFullScreen);
}
