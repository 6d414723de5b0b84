// Fixed destinations: the quick-link tabs, the federation and the Wrestlers menu.
// Addresses of outside sites are their current real ones.
#pragma once

#include "browser/makersite.h"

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
    const char *address;
};

// One page per menu entry; biographies lie at /superstars/<name>/bio/.
inline constexpr std::array<MenuLink, 14> kMenuLinks{{
    {"mnuwwfcom", kFederation},
    {"mnuperformer1", "https://www.johncena.com/"},
    {"mnuperformer2", "https://www.wwe.com/superstars/romanreigns/bio/"},
    {"mnuperformer3", "https://www.undertaker.wwe.com/"},
    {"mnuperformer4", "https://www.reymysterio.com/"},
    {"mnuperformer5", "https://www.tripleh.wwe.com/"},
    {"mnuperformer6", "https://www.randyorton.com/"},
    {"mnuperformer7", "https://www.cmpunk.com/"},
    {"mnuperformer8", "https://www.wwe.com/superstars/sethrollins/bio/"},
    {"mnuperformer9", "https://www.wwe.com/superstars/beckylynch/bio/"},
    {"mnuperformer10", "https://www.wwe.com/superstars/rhearipley/bio/"},
    {"mnuperformer11", "https://www.wwe.com/superstars/codyrhodes/bio/"},
    {"mnurestofthewwflockerroom", "https://www.wwe.com/superstars"},
    {"mnuturnbucklehelphelp", makersite::helpPage},
}};

} // namespace destinations
