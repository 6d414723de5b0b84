// Every place the program keeps a value in the settings store: section, key and
// what a reader assumes when the key is absent. The favorite slots and the colour
// targets add one key per row of their own tables, under `kHome`.
#pragma once

#include "browser/engine/makersite.h"
#include "browser/seams/settingsstore.h"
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
// The dictionaries ("en_US") that text fields are checked with, separated by blanks;
// empty when the user unticked them all. Until the user ticks one: the locale's.
inline constexpr Key kSpellingLanguages{"Spelling", "Languages", spelling::kLocaleLanguage};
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
