// Fixed destinations: the quick-link tabs, the federation and the Wrestlers menu.
// Addresses of outside sites are their current real ones.
#pragma once

#include "browser/engine/makersite.h"

#include <array>

namespace destinations {

// The federation's official site: toolbar button "wwf" and the menu entry.
inline constexpr char kFederation[] = "https://www.wwe.com/";

struct Tab
{
    const char *caption;
    const char *address; // nullptr: the home page setting decides
};

// TabStrip1's tabs in order; the first carries the home page.
inline constexpr std::array<Tab, 9> kTabs{{
    {"Home Page", nullptr},
    {"RAW", "https://www.wwe.com/shows/raw"},
    {"Varden Report", "https://www.wwe.com/news"},
    {"Wrestling Observer", "https://www.f4wonline.com/"},
    {"WrestleNotes", "https://www.wrestlenotes.com/"},
    {"ViciousWrestling", "https://www.viciouswrestling.com/"},
    {"Pro Wrestling Torch", "https://www.pwtorch.com/"},
    {"OrrisWWF", "https://www.orriswwf.com/wwf/"},
    {"Wrestling Trivia", makersite::quizPage},
}};

struct MenuLink
{
    const char *entry;
    const char *caption;
    const char *address;
};

// One page per menu entry; biographies lie at /superstars/<name>/bio/.
inline constexpr MenuLink kFederationEntry{"mnuwwfcom", "&WWE.com", kFederation};
inline constexpr std::array<MenuLink, 12> kWrestlers{{
    {"mnuperformer1", "John Cena", "https://www.johncena.com/"},
    {"mnuperformer2", "Roman Reigns", "https://www.wwe.com/superstars/romanreigns/bio/"},
    {"mnuperformer3", "The Undertaker", "https://www.undertaker.wwe.com/"},
    {"mnuperformer4", "Rey Mysterio", "https://www.reymysterio.com/"},
    {"mnuperformer5", "Triple H", "https://www.tripleh.wwe.com/"},
    {"mnuperformer6", "Randy Orton", "https://www.randyorton.com/"},
    {"mnuperformer7", "CM Punk", "https://www.cmpunk.com/"},
    {"mnuperformer8", "Seth Rollins", "https://www.wwe.com/superstars/sethrollins/bio/"},
    {"mnuperformer9", "Becky Lynch", "https://www.wwe.com/superstars/beckylynch/bio/"},
    {"mnuperformer10", "Rhea Ripley", "https://www.wwe.com/superstars/rhearipley/bio/"},
    {"mnuperformer11", "Cody Rhodes", "https://www.wwe.com/superstars/codyrhodes/bio/"},
    {"mnurestofthewwflockerroom", "The rest of the WWE Locker Room", "https://www.wwe.com/superstars"},
}};
inline constexpr MenuLink kHelpEntry{"mnuturnbucklehelphelp", "Turnbuckle &Help", makersite::helpPage};

} // namespace destinations
