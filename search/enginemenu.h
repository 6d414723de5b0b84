// The Integrated Search Engine menu as shown: the services in the menu's order, some
// hidden, the news services after a separator.
#pragma once

#include "search/enginecatalogue.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace enginemenu {

// Rows name their service by its place in the catalogue, not by its address: a build
// with the sanitizers cannot tell at compile time that an object's address is not null.
inline constexpr std::size_t kSeparator = enginecatalogue::kEngines.size();
inline constexpr std::size_t kUnknown = kSeparator + 1;

constexpr std::size_t keyed(std::string_view key)
{
    for (std::size_t place = 0; place < enginecatalogue::kEngines.size(); ++place) {
        if (key == enginecatalogue::kEngines[place].key)
            return place;
    }
    return kUnknown;
}

struct Entry
{
    std::size_t engine; // the place in the catalogue, or kSeparator
    const char *separatorName;
    bool visible;
};

inline constexpr std::array<Entry, 14> kEntries{{
    {keyed("yahoo"), nullptr, true},
    {keyed("google"), nullptr, true},
    {keyed("excite"), nullptr, true},
    {keyed("search"), nullptr, true},
    {keyed("dogpile"), nullptr, true},
    {keyed("altavista"), nullptr, true},
    {keyed("overture"), nullptr, true},
    {keyed("seekways"), nullptr, true},
    {keyed("abc"), nullptr, false},
    {kSeparator, "mnusepnews", true},
    {keyed("cbsnews"), nullptr, true},
    {keyed("foxnews"), nullptr, false},
    {keyed("cnnnews"), nullptr, true},
    {keyed("nbcnews"), nullptr, true},
}};

constexpr bool namesEveryEngineOnce()
{
    for (std::size_t place = 0; place < enginecatalogue::kEngines.size(); ++place) {
        int named = 0;
        for (const Entry &entry : kEntries)
            named += entry.engine == place;
        if (named != 1)
            return false;
    }
    for (const Entry &entry : kEntries) {
        if (entry.engine == kUnknown)
            return false;
    }
    return true;
}
static_assert(namesEveryEngineOnce(), "every service has one entry in the menu");

} // namespace enginemenu
