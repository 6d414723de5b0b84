// What the windows and the subsystems may use of the world outside them. The
// composition root fills it in for each window; nothing here knows which window
// is which, so a window names itself where that matters.
#pragma once

#include <QString>
#include <functional>

class BrowserControl;
struct ClearChoice;
class Dialogs;
class QWidget;
class SettingsStore;
class SoundPlayer;
namespace history {
class HistoryStore;
}

struct Seams
{
    // Shared by every window of the process.
    SettingsStore *store = nullptr;
    Dialogs *dialogs = nullptr;
    SoundPlayer *sound = nullptr;
    // The pages visited in normal windows and the downloads: the address bar
    // completes from it and the clearing dialog empties it. Null: no history.
    history::HistoryStore *history = nullptr;
    std::function<BrowserControl *(QWidget *parent)> makeBrowser;
    // Clears what the private or the normal engine profile keeps of the chosen kinds;
    // returns the status line that says so.
    std::function<QString(bool offTheRecord, const ClearChoice &what)> clearProfileData;
    // A private window: its pages keep cookies, cache and site permissions in
    // memory only, and it records no address in the store unasked.
    bool offTheRecord = false;
    // The browser control of the window that opened About goes to `address`.
    std::function<void(const QString &address)> navigateMain;
    // Loads the About window if needed and brings it to the front; its links then
    // lead to `opener`.
    std::function<void(QWidget *opener)> openAbout;
    // Unloads the About window, if it is loaded.
    std::function<void()> closeAbout;
    // Opens another main window, placed after `from`, on `address` (when empty, the
    // home page, or the private start page for a private window), private or not.
    std::function<void(QWidget *from, const QString &address, bool offTheRecord)> openWindow;
    // `window` is unloaded; when it was the last, the program ends as `quit` does.
    std::function<void(QWidget *window)> windowUnloaded;
    // Unloads About, then ends the program: the event loop returns and the engine
    // is shut down in order.
    std::function<void()> quit;
    // The downloads of both profiles still running, which end with the program.
    std::function<int()> downloadsInProgress;
    // Whether `window` is the only main window open.
    std::function<bool(const QWidget *window)> isLastWindow;
    // Closes every main window, oldest first, each once its pages agree (Ctrl+Q).
    std::function<void()> closeAllWindows;
};
