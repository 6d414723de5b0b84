// The composition root: the only place that knows both windows. It hands each
// window the seams, with "navigate the main window", "open About" and "quit"
// bound to itself, and creates (and loads) each window on first use.
#pragma once

#include "browser/seams/seams.h"

#include <QPointer>

class frmAbout;
class frmBrowser;

class Program
{
public:
    // `services` brings the store, dialogs, sound, browser factory and the final
    // quit; the window seams are filled in here.
    explicit Program(Seams services);
    ~Program();

    const Seams &seams() const { return m_seams; }

    // Process start: the splash, then the main window, which opens `firstAddress`
    // instead of the home page when one is given.
    void start(const QString &firstAddress = QString());

    frmBrowser &browserWindow();
    frmAbout &aboutWindow();
    bool aboutLoaded() const { return !m_about.isNull(); }
    void unloadAbout();
    // Unloads every window but the main one, then ends the program.
    void end();

private:
    void openAbout();

    Seams m_seams;
    std::function<void()> m_quit;
    QString m_firstAddress;
    QPointer<frmBrowser> m_browser;
    QPointer<frmAbout> m_about;
};
