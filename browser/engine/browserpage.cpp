// The page of a window's view: new windows, certificates, permissions, logins.
#include "browser/engine/browserpage.h"

#include "browser/engine/localpages.h"
#include "browser/engine/enginepermissions.h"
#include "browser/engine/makersite.h"
#include "browser/engine/otherschemes.h"
#include "browser/engine/pagedialogs.h"

#include <QAuthenticator>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

BrowserPage::BrowserPage(QWebEngineProfile *profile, Dialogs &dialogs, QObject *parent)
    : QWebEnginePage(profile, parent), m_dialogs(dialogs), m_pageDialogs(new PageDialogs(this, dialogs))
{
    // Off by default in the engine; the view's owner honours the requests.
    settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // The engine's default, made sure of: an unknown scheme reaches
    // acceptNavigationRequest only from a user's gesture, never from a script alone.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    localpages::restrict(settings());
    connect(this, &QWebEnginePage::newWindowRequested, this, &BrowserPage::handOn);
    // No overriding: the page is refused, and the control says why in its place.
    connect(this, &QWebEnginePage::certificateError, this, [this](QWebEngineCertificateError error) {
        error.rejectCertificate();
        emit certificateRefused(error.url(), error.type());
    });
    enginepermissions::follow(this, [this](const PermissionRequest &request) { askPermission(request); });
    connect(this, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl &url, QAuthenticator *authenticator) {
                askLogin(SitePermissions::site(url), authenticator);
            });
    connect(this, &QWebEnginePage::windowCloseRequested, this, [this] { m_askingToClose = false; });
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl &, QAuthenticator *authenticator, const QString &proxyHost) {
                askLogin(QStringLiteral("The proxy %1").arg(proxyHost), authenticator);
            });
}

bool BrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Shown in a frame, the history or the downloads page would be the framing
    // site's to dress up and get clicked; they never frame each other.
    if (!isMainFrame && makersite::isUsersOwn(url))
        return false;
    if (!otherschemes::forTheDesktop(url))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    // Refused either way, so the engine does not hand it out a second time.
    if (type == NavigationTypeLinkClicked)
        emit handOutClicked(url);
    else if (type == NavigationTypeTyped)
        emit handedOut(url, otherschemes::handOut(url));
    return false;
}

void BrowserPage::askToClose()
{
    m_askingToClose = true;
    triggerAction(RequestClose);
}

bool BrowserPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &text)
{
    // The engine blocks a page's own confirm() inside beforeunload, so while a close
    // is asked this is the engine's question for it.
    if (!m_askingToClose)
        return m_pageDialogs->confirm(securityOrigin, text);
    const bool close = m_dialogs.question(
        dialogParent(), QStringLiteral("This page asks to stay open: what you entered in it may be lost. Close it anyway?"),
        QStringLiteral("Turnbuckle"));
    if (!close) {
        m_askingToClose = false;
        emit closeRefused();
    }
    return close;
}

QWidget *BrowserPage::dialogParent() const
{
    QWebEngineView *view = QWebEngineView::forPage(this);
    return view ? view->window() : nullptr;
}

namespace {
// A link with a target and a script's window.open without features open a tab in
// front; a middle click or Ctrl+click one behind; a pop-up with window features, and
// Shift+click, a window of its own.
BrowserControl::Opening openingFor(QWebEngineNewWindowRequest::DestinationType destination)
{
    switch (destination) {
    case QWebEngineNewWindowRequest::InNewBackgroundTab:
        return BrowserControl::Opening::BackgroundTab;
    case QWebEngineNewWindowRequest::InNewWindow:
    case QWebEngineNewWindowRequest::InNewDialog:
        return BrowserControl::Opening::Window;
    case QWebEngineNewWindowRequest::InNewTab:
    default:
        return BrowserControl::Opening::ForegroundTab;
    }
}
} // namespace

void BrowserPage::handOn(QWebEngineNewWindowRequest &request)
{
    // A pop-up that no click started stays closed, and a page cannot open the
    // user's history or downloads, not even from a click: only the user does.
    if (!request.isUserInitiated() || makersite::isUsersOwn(request.requestedUrl()))
        return;
    // The page that asked gets no handle on what opens: it starts from the address
    // alone. Making a page from inside the engine's request would re-enter it: wait
    // for the loop.
    const BrowserControl::Opening how = openingFor(request.destination());
    QTimer::singleShot(0, this, [this, url = request.requestedUrl(), how] { emit openRequested(url, how); });
}

void BrowserPage::askPermission(const PermissionRequest &request)
{
    // The question holds up this page's window alone, and the engine is answered
    // whenever the user answers: other windows and their pages go on meanwhile.
    m_permissions.decide(request.origin, request.feature, request.answer,
                         [this](const QString &question, SitePermissions::Answer answered) {
                             Dialogs::Ask ask;
                             ask.text = question;
                             // Gone with the page's view, the question is never answered.
                             m_dialogs.ask(QWebEngineView::forPage(this), ask,
                                           [answered](const Dialogs::Answer &answer) { answered(answer.accepted); });
                         });
}

void BrowserPage::javaScriptAlert(const QUrl &securityOrigin, const QString &text)
{
    m_pageDialogs->alert(securityOrigin, text);
}

bool BrowserPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &text, const QString &initial,
                                   QString *typed)
{
    return m_pageDialogs->prompt(securityOrigin, text, initial, typed);
}

void BrowserPage::askLogin(const QString &site, QAuthenticator *authenticator)
{
    const QString key = site + QLatin1Char('\n') + authenticator->realm();
    if (const auto typed = m_typedLogins.constFind(key); typed != m_typedLogins.cend()) {
        authenticator->setUser(typed->first);
        authenticator->setPassword(typed->second);
        m_typedLogins.erase(typed);
        return;
    }
    const QString user = authenticator->user();
    // A null authenticator is the engine's Cancel: the page shows what the site sent
    // with its refusal until the user has answered.
    *authenticator = QAuthenticator();
    QWidget *page = QWebEngineView::forPage(this);
    if (!page || m_askingLogins.contains(key))
        return;
    m_askingLogins.insert(key);
    m_dialogs.credentials(page, site, user, [this, key](const std::optional<Dialogs::Credentials> &login) {
        m_askingLogins.remove(key);
        if (!login)
            return;
        m_typedLogins.insert(key, *login);
        // What asked may not be on screen yet: the page that was asked for is.
        load(requestedUrl());
    });
}
