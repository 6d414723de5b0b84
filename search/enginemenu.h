// The Integrated Search Engine menu as shown: the services in the menu's order, some
// hidden, the news services after a separator.
#pragma once

#include "search/enginecatalogue.h"

#include <array>
#include <string_view>

namespace enginemenu {

constexpr const enginecatalogue::Engine *keyed(std::string_view key)
{
    for (const enginecatalogue::Engine &engine : enginecatalogue::kEngines) {
        if (key == engine.key)
            return &engine;
    }
    return nullptr;
}

struct Entry
{
    const enginecatalogue::Engine *engine; // nullptr for the separator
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
    {nullptr, "mnusepnews", true},
    {keyed("cbsnews"), nullptr, true},
    {keyed("foxnews"), nullptr, false},
    {keyed("cnnnews"), nullptr, true},
    {keyed("nbcnews"), nullptr, true},
}};

constexpr bool namesEveryEngineOnce()
{
    std::size_t named = 0;
    for (const Entry &entry : kEntries)
        named += entry.engine != nullptr;
    return named == enginecatalogue::kEngines.size();
}
static_assert(namesEveryEngineOnce(), "every service has one entry in the menu");

} // namespace enginemenu
