// The keyboard shortcuts of the main window, as one table.
#pragma once

#include "browser/window/windowentries.h"

#include <array>

class frmBrowser;

namespace shortcuts {

struct Shortcut
{
    const char *keys; // in QKeySequence's portable text
    void (*run)(frmBrowser &window);
    // The menu entry that shows the keys and runs its own action instead, if any.
    const windowentries::Entry *menuEntry = nullptr;
};

void refresh(frmBrowser &window);
void stopOrLeaveFullScreen(frmBrowser &window);
void back(frmBrowser &window);
void forward(frmBrowser &window);
void addressBar(frmBrowser &window);
void searchBox(frmBrowser &window);
void zoomIn(frmBrowser &window);
void zoomOut(frmBrowser &window);
void zoomReset(frmBrowser &window);
void find(frmBrowser &window);
void print(frmBrowser &window);
void clearData(frmBrowser &window);
void newTab(frmBrowser &window);
void closeTab(frmBrowser &window);
void nextTab(frmBrowser &window);
void previousTab(frmBrowser &window);
void reopenClosedTab(frmBrowser &window);
void lastTab(frmBrowser &window);
// Alt+1 to Alt+8: the tab at that place.
template <int Place>
void tabAt(frmBrowser &window);
void reloadPastCache(frmBrowser &window);
void quit(frmBrowser &window);
void fullScreen(frmBrowser &window);
void pageSource(frmBrowser &window);
void developerTools(frmBrowser &window);
void home(frmBrowser &window);

inline constexpr std::array<Shortcut, 46> kTable{{
    {"F5", refresh},
    {"Esc", stopOrLeaveFullScreen},
    {"Alt+Left", back},
    {"Alt+Right", forward},
    {"Ctrl+L", addressBar},
    {"Alt+D", addressBar},
    {"Ctrl+K", searchBox},
    {"Ctrl+E", searchBox},
    {"Ctrl++", zoomIn},
    // Plus without Shift, where it shares the key with "=".
    {"Ctrl+=", zoomIn},
    {"Ctrl+-", zoomOut},
    {"Ctrl+0", zoomReset},
    {"Ctrl+F", find},
    {"Ctrl+P", print},
    {"Ctrl+Shift+Del", clearData},
    {"Ctrl+N", nullptr, &windowentries::kNewWindow},
    {"Ctrl+Shift+N", nullptr, &windowentries::kNewPrivateWindow},
    {"Ctrl+H", nullptr, &windowentries::kHistory},
    {"Ctrl+J", nullptr, &windowentries::kDownloads},
    {"Ctrl+Shift+Y", windowentries::downloadsPage},
    {"Ctrl+T", newTab},
    {"Ctrl+W", closeTab},
    {"Ctrl+Tab", nextTab},
    {"Ctrl+PgDown", nextTab},
    {"Ctrl+Shift+Tab", previousTab},
    {"Ctrl+PgUp", previousTab},
    {"Ctrl+Shift+T", reopenClosedTab},
    {"Alt+1", tabAt<1>},
    {"Alt+2", tabAt<2>},
    {"Alt+3", tabAt<3>},
    {"Alt+4", tabAt<4>},
    {"Alt+5", tabAt<5>},
    {"Alt+6", tabAt<6>},
    {"Alt+7", tabAt<7>},
    {"Alt+8", tabAt<8>},
    {"Alt+9", lastTab},
    {"Ctrl+R", refresh},
    {"Ctrl+Shift+R", reloadPastCache},
    {"Shift+F5", reloadPastCache},
    {"F6", addressBar},
    {"Ctrl+Q", quit},
    {"F11", fullScreen},
    {"Ctrl+U", pageSource},
    {"F12", developerTools},
    {"Ctrl+Shift+I", developerTools},
    {"Alt+Home", home},
}};

// Adds the table's keys to the window, or to the row's menu entry; they work
// wherever the focus is in the window.
void install(frmBrowser &window);

} // namespace shortcuts
