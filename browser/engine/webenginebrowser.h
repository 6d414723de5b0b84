// The browser control over Qt WebEngine.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QUrl>

#include <QPrinter>

#include <functional>
#include <memory>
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
namespace reading {
class SiteZoom;
}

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
    QIcon icon() const override;
    bool isLoading() const override;
    bool isAudible() const override;
    bool isMuted() const override;
    void setMuted(bool muted) override;
    void zoom(int step) override;
    void print(std::unique_ptr<QPrinter> printer) override;
    bool isPrinting() const override { return m_printer != nullptr; }
    void exitFullScreen() override;

    // The page's downloads go into `log` too, for the downloads page.
    void logDownloadsIn(DownloadLog &log);
    // Every page this control shows takes the zoom `zoom` keeps for its site, and a
    // zoom step is kept there for the site; `zoom` must outlive this.
    void keepZoomIn(reading::SiteZoom &zoom);
    // Opens `address` before any window has the control. What the control would
    // tell meanwhile waits, in order, for the first navigate, which loads nothing
    // again when it asks for that same address.
    void navigateAhead(const QString &address);

    QWebEngineView *view() const { return m_view; }
    // The page's context menu: the engine's entries with spelling's, then the site's
    // ad blocking.
    QMenu *pageMenu();

signals:
    // The user allowed or blocked ads on a site from the page's menu: all such sites now.
    void adsAllowedChanged(const QStringList &sites);
    // The user ticked or unticked a dictionary in the page's menu: all those ticked now.
    void spellingLanguagesChanged(const QStringList &languages);

protected:
    void findText(const QString &text) override;

private:
    void open(const QString &address);
    // Runs `notice` now, or holds it while the control is ahead of its window.
    void tell(std::function<void()> notice);
    void followHistoryAction(int action, Command command);
    void showCrash();
    // The site of the page on screen, whose zoom is kept; empty for none.
    QString siteOnScreen() const;
    void showSiteZoom();
    void showZoom(double factor);
    void reportHandedOut(const QUrl &url, bool opened);
    void addLinkEntries(QMenu *menu);

    QWebEngineView *m_view;
    ContentBlocking *m_blocking;
    PageBlocking *m_pageBlocking = nullptr;
    Downloads *m_downloads;
    Printing *m_printing;
    std::unique_ptr<QPrinter> m_printer; // while it prints
    bool m_loading = false;
    reading::SiteZoom *m_siteZoom = nullptr;
    // The site whose kept zoom the page shows; empty for none.
    QString m_zoomedSite;
    // The address whose renderer died, while the page area says so.
    QUrl m_crashed;
    // What navigateAhead opened, until the first navigate; and what was held meanwhile.
    std::optional<QString> m_ahead;
    std::vector<std::function<void()>> m_held;
};
