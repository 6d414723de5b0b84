// The engine's named, persistent profile: cookies, logins, local storage and cache
// live under the user's data folder and survive a restart.
#pragma once

#include <memory>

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

private:
    std::unique_ptr<QWebEngineProfile> m_profile;
};
