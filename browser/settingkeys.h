// Every place the program keeps a value in the settings store: section, key and
// what a reader assumes when the key is absent. The favorite slots and the colour
// targets add one key per row of their own tables, under `kHome`.
#pragma once

#include "addresses/secrets.h"
#include "browser/engine/makersite.h"
#include "browser/seams/settingsstore.h"
#include "reading/schemechoice.h"
#include "spelling/languages.h"

namespace settingkeys {

struct Key
{
    const char *section;
    const char *key;
    const char *fallback;
};

inline constexpr char kHome[] = "Home";

// The chosen search service, by its catalogue key.
inline constexpr Key kEngine{kHome, "Engine", "yahoo"};
// The user's home page; without one, the maker's start page.
inline constexpr Key kHomeAddress{kHome, "Address", makersite::startPage};
// The last address the address bar recorded, under the recent-address counter's
// text, and that counter again as a count.
inline constexpr Key kRecentAddress{"MRURL", "0", ""};
inline constexpr Key kRecentCount{"cbocount", "count", ""};
// The sites (page hosts) where the user allows ads, separated by blanks.
inline constexpr Key kAdsAllowedOn{"Blocking", "AllowedSites", ""};
// The answers to "Open this link with <program>?" the user had remembered for a site,
// separated by blanks: "+scheme@site" opens such links from there, "-scheme@site" refuses them.
inline constexpr Key kHandOutChoices{"OtherPrograms", "Remembered", ""};
// The dictionaries ("en_US") that text fields are checked with, separated by blanks;
// empty when the user unticked them all. Until the user ticks one: the locale's.
inline constexpr Key kSpellingLanguages{"Spelling", "Languages", spelling::kLocaleLanguage};
// Dark pages: a stored text of reading::kDarkPagesRows; until the user picks one,
// the first: follow the desktop.
inline constexpr Key kDarkPages{"Reading", "DarkPages", reading::kDarkPagesRows[0].stored};
// Whether the engine darkens pages without a dark style while pages are dark.
inline constexpr Key kDarkenPages{"Reading", "DarkenPages", reading::kDarkenOff};
// The zoom kept for each site: one key per site (reading::siteOf), its factor as
// text; empty once forgotten.
inline constexpr char kSiteZoom[] = "SiteZoom";
// The folder a page bookmarked with Ctrl+D goes into: the one last chosen for a
// bookmark in the bookmark panel, by its id; empty: the top.
inline constexpr Key kBookmarkFolder{"Bookmarks", "LastFolder", ""};

// An address as every key keeps it: without the password a typed login carries.
inline QString keptAddress(const QString &address)
{
    return addresses::withoutSecrets(address);
}
// Whether a start after a clean end brings back the windows of last time, as one
// after a crash does: "true" or "false".
inline constexpr Key kOpenWindowsFromLastTime{"Sessions", "OpenWindowsFromLastTime", "false"};
// The engine (engineage::Versions::identity) the user chose "Don't show again for
// this engine" for: its age is not told again until another engine runs.
inline constexpr Key kEngineAgeDismissed{"Engine", "AgeNoticeDismissed", ""};

inline QString read(const SettingsStore &store, const Key &key)
{
    return store.read(QLatin1String(key.section), QLatin1String(key.key), QLatin1String(key.fallback));
}

inline void write(SettingsStore &store, const Key &key, const QString &value)
{
    store.write(QLatin1String(key.section), QLatin1String(key.key), value);
}

// A key of the Home section that one of the subsystems' tables names.
inline QString readHome(const SettingsStore &store, const char *key, const QString &fallback)
{
    return store.read(QLatin1String(kHome), QLatin1String(key), fallback);
}

inline void writeHome(SettingsStore &store, const char *key, const QString &value)
{
    store.write(QLatin1String(kHome), QLatin1String(key), value);
}

} // namespace settingkeys
