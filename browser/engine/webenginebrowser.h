// The browser control over Qt WebEngine.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QUrl>
#include <QWebEngineCertificateError>

#include <functional>
#include <optional>
#include <vector>

class BrowserPage;
class ContentBlocking;
class QMenu;
class Dialogs;
class DownloadLog;
class Downloads;
class HandOuts;
class PageBlocking;
class Printing;
class QWebEngineFullScreenRequest;
class QWebEngineView;
class QWidget;
class UserActivation;

class WebEngineBrowser : public BrowserControl
{
    Q_OBJECT
public:
    // Takes over `page`. `dialogs` asks the questions a page raises: save,
    // permissions, logins. `blocking`, when given, filters the page's requests;
    // `handOuts`, when given, keeps the answers about links for other programs that
    // pages share (without, this control keeps its own).
    WebEngineBrowser(BrowserPage *page, Dialogs &dialogs, QWidget *parent, ContentBlocking *blocking = nullptr,
                     HandOuts *handOuts = nullptr);
    ~WebEngineBrowser() override;

    QWidget *widget() override;
    void navigate(const QString &address) override;
    bool goBack() override;
    bool goForward() override;
    void stop() override;
    void reload() override;
    QString address() const override;
    QString title() const override;
    Security security() const override { return m_security; }
    void zoom(int step) override;
    void find(const QString &text) override;
    void print(QPrinter *printer) override;
    void clearData(const ClearChoice &what) override;
    void exitFullScreen() override;
    void allowAdsOn(const QStringList &sites) override;
    void checkSpellingIn(const QStringList &languages) override;
    void rememberHandOuts(const QStringList &choices) override;

    // The page's downloads go into `log` too, for the downloads page.
    void logDownloadsIn(DownloadLog &log);
    // Opens `address` before any window has the control. What the control would
    // tell meanwhile waits, in order, for the first navigate, which loads nothing
    // again when it asks for that same address.
    void navigateAhead(const QString &address);

    QWebEngineView *view() const { return m_view; }
    // The page's context menu: the engine's entries with spelling's, then the site's
    // ad blocking.
    QMenu *pageMenu();

private:
    void open(const QString &address);
    // Runs `notice` now, or holds it while the control is ahead of its window.
    void tell(std::function<void()> notice);
    void followHistoryAction(int action, Command command);
    // Shows `html` in the page area in place of `address`, which stays the address.
    void showInstead(const QUrl &address, const QString &html, Security security);
    void showCrash();
    void loadEnded(bool ok);
    void takeFullScreen(QWebEngineFullScreenRequest &request);
    void reportHandedOut(const QUrl &url, bool opened);
    void followSecurity();

    QWebEngineView *m_view;
    Dialogs &m_dialogs;
    ContentBlocking *m_blocking;
    HandOuts *m_handOuts;
    PageBlocking *m_pageBlocking = nullptr;
    UserActivation *m_activation;
    Downloads *m_downloads;
    Printing *m_printing;
    Security m_security = Security::None;
    // The address a notice of ours stands in for (a renderer that died, a refused
    // certificate) while the page area shows it, and the security it reports meanwhile.
    QUrl m_replaced;
    Security m_replacedSecurity = Security::None;
    // The last address whose certificate was refused, and why.
    QUrl m_refusedCertificate;
    QWebEngineCertificateError::Type m_refusedProblem = QWebEngineCertificateError::CertificateInvalid;
    // What navigateAhead opened, until the first navigate; and what was held meanwhile.
    std::optional<QString> m_ahead;
    std::vector<std::function<void()>> m_held;
};
