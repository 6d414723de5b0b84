// What the windows and the subsystems may use of the world outside them. The
// composition root fills it in; nothing here knows which window is which.
#pragma once

#include <QString>
#include <functional>

class BrowserControl;
class Dialogs;
class QWidget;
class SettingsStore;
class SoundPlayer;

struct Seams
{
    SettingsStore *store = nullptr;
    Dialogs *dialogs = nullptr;
    SoundPlayer *sound = nullptr;
    std::function<BrowserControl *(QWidget *parent)> makeBrowser;
    // The main window's browser control goes to `address`.
    std::function<void(const QString &address)> navigateMain;
    // Loads the About window if needed and brings it to the front.
    std::function<void()> openAbout;
    // Unloads the About window, if it is loaded.
    std::function<void()> closeAbout;
    // Unloads every window but the main one, then ends the program: the event loop
    // returns and the engine is shut down in order.
    std::function<void()> quit;
};
