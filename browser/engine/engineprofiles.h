// The engine's profiles, made in one place so that both carry every duty: the
// named, persistent profile, whose cookies, logins, local storage and cache live
// under the user's data folder and survive a restart, and the off-the-record
// profile of the private windows, which keeps all of that in memory.
#pragma once

#include "browser/engine/profileduties.h"

#include <QList>
#include <QPointer>
#include "reading/schemechoice.h"

#include <memory>
#include <optional>

class BookmarksPages;
class BrowserPage;
class ContentBlocking;
class Dialogs;
class DownloadLog;
class HandOuts;
class HistoryPages;
class PageDarkening;
class QWebEngineProfile;
class RunningDownloads;
class QWidget;
class WebEngineBrowser;
namespace bookmarks {
class BookmarkStore;
}
namespace history {
class HistoryStore;
}
namespace reading {
class SiteZoom;
}
namespace sessions {
class SessionKeeper;
struct SavedPage;
}

// What the bookmarks page shows and asks with.
struct BookmarksPageStores
{
    bookmarks::BookmarkStore *store = nullptr;
    Dialogs *dialogs = nullptr;
};

class EngineProfiles : public ProfileDuties
{
    Q_OBJECT
public:
    // What the profiles serve beside the pages; every one may be left out, and each
    // given must outlive this.
    struct Needs
    {
        // Records what the named profile's pages visit and download, and fills the
        // history and downloads pages of both.
        history::HistoryStore *history = nullptr;
        // Keeps the zoom of each site for the named profile's pages; the private
        // profile's read through to it.
        reading::SiteZoom *siteZoom = nullptr;
        // What the engine's switches asked of its pages at its start.
        reading::SchemeChoice startScheme = {};
        // The closed windows on the history page, and the session page.
        sessions::SessionKeeper *sessions = nullptr;
        // The bookmarks page, of both profiles.
        BookmarksPageStores bookmarks = {};
    };
    // Create only after the application object exists with its names set, and
    // before any page does.
    EngineProfiles();
    explicit EngineProfiles(const Needs &needs);
    // Every view and page that used a profile must be gone by then, or the engine
    // cannot write the named profile's cookies and cache to disk.
    ~EngineProfiles() override;

    // The named profile.
    QWebEngineProfile *profile() const { return m_profile.get(); }
    // The private profile while a page of it exists, else null.
    QWebEngineProfile *privateProfile() const { return m_private.get(); }
    ContentBlocking &contentBlocking() const { return *m_blocking; }
    // Darkening pages without a dark style, on both profiles.
    // The downloads of both profiles that still run.
    int downloadsInProgress() const;

    // Makes the first browser control of the named profile now, before its window,
    // has it open `page` and has the engine read the cookie jar, so that the page
    // loads while the caller goes on with its own start-up. The next makeBrowser
    // of the named profile hands it out. A start that restores its session prepares
    // the front window's page, with its history, which that window takes with
    // restorePage: no home page loads for nothing.
    void prepareFirstBrowser(Dialogs &dialogs, const sessions::SavedPage &page);
    // A new page of the named profile; the caller owns it.
    BrowserPage *takePage(Dialogs &dialogs);
    // A page of the private profile, which is made with its first page and released
    // once its last page is gone, and with it every cookie and cached file.
    BrowserPage *takePrivatePage(Dialogs &dialogs);
    // A browser control with content blocking, on a page of either profile: the
    // prepared one, given `parent`, if one is waiting.
    WebEngineBrowser *makeBrowser(Dialogs &dialogs, QWidget *parent, bool offTheRecord);

    void allowAdsOn(const QStringList &sites) override;
    void checkSpellingIn(const QStringList &languages) override;
    QString clearData(bool offTheRecord, const ClearChoice &what) override;
    void darkenPages(bool darken) override;
    void rememberHandOuts(const QStringList &choices) override;

private:
    // A profile with every duty the program gives one; `storageName` empty: off the record.
    std::unique_ptr<QWebEngineProfile> makeProfile(const QString &storageName);
    void privatePageGone();
    // The pages clearData clears Back and Forward of, and that tell of menu choices.
    void follow(WebEngineBrowser *browser);

    // Serves both profiles, so the lists are read once; goes after them.
    std::unique_ptr<ContentBlocking> m_blocking;
    // The answers about links for other programs, shared by every page.
    std::unique_ptr<HandOuts> m_handOuts;
    history::HistoryStore *m_history;
    // The downloads of the named profile, and the pages that show them and the
    // history to both profiles; they go after the profiles.
    std::unique_ptr<DownloadLog> m_downloadLog;
    std::unique_ptr<HistoryPages> m_historyPages;
    std::unique_ptr<BookmarksPages> m_bookmarksPages;
    // The user's dictionaries, for a private profile made after the choice; none: the locale's.
    std::optional<QStringList> m_spellingLanguages;
    QList<QPointer<WebEngineBrowser>> m_browsers;
    reading::SiteZoom *m_siteZoom;
    std::unique_ptr<PageDarkening> m_darkening;
    std::unique_ptr<RunningDownloads> m_running;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<QWebEngineProfile> m_private;
    // The private session's zoom and links for other programs: what it starts from is
    // the normal one's; its own changes go with the private profile, never to the store.
    std::unique_ptr<reading::SiteZoom> m_privateZoom;
    std::unique_ptr<HandOuts> m_privateHandOuts;
    int m_privatePages = 0;
    // Declared after the profiles, so it goes first, with its view and page.
    std::unique_ptr<WebEngineBrowser> m_firstBrowser;
};
