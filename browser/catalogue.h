// The main window as created: toolbar buttons, pictures and status panels.
#pragma once

#include <array>

namespace catalogue {

struct ToolbarButton
{
    const char *key;      // nullptr for a separator
    const char *tooltip;
    const char *caption;
    int image;            // 1-based index into ImageList1
};

inline constexpr std::array<ToolbarButton, 27> kToolbar{{
    {"back", "Back", " ", 1},
    {"forward", "Forward", nullptr, 2},
    {"stop", "Stop", nullptr, 3},
    {"refresh", "Refresh", nullptr, 4},
    {nullptr, nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
    {"home", "Home", nullptr, 5},
    {nullptr, nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
    {"one", "My favorite site", nullptr, 6},
    {"two", "My 2nd favorite site", nullptr, 7},
    {"three", "My 3rd favorite site", nullptr, 8},
    {"four", "My 4th favorite site", nullptr, 9},
    {"five", "My 5th favorite site", nullptr, 10},
    {"six", "My 6th favorite site", nullptr, 11},
    {"seven", "My 7th favorite site", nullptr, 12},
    {"eight", "My 8th favorite site", nullptr, 13},
    {"nine", "My 9th favorite site", nullptr, 14},
    {"ten", "My 10th favorite site", nullptr, 15},
    {nullptr, nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
    {nullptr, nullptr, nullptr, 0},
    {"wwf", "WWE.com", nullptr, 16},
}};

// ImageList1, in index order; each key names its picture in the resources.
inline constexpr std::array<const char *, 16> kImageKeys{
    "left", "right", "stop", "refresh", "home", "one", "two", "three",
    "four", "five", "six", "seven", "eight", "nine", "ten", "wwf"};

// StatusBar1's panels, left to right, in pixels.
inline constexpr std::array<int, 3> kPanelWidths{96, 629, 96};

inline constexpr int kButtonWidth = 39;
inline constexpr int kButtonHeight = 38;
inline constexpr int kImageSize = 32;

} // namespace catalogue
