// The browser control over Qt WebEngine.
#pragma once

#include "browser/engine/browsercontrol.h"
#include "browser/engine/httpsfirst.h"
#include "browser/engine/pageview.h"

#include <QPointer>
#include <QWebEngineCertificateError>
#include <QUrl>

#include <QPrinter>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BrowserPage;
class ContentBlocking;
class DevToolsWindow;
class QMenu;
class Dialogs;
class DownloadLog;
class HandOuts;
class UserActivation;
class QWebEngineFullScreenRequest;
class Downloads;
class PageBlocking;
class PageRequests;
class Printing;
class QWebEngineLoadingInfo;
class QWebEngineView;
class QWidget;
namespace reading {
class SiteZoom;
}
class RunningDownloads;

class WebEngineBrowser : public BrowserControl
{
    Q_OBJECT
public:
    // Takes over `page`. `dialogs` asks the questions a page raises: save,
    // permissions, logins. `blocking`, when given, filters the page's requests.
    // `handOuts` asks before a link goes to another program, and keeps the answers the
    // user wants remembered: the program's one; without it the control has one of its own.
    WebEngineBrowser(BrowserPage *page, Dialogs &dialogs, QWidget *parent, ContentBlocking *blocking = nullptr,
                     HandOuts *handOuts = nullptr);
    ~WebEngineBrowser() override;

    QWidget *widget() override;
    void navigate(const QString &address) override;
    void navigateHttpsFirst(const QString &address) override;
    void showCannotOpen(const QString &typed, const QString &why) override;
    bool goBack() override;
    bool goForward() override;
    void stop() override;
    void reload() override;
    void reloadPastCache() override;
    bool isLoading() const override { return m_loading; }
    QString address() const override;
    QString title() const override;
    QIcon icon() const override;
    Security security() const override { return m_security; }
    bool isAudible() const override;
    bool isMuted() const override;
    void setMuted(bool muted) override;
    void zoom(int step) override;
    double zoomFactor() const override;
    void find(const QString &text, FindDirection direction, Qt::CaseSensitivity sensitivity) override;
    void print(std::unique_ptr<QPrinter> printer) override;
    bool isPrinting() const override { return m_printer != nullptr; }
    void exitFullScreen() override;
    void askToClose(std::function<void(bool mayClose)> answer) override;
    void showDeveloperTools() override;
    void viewSource() override;
    sessions::SavedPage savedPage() const override;
    void restorePage(const sessions::SavedPage &page) override;
    bool loadRestoredPage() override;

    // The page's downloads go into `log` too, for the downloads page.
    void logDownloadsIn(DownloadLog &log);
    // And into `running`, which counts the program's downloads; without it this
    // control counts none.
    void countDownloadsIn(RunningDownloads &running);
    // Every page this control shows takes the zoom `zoom` keeps for its site, and a
    // zoom step is kept there for the site; `zoom` must outlive this.
    void keepZoomIn(reading::SiteZoom &zoom);
    // Opens `address` before any window has the control. What the control would
    // tell meanwhile waits, in order, for the first navigate, which loads nothing
    // again when it asks for that same address.
    void navigateAhead(const QString &address);
    // The same for a saved page: its history restored, its page loading. A later
    // restorePage of that page takes it as it is, and loadRestoredPage tells what was held.
    void restoreAhead(const sessions::SavedPage &page);

    QWebEngineView *view() const { return m_view; }
    // The developer tools' window while it is open.
    DevToolsWindow *developerTools() const;
    // The page's context menu: the engine's entries with spelling's, then the site's
    // ad blocking, then what the window's parts add (menuOpening).
    QMenu *pageMenu();

signals:
    // The user allowed or blocked ads on a site from the page's menu: all such sites now.
    void adsAllowedChanged(const QStringList &sites);
    // The user ticked or unticked a dictionary in the page's menu: all those ticked now.
    void spellingLanguagesChanged(const QStringList &languages);

private:
    void open(const QString &address);
    // Every navigation but a fall-back to http starts here.
    void leaveCurrentLoad();
    void followLoad(const QWebEngineLoadingInfo &info);
    // Runs `notice` now, or holds it while the control is ahead of its window.
    void tell(std::function<void()> notice);
    // The control is the window's now: what it held is told, in order.
    void tellHeld();
    // The saved page's history into the engine, or its address alone when the engine cannot read it.
    void loadSaved(const sessions::SavedPage &page);
    void followHistoryAction(int action, Command command);
    void showCrash();
    // The site of the page on screen, whose zoom is kept; empty for none.
    QString siteOnScreen() const;
    void showSiteZoom();
    void showZoom(double factor);
    // Shows `html` in the page area in place of `address`, which reload opens again
    // when the notice `reopens`; else reload shows the notice again.
    void showNotice(const QString &html, const QString &address, bool reopens, Security security);
    void followSecurity();
    void takeFullScreen(QWebEngineFullScreenRequest &request);
    // Reload's part after a notice that reopens its address: true when it did.
    bool reopenedNotice();
    void reportHandedOut(const QUrl &url, bool opened);
    // False when the page is the answer to a posted form and the user keeps it.
    bool mayLoadAgain();
    void answerClose(bool mayClose);
    void addLinkEntries(QMenu *menu);
    void addAdEntries(QMenu *menu);

    PageView *m_view;
    Dialogs &m_dialogs;
    ContentBlocking *m_blocking;
    PageBlocking *m_pageBlocking = nullptr;
    PageRequests *m_requests;
    Downloads *m_downloads;
    RunningDownloads *m_running = nullptr;
    Printing *m_printing;
    std::unique_ptr<QPrinter> m_printer; // while it prints
    reading::SiteZoom *m_siteZoom = nullptr;
    // The site whose kept zoom the page shows; empty for none.
    QString m_zoomedSite;
    HttpsFirst m_httpsFirst;
    // Between the loadStarted and the loadFinished the window heard.
    bool m_loading = false;
    // stop() was asked while a load ran, and the load has not ended yet.
    bool m_stopAsked = false;
    // Answers to finds that a later find replaced are dropped.
    quint64 m_findSerial = 0;
    Qt::CaseSensitivity m_findCase = Qt::CaseInsensitive;
    std::function<void(bool)> m_closeAnswer;
    QPointer<DevToolsWindow> m_devTools;
    // The address the page area stands in for while it shows a notice of the
    // program's own: the renderer died, or the address cannot be opened.
    QString m_standingInFor;
    bool m_noticeReopens = false;
    Security m_noticeSecurity = Security::None;
    Security m_security = Security::None;
    // The page whose certificate was refused, until its load ends, and why.
    QUrl m_refusedCertificate;
    QWebEngineCertificateError::Type m_refusedProblem = QWebEngineCertificateError::CertificateInvalid;
    HandOuts *m_handOuts;
    UserActivation *m_activation;
    // What navigateAhead opened, until the first navigate; and what was held meanwhile.
    std::optional<QString> m_ahead;
    std::vector<std::function<void()>> m_held;
    // What was opened ahead is a restored page, whose notices wait for loadRestoredPage.
    bool m_aheadIsRestored = false;
    // What restorePage gave, until it loads.
    std::optional<sessions::SavedPage> m_restored;
    // The address a restored or prepared page opens, until the engine names the page.
    QString m_opening;
};
