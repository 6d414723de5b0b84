// The window's own entries of the File menu: each row what it runs. The keys that
// the entries show are the shortcut table's, whose rows point at them.
#pragma once

#include "browser/settingkeys.h"

class frmBrowser;

namespace windowentries {

struct Entry
{
    const char *name;
    const char *caption;
    void (*run)(frmBrowser &window);
    // A check entry's mark: the store key that holds it, "true" or "false"; the
    // entry writes it, and follows it when another window does.
    const settingkeys::Key *checkMark = nullptr;
};

void newWindow(frmBrowser &window);
void newPrivateWindow(frmBrowser &window);
void historyPage(frmBrowser &window);
void downloadsPage(frmBrowser &window);
void bookmarksPage(frmBrowser &window);
void exit(frmBrowser &window);
void openWindowsFromLastTime(frmBrowser &window);
void reopenClosedWindow(frmBrowser &window);

inline constexpr Entry kNewWindow{"mnunewwindow", "New &Window", newWindow};
inline constexpr Entry kNewPrivateWindow{"mnunewprivatewindow", "New &Private Window", newPrivateWindow};
inline constexpr Entry kHistory{"mnuhistory", "&History", historyPage};
inline constexpr Entry kDownloads{"mnudownloads", "&Downloads", downloadsPage};
inline constexpr Entry kBookmarks{"mnubookmarks", "&Bookmarks", bookmarksPage};
inline constexpr Entry kExit{"mnuexit", "E&xit", exit};
inline constexpr Entry kOpenWindowsFromLastTime{"mnuopenwindowsfromlasttime", "Open Windows from Last Time",
                                                openWindowsFromLastTime, &settingkeys::kOpenWindowsFromLastTime};
inline constexpr Entry kReopenClosedWindow{"mnureopenclosedwindow", "Reopen Closed Window", reopenClosedWindow};

// Between the colour scheme and Exit, in this order.
inline constexpr const Entry *kWindowGroup[] = {&kNewWindow, &kNewPrivateWindow, &kHistory, &kDownloads,
                                                 &kBookmarks, &kOpenWindowsFromLastTime, &kReopenClosedWindow};

} // namespace windowentries
