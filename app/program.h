// The composition root: the seams the windows use, and the windows themselves,
// each created (and loaded) on first use.
#pragma once

#include <QPointer>
#include <functional>

class BrowserControl;
class Dialogs;
class QWidget;
class SettingsStore;
class SoundPlayer;
class frmAbout;
class frmBrowser;

struct Seams
{
    SettingsStore *store = nullptr;
    Dialogs *dialogs = nullptr;
    SoundPlayer *sound = nullptr;
    std::function<BrowserControl *(QWidget *parent)> makeBrowser;
    // Ends the program: the event loop returns and main() shuts the engine down.
    std::function<void()> quit;
};

class Program
{
public:
    explicit Program(Seams seams);
    ~Program();

    SettingsStore &store() const { return *m_seams.store; }
    Dialogs &dialogs() const { return *m_seams.dialogs; }
    SoundPlayer &sound() const { return *m_seams.sound; }
    BrowserControl *createBrowserControl(QWidget *parent) const { return m_seams.makeBrowser(parent); }

    // Process start: the splash, then the main window.
    void start();

    frmBrowser &browserWindow();
    frmAbout &aboutWindow();
    bool aboutLoaded() const { return !m_about.isNull(); }
    // Unloads the About window, if it is loaded.
    void unloadAbout();
    // Unloads every window but the main one, then ends the program.
    void end();

private:
    Seams m_seams;
    QPointer<frmBrowser> m_browser;
    QPointer<frmAbout> m_about;
};
