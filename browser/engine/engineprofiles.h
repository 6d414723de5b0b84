// The engine's profiles, made in one place so that both carry every duty: the
// named, persistent profile, whose cookies, logins, local storage and cache live
// under the user's data folder and survive a restart, and the off-the-record
// profile of the private windows, which keeps all of that in memory.
#pragma once

#include <QObject>
#include <memory>

class BrowserPage;
class ContentBlocking;
class Dialogs;
class DownloadLog;
class HandOuts;
class HistoryPages;
class QWebEngineProfile;
class QWidget;
class WebEngineBrowser;
namespace history {
class HistoryStore;
}

class EngineProfiles : public QObject
{
    Q_OBJECT
public:
    // Create only after the application object exists with its names set, and
    // before any page does. `history`, when given, records what the named profile's
    // pages visit and download, and fills the history and downloads pages of both;
    // it must outlive this.
    explicit EngineProfiles(history::HistoryStore *history = nullptr);
    // Every view and page that used a profile must be gone by then, or the engine
    // cannot write the named profile's cookies and cache to disk.
    ~EngineProfiles() override;

    // The named profile.
    QWebEngineProfile *profile() const { return m_profile.get(); }
    // The private profile while a page of it exists, else null.
    QWebEngineProfile *privateProfile() const { return m_private.get(); }
    ContentBlocking &contentBlocking() const { return *m_blocking; }

    // Makes the first browser control of the named profile now, before its window,
    // has it open `address` and has the engine read the cookie jar, so that the page
    // loads while the caller goes on with its own start-up. The next makeBrowser
    // of the named profile hands it out.
    void prepareFirstBrowser(Dialogs &dialogs, const QString &address);
    // A new page of the named profile; the caller owns it.
    BrowserPage *takePage(Dialogs &dialogs);
    // A page of the private profile, which is made with its first page and released
    // once its last page is gone, and with it every cookie and cached file.
    BrowserPage *takePrivatePage(Dialogs &dialogs);
    // A browser control with content blocking, on a page of either profile: the
    // prepared one, given `parent`, if one is waiting.
    WebEngineBrowser *makeBrowser(Dialogs &dialogs, QWidget *parent, bool offTheRecord);

private:
    // A profile with every duty the program gives one; `storageName` empty: off the record.
    std::unique_ptr<QWebEngineProfile> makeProfile(const QString &storageName);
    void privatePageGone();

    // Serves both profiles, so the lists are read once; goes after them.
    std::unique_ptr<ContentBlocking> m_blocking;
    // The answers about links for other programs, shared by every page.
    std::unique_ptr<HandOuts> m_handOuts;
    history::HistoryStore *m_history;
    // The downloads of the named profile, and the pages that show them and the
    // history to both profiles; they go after the profiles.
    std::unique_ptr<DownloadLog> m_downloadLog;
    std::unique_ptr<HistoryPages> m_historyPages;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<QWebEngineProfile> m_private;
    int m_privatePages = 0;
    // Declared after the profiles, so it goes first, with its view and page.
    std::unique_ptr<WebEngineBrowser> m_firstBrowser;
};
