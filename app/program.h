// The composition root: the only place that knows the windows, every main window
// and the one About window. It hands each window its seams, bound to itself and
// to that window, and creates (and loads) each window when it is asked for.
#pragma once

#include "browser/seams/seams.h"
#include "sessions/startplan.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>

class QUrl;
class SessionWindows;
class frmAbout;
class frmBrowser;
namespace sessions {
class SessionKeeper;
}

class Program : public QObject
{
    Q_OBJECT
public:
    // Makes the browser control of a main window, private (off the record) or not.
    using BrowserFactory = std::function<BrowserControl *(QWidget *parent, bool offTheRecord)>;

    // `services` brings the store, dialogs, sound and the final quit; `makeBrowser`
    // the browser controls; the window seams are filled in here. `sessions`, when
    // given, keeps the normal windows and brings them back; it must outlive this.
    Program(Seams services, BrowserFactory makeBrowser, sessions::SessionKeeper *sessions = nullptr);
    ~Program() override;

    // The seams a normal main window gets.
    Seams seams() { return windowSeams(false); }

    // Before the first window: asks the session what this start brings back (the
    // windows of last time, or the session page that offers them) and takes
    // `firstAddress`, given on the command line, to open instead of the home page, or
    // in a tab beside what the session brings back.
    void planStart(const QString &firstAddress);
    // Process start: the splash, then the first windows.
    void start();
    // What the splash ends in: the windows the start brings back, the front one
    // last, or the first main window.
    void showFirstWindows();
    // The page the first window opens first, which the engine may prepare during
    // the splash: the restored front window's page, with its history; else the
    // address as planStart took it, the session page, or the home page.
    sessions::SavedPage firstPage() const;

    // The normal window the user was in last (the first one before any was
    // activated); loads the first main window if there is none.
    frmBrowser &browserWindow();
    // The window of either kind the user was in last; null when none is open.
    frmBrowser *lastActiveWindow() const;
    // Every main window still open, oldest first.
    QList<frmBrowser *> windows() const;
    // Loads a main window on `address` (when empty, the home page, or the private
    // start page for a private window), places it after `from` (or the last active
    // window) and brings it to the front.
    frmBrowser &openWindow(const QString &address, bool offTheRecord, const QWidget *from = nullptr);
    // What a later start asks for: its `address` (when it may be opened) in a tab of
    // the last active normal window, which comes to the front.
    void handOver(const QUrl &address);

    frmAbout &aboutWindow();
    bool aboutLoaded() const { return !m_about.isNull(); }
    void unloadAbout();
    // Closes every main window, oldest first, as its own Exit does; the last one
    // ends the program. Nothing is asked, unless `askPages`: then every page of every
    // window is asked first, and the windows close only once all of them agreed (the
    // downloads were asked about before); a page that says stay keeps them all.
    void closeAll(bool askPages = false);
    // Unloads About, then ends the program.
    void end();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Seams windowSeams(bool offTheRecord);
    // `followed`: a normal window reports to the session from its load.
    frmBrowser *loadWindow(bool offTheRecord, bool followed = true);
    // Saved windows back where they were, oldest first, `front` on top; its page
    // loads first, the others' after it. Returns the front one.
    frmBrowser &openSaved(const QList<sessions::SavedWindow> &saved, int front);
    static void bringToFront(frmBrowser &window);
    // Asks the pages of `asked` from `next` on, one window after another, then closes
    // every window.
    void askPagesThenCloseAll(const QList<QPointer<frmBrowser>> &asked, int next);
    // Once, for the run's first window, whichever way it came.
    void firstWindowMade(frmBrowser &window);
    void openAbout(QWidget *opener);
    void windowUnloaded(QWidget *window);

    Seams m_services;
    BrowserFactory m_makeBrowser;
    std::function<void()> m_quit;
    sessions::SessionKeeper *m_sessions;
    std::unique_ptr<SessionWindows> m_sessionWindows;
    sessions::StartPlan m_plan;
    QString m_firstAddress;
    // The command line's address, opened beside what the session brings back.
    QString m_besideSession;
    bool m_firstLoaded = false;
    QList<QPointer<frmBrowser>> m_windows;
    QPointer<frmBrowser> m_lastActive;
    QPointer<frmAbout> m_about;
    // The window About's links lead to.
    QPointer<frmBrowser> m_aboutOpener;
};
