// The browser control over Qt WebEngine.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

class BrowserPage;
class ContentBlocking;
class QMenu;
class Dialogs;
class DownloadLog;
class Downloads;
class PageBlocking;
class Printing;
class QWebEngineView;
class QWidget;

class WebEngineBrowser : public BrowserControl
{
    Q_OBJECT
public:
    // Takes over `page`. `dialogs` asks the questions a page raises: save,
    // permissions, logins. `blocking`, when given, filters the page's requests.
    WebEngineBrowser(BrowserPage *page, Dialogs &dialogs, QWidget *parent, ContentBlocking *blocking = nullptr);
    ~WebEngineBrowser() override;

    QWidget *widget() override;
    void navigate(const QString &address) override;
    bool goBack() override;
    bool goForward() override;
    void stop() override;
    void reload() override;
    QString address() const override;
    QString title() const override;
    void zoom(int step) override;
    void find(const QString &text) override;
    void print(QPrinter *printer) override;
    void clearData(const ClearChoice &what) override;
    void exitFullScreen() override;
    void allowAdsOn(const QStringList &sites) override;
    void checkSpellingIn(const QStringList &languages) override;
    sessions::SavedPage savedPage() const override;
    void restorePage(const sessions::SavedPage &page) override;
    bool loadRestoredPage() override;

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
    void showCrash();
    void reportHandedOut(const QUrl &url, bool opened);

    QWebEngineView *m_view;
    ContentBlocking *m_blocking;
    PageBlocking *m_pageBlocking = nullptr;
    Downloads *m_downloads;
    Printing *m_printing;
    // The address whose renderer died, while the page area says so.
    QUrl m_crashed;
    // What navigateAhead opened, until the first navigate; and what was held meanwhile.
    std::optional<QString> m_ahead;
    std::vector<std::function<void()>> m_held;
    // What restorePage gave, until it loads.
    std::optional<sessions::SavedPage> m_restored;
};
