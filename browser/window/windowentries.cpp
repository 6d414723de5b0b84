/*
 * Forwards each entry's plain function pointer to a method of the window, so the entry tables can
 * stay constant data.
 */
#include "browser/window/windowentries.h"

#include "browser/window/frmbrowser.h"

void windowentries::newWindow(frmBrowser &window) { window.openNewWindow(); }
void windowentries::newPrivateWindow(frmBrowser &window) { window.openNewPrivateWindow(); }
void windowentries::historyPage(frmBrowser &window) { window.showHistory(); }
void windowentries::downloadsPage(frmBrowser &window) { window.showDownloads(); }
void windowentries::bookmarksPage(frmBrowser &window) { window.showBookmarks(); }
void windowentries::exit(frmBrowser &window) { window.exit(); }
// Qt flips a checkable action before it emits triggered, so the mark is already the new one and
// only needs storing.
void windowentries::openWindowsFromLastTime(frmBrowser &window) { window.keepCheckMark(kOpenWindowsFromLastTime); }
void windowentries::reopenClosedWindow(frmBrowser &window) { window.reopenClosedWindow(); }
