// The keyboard shortcuts of the main window, as one table.
#pragma once

#include <array>

class frmBrowser;

namespace shortcuts {

enum class Action { Refresh, Stop, Back, Forward, AddressBar, SearchBox, ZoomIn, ZoomOut, ZoomReset, Find, Print };

struct Shortcut
{
    const char *keys; // in QKeySequence's portable text
    Action action;
};

inline constexpr std::array<Shortcut, 14> kTable{{
    {"F5", Action::Refresh},
    {"Esc", Action::Stop},
    {"Alt+Left", Action::Back},
    {"Alt+Right", Action::Forward},
    {"Ctrl+L", Action::AddressBar},
    {"Alt+D", Action::AddressBar},
    {"Ctrl+K", Action::SearchBox},
    {"Ctrl+E", Action::SearchBox},
    {"Ctrl++", Action::ZoomIn},
    // Plus without Shift, where it shares the key with "=".
    {"Ctrl+=", Action::ZoomIn},
    {"Ctrl+-", Action::ZoomOut},
    {"Ctrl+0", Action::ZoomReset},
    {"Ctrl+F", Action::Find},
    {"Ctrl+P", Action::Print},
}};

// Adds the table's keys to the window; they work wherever the focus is in it.
void install(frmBrowser &window);
void run(frmBrowser &window, Action action);

} // namespace shortcuts
