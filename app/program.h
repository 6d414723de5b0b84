// The composition root: the only place that knows the windows, every main window
// and the one About window. It hands each window its seams, bound to itself and
// to that window, and creates (and loads) each window when it is asked for.
#pragma once

#include "browser/seams/seams.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QUrl;
class frmAbout;
class frmBrowser;

class Program : public QObject
{
    Q_OBJECT
public:
    // Makes the browser control of a main window, private (off the record) or not.
    using BrowserFactory = std::function<BrowserControl *(QWidget *parent, bool offTheRecord)>;

    // `services` brings the store, dialogs, sound and the final quit; `makeBrowser`
    // the browser controls; the window seams are filled in here.
    Program(Seams services, BrowserFactory makeBrowser);
    ~Program() override;

    // The seams a normal main window gets.
    Seams seams() { return windowSeams(false); }

    // Process start: the splash, then the first main window, which opens
    // `firstAddress` instead of the home page when one is given.
    void start(const QString &firstAddress = QString());
    // The address the first main window opens first, for `firstAddress` as start
    // takes it: that one, or the home page.
    QString firstPage(const QString &firstAddress) const;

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
    // ends the program. Nothing is asked, unless `askPages`: then each window closes
    // once its pages agree (the downloads were asked about before).
    void closeAll(bool askPages = false);
    // Unloads About, then ends the program.
    void end();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Seams windowSeams(bool offTheRecord);
    frmBrowser *loadWindow(bool offTheRecord);
    static void bringToFront(frmBrowser &window);
    void openAbout(QWidget *opener);
    void windowUnloaded(QWidget *window);

    Seams m_services;
    BrowserFactory m_makeBrowser;
    std::function<void()> m_quit;
    QString m_firstAddress;
    bool m_firstLoaded = false;
    QList<QPointer<frmBrowser>> m_windows;
    QPointer<frmBrowser> m_lastActive;
    QPointer<frmAbout> m_about;
    // The window About's links lead to.
    QPointer<frmBrowser> m_aboutOpener;
};
