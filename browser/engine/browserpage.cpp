// The page of a window's view: new windows, certificates, permissions, logins.
#include "browser/engine/browserpage.h"

#include "browser/engine/enginepermissions.h"
#include "browser/engine/makersite.h"
#include "browser/engine/otherschemes.h"
#include "browser/seams/dialogs.h"

#include <QAuthenticator>
#include <QPointer>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

BrowserPage::BrowserPage(QWebEngineProfile *profile, Dialogs &dialogs, QObject *parent)
    : QWebEnginePage(profile, parent), m_dialogs(dialogs)
{
    // Off by default in the engine; the view's owner honours the requests.
    settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // The engine's default, made sure of: an unknown scheme reaches
    // acceptNavigationRequest only from a user's gesture, never from a script alone.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    connect(this, &QWebEnginePage::newWindowRequested, this, &BrowserPage::handOn);
    // No overriding: the engine shows its error page for the refused address.
    connect(this, &QWebEnginePage::certificateError, this,
            [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    enginepermissions::follow(this, [this](const PermissionRequest &request) { askPermission(request); });
    connect(this, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl &url, QAuthenticator *authenticator) {
                askLogin(SitePermissions::site(url), authenticator);
            });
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
    if (type == NavigationTypeLinkClicked || type == NavigationTypeTyped)
        emit handedOut(url, otherschemes::handOut(url));
    return false;
}

QWidget *BrowserPage::dialogParent() const
{
    QWebEngineView *view = QWebEngineView::forPage(this);
    return view ? view->window() : nullptr;
}

void BrowserPage::handOn(QWebEngineNewWindowRequest &request)
{
    // A pop-up that no click started stays closed, and a page cannot open the
    // user's history or downloads, not even from a click: only the user does.
    if (!request.isUserInitiated() || makersite::isUsersOwn(request.requestedUrl()))
        return;
    // Every destination (a window, a tab, a tab behind, a dialog) becomes a main
    // window of its own, which starts from the address alone: the page that asked
    // gets no handle on it. Making a window from inside the engine's request would
    // re-enter it: wait for the loop.
    QTimer::singleShot(0, this, [this, url = request.requestedUrl()] { emit openInNewWindow(url); });
}

void BrowserPage::askPermission(const PermissionRequest &request)
{
    // The question holds up this page's window alone, and the engine is answered
    // whenever the user answers: other windows and their pages go on meanwhile.
    m_permissions.decide(request.origin, request.feature, request.answer,
                         [this](const QString &question, SitePermissions::Answer answered) {
                             m_dialogs.openQuestion(dialogParent(), question, QStringLiteral("Turnbuckle"),
                                                    [page = QPointer<BrowserPage>(this), answered](bool yes) {
                                                        if (page)
                                                            answered(yes);
                                                    });
                         });
}

void BrowserPage::askLogin(const QString &site, QAuthenticator *authenticator)
{
    QString user = authenticator->user();
    QString password;
    if (m_dialogs.credentials(dialogParent(), site, user, password)) {
        authenticator->setUser(user);
        authenticator->setPassword(password);
    } else {
        // A null authenticator is the engine's Cancel.
        *authenticator = QAuthenticator();
    }
}
