// The page of a window's view: what a web page may ask of the browser, and what
// it is refused. Links that want a new window are handed on to a window of their
// own; pop-ups nobody clicked for, bad certificates and silent permission grants
// are refused; a clicked link the engine cannot show goes to the desktop, and
// nothing else does.
#pragma once

#include "browser/engine/sitepermissions.h"

#include <QWebEnginePage>

class Dialogs;
class QAuthenticator;
struct PermissionRequest;

class BrowserPage : public QWebEnginePage
{
    Q_OBJECT
public:
    BrowserPage(QWebEngineProfile *profile, Dialogs &dialogs, QObject *parent);

signals:
    // A link the user clicked went to the desktop's handler (`opened`) or found none.
    void handedOut(const QUrl &url, bool opened);
    // A click asked for `url` in a page of its own; emitted from the event loop,
    // after the engine's request has returned.
    void openInNewWindow(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QWidget *dialogParent() const;
    void handOn(QWebEngineNewWindowRequest &request);
    void askPermission(const PermissionRequest &request);
    void askLogin(const QString &site, QAuthenticator *authenticator);

    Dialogs &m_dialogs;
    SitePermissions m_permissions;
};
