// The page of a window's view: what a web page may ask of the browser, and what
// it is refused. Links that want a new window are handed on to a window of their
// own; pop-ups nobody clicked for, bad certificates and silent permission grants
// are refused; a clicked link the engine cannot show goes to the desktop, and
// nothing else does.
#pragma once

#include "browser/engine/browsercontrol.h"
#include "browser/engine/sitepermissions.h"
#include "browser/seams/dialogs.h"

#include <QHash>
#include <QSet>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>

class PageDialogs;
class QAuthenticator;
struct PermissionRequest;

class BrowserPage : public QWebEnginePage
{
    Q_OBJECT
public:
    BrowserPage(QWebEngineProfile *profile, Dialogs &dialogs, QObject *parent);

    // Runs the page's beforeunload, which may have the user asked whether to close:
    // windowCloseRequested when it may close, closeRefused when the user keeps it.
    void askToClose();

signals:
    // An address the user typed went to the desktop's handler (`opened`) or found none.
    void handedOut(const QUrl &url, bool opened);
    // The user clicked a link for another program; it has not gone yet.
    void handOutClicked(const QUrl &url);
    // The certificate of `url`, which a frame was to show, was refused.
    void certificateRefused(const QUrl &url, QWebEngineCertificateError::Type problem);
    // A click asked for `url` in a page of its own, opened `how`; emitted from the
    // event loop, after the engine's request has returned.
    void openRequested(const QUrl &url, BrowserControl::Opening how);
    void closeRefused();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &text) override;
    // A page's confirm(); while a close is asked, the engine's question for the
    // page's beforeunload.
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &text) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &text, const QString &initial,
                          QString *typed) override;

private:
    QWidget *dialogParent() const;
    void handOn(QWebEngineNewWindowRequest &request);
    void askPermission(const PermissionRequest &request);
    // The engine wants its answer before its call returns: the site is refused at
    // once and asked without waiting, and the page loads again with the answer.
    void askLogin(const QString &site, QAuthenticator *authenticator);

    Dialogs &m_dialogs;
    SitePermissions m_permissions;
    bool m_askingToClose = false;
    PageDialogs *m_pageDialogs;
    // Logins typed for the next request of a site and realm, each used once; and
    // those being asked for.
    QHash<QString, Dialogs::Credentials> m_typedLogins;
    QSet<QString> m_askingLogins;
};
