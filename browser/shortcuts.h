// The keyboard shortcuts of the main window, as one table.
#pragma once

#include <array>

class frmBrowser;

namespace shortcuts {

struct Shortcut
{
    const char *keys; // in QKeySequence's portable text
    void (*run)(frmBrowser &window);
    // The menu entry that shows the keys and runs the same, if any.
    const char *menuEntry = nullptr;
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
void newWindow(frmBrowser &window);
void newPrivateWindow(frmBrowser &window);
void historyPage(frmBrowser &window);
void downloadsPage(frmBrowser &window);

inline constexpr std::array<Shortcut, 20> kTable{{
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
    {"Ctrl+N", newWindow, "mnunewwindow"},
    {"Ctrl+Shift+N", newPrivateWindow, "mnunewprivatewindow"},
    {"Ctrl+H", historyPage, "mnuhistory"},
    {"Ctrl+J", downloadsPage, "mnudownloads"},
    {"Ctrl+Shift+Y", downloadsPage},
}};

// Adds the table's keys to the window, or to the row's menu entry; they work
// wherever the focus is in the window.
void install(frmBrowser &window);

} // namespace shortcuts
