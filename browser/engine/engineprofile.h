// The engine's named, persistent profile: cookies, logins, local storage and cache
// live under the user's data folder and survive a restart.
#pragma once

#include <memory>

class BrowserPage;
class ContentBlocking;
class Dialogs;
class QWebEngineProfile;

class EngineProfile
{
public:
    // Create only after the application object exists with its names set, and
    // before any page does.
    EngineProfile();
    // Every view and page that used the profile must be gone by then, or the engine
    // cannot write its cookies and cache to disk.
    ~EngineProfile();

    QWebEngineProfile *profile() const { return m_profile.get(); }
    ContentBlocking &contentBlocking() const { return *m_blocking; }

    // Makes the first page now and has the engine start its renderer process and
    // read its cookie jar, so that work runs while the caller goes on with its own
    // start-up.
    void prepareFirstPage(Dialogs &dialogs);
    // The prepared page if one is waiting, else a new one; the caller owns it.
    BrowserPage *takePage(Dialogs &dialogs);

private:
    std::unique_ptr<QWebEngineProfile> m_profile;
    // Owned by the profile, which it is installed on.
    ContentBlocking *m_blocking;
    // Declared after the profile, so it goes first.
    std::unique_ptr<BrowserPage> m_firstPage;
};
