// The main window as created: where each control sits, the toolbar's buttons and
// pictures, and the status panels.
#pragma once

#include <array>

namespace catalogue {

// Where a control sits in the client area at creation, in twips, by object name.
struct Placement
{
    const char *name;
    int left, top, width, height;
};

inline constexpr int kClientWidth = 11880;
inline constexpr int kClientHeight = 7905;

inline constexpr std::array<Placement, 12> kPlacements{{
    {"Toolbar1", 0, 0, 11880, 660},
    {"UCmoreToolbar", 0, 1560, 12120, 390},
    {"Command2", 11160, 720, 735, 375},
    {"Command1", 4680, 720, 1215, 375},
    {"Text1", 2160, 720, 2415, 315},
    {"StatusBar1", 0, 7500, 11880, 405},
    {"Combo1", 6960, 720, 4095, 315},
    {"Picture1", 0, 1980, 8355, 7335},
    {"WebBrowser1", 0, 0, 8175, 9600}, // inside Picture1
    {"TabStrip1", 0, 1200, 6675, 375},
    {"Label2", 6000, 720, 1095, 255},
    {"Label1", 120, 720, 2055, 255},
}};

// What a toolbar button does when pressed.
enum class Press { Nothing, Back, Forward, Stop, Refresh, Home, Favorite, Federation };

struct ToolbarButton
{
    const char *key;      // the button's object name; nullptr for a separator
    const char *tooltip;
    const char *caption;
    int image;            // 1-based index into ImageList1
    Press press;
    int slot;             // the favorite slot a Favorite button opens
    // What a screen reader calls the button: the tooltip is its description and
    // changes with the stored address; the name says what the button is for, and
    // differs from every menu-bar entry of the window.
    const char *accessibleName;
};

inline constexpr ToolbarButton kSeparator{nullptr, nullptr, nullptr, 0, Press::Nothing, 0, nullptr};

inline constexpr std::array<ToolbarButton, 27> kToolbar{{
    {"back", "Back", " ", 1, Press::Back, 0, "Back"},
    {"forward", "Forward", nullptr, 2, Press::Forward, 0, "Forward"},
    {"stop", "Stop", nullptr, 3, Press::Stop, 0, "Stop"},
    {"refresh", "Refresh", nullptr, 4, Press::Refresh, 0, "Refresh"},
    kSeparator,
    kSeparator,
    {"home", "Home", nullptr, 5, Press::Home, 0, "Home"},
    kSeparator,
    kSeparator,
    kSeparator,
    kSeparator,
    kSeparator,
    kSeparator,
    {"one", "My favorite site", nullptr, 6, Press::Favorite, 1, "Favorite 1"},
    {"two", "My 2nd favorite site", nullptr, 7, Press::Favorite, 2, "Favorite 2"},
    {"three", "My 3rd favorite site", nullptr, 8, Press::Favorite, 3, "Favorite 3"},
    {"four", "My 4th favorite site", nullptr, 9, Press::Favorite, 4, "Favorite 4"},
    {"five", "My 5th favorite site", nullptr, 10, Press::Favorite, 5, "Favorite 5"},
    {"six", "My 6th favorite site", nullptr, 11, Press::Favorite, 6, "Favorite 6"},
    {"seven", "My 7th favorite site", nullptr, 12, Press::Favorite, 7, "Favorite 7"},
    {"eight", "My 8th favorite site", nullptr, 13, Press::Favorite, 8, "Favorite 8"},
    {"nine", "My 9th favorite site", nullptr, 14, Press::Favorite, 9, "Favorite 9"},
    {"ten", "My 10th favorite site", nullptr, 15, Press::Favorite, 10, "Favorite 10"},
    kSeparator,
    kSeparator,
    kSeparator,
    {"wwf", "WWE.com", nullptr, 16, Press::Federation, 0, "Go to WWE.com"},
}};

// ImageList1, in index order; each key names its picture in the resources.
inline constexpr std::array<const char *, 16> kImageKeys{
    "left", "right", "stop", "refresh", "home", "one", "two", "three",
    "four", "five", "six", "seven", "eight", "nine", "ten", "wwf"};

// StatusBar1's panels, left to right.
struct StatusPanel
{
    int width; // in pixels
    const char *accessibleName;
};

inline constexpr std::array<StatusPanel, 3> kPanels{{
    {96, "Progress"},   // "Getting Page...", "Got it"
    {629, "Status"},    // what the engine is doing, the address loaded, a link's address
    {96, "Clock"},
}};

inline constexpr int kButtonWidth = 39;
inline constexpr int kButtonHeight = 38;
inline constexpr int kImageSize = 32;

} // namespace catalogue
