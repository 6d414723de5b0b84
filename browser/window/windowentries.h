// The window's own entries of the File menu: each row what it runs. The keys that
// the entries show are the shortcut table's, whose rows point at them.
#pragma once

class frmBrowser;

namespace windowentries {

struct Entry
{
    const char *name;
    const char *caption;
    void (*run)(frmBrowser &window);
};

void newWindow(frmBrowser &window);
void newPrivateWindow(frmBrowser &window);
void historyPage(frmBrowser &window);
void downloadsPage(frmBrowser &window);
void bookmarksPage(frmBrowser &window);
void exit(frmBrowser &window);

inline constexpr Entry kNewWindow{"mnunewwindow", "New &Window", newWindow};
inline constexpr Entry kNewPrivateWindow{"mnunewprivatewindow", "New &Private Window", newPrivateWindow};
inline constexpr Entry kHistory{"mnuhistory", "&History", historyPage};
inline constexpr Entry kDownloads{"mnudownloads", "&Downloads", downloadsPage};
inline constexpr Entry kBookmarks{"mnubookmarks", "&Bookmarks", bookmarksPage};
inline constexpr Entry kExit{"mnuexit", "E&xit", exit};

// Between the colour scheme and Exit, in this order.
inline constexpr const Entry *kWindowGroup[] = {&kNewWindow, &kNewPrivateWindow, &kHistory, &kDownloads,
                                                 &kBookmarks};

} // namespace windowentries
