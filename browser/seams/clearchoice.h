// What the user chose to clear of what the engine keeps, and the kinds as a table:
// the dialog's check box for each and the words the status bar reports it with.
#pragma once

#include <array>

struct ClearChoice
{
    bool cookies = false;
    bool cache = false;
    bool history = false;
};

struct ClearKind
{
    const char *objectName;
    const char *caption; // the check box
    const char *cleared; // in "Cleared …"
    bool ClearChoice::*chosen;
    bool tickedAtFirst;
};

// Cookies start unticked: clearing them logs the user out of every site.
inline constexpr std::array<ClearKind, 3> kClearKinds{{
    {"clearCookies", "Cookies and site data", "cookies and site data", &ClearChoice::cookies, false},
    {"clearCache", "Cached images and files", "cached files", &ClearChoice::cache, true},
    {"clearHistory", "Visited-page history", "visited-page history", &ClearChoice::history, true},
}};
