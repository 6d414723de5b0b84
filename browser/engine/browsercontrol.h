// One page of a window, as the window sees it: navigation, history, the page's own
// state (its find, its print, its zoom), and the notices that the page-load feedback
// and the page's tab follow.
#pragma once

#include <QIcon>

#include "sessions/records.h"
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QPrinter;
class QWidget;

class BrowserControl : public QObject
{
    Q_OBJECT
public:
    // What navigationStateChanged carries.
    enum Command { AddressChanged = -1, ForwardAvailability = 1, BackAvailability = 2 };
    // Where a page asks for an address to open beside it.
    enum class Opening {
        ForegroundTab, // a link with a target, a script's window.open without features
        BackgroundTab, // a middle click, a Ctrl+click
        Window,        // a pop-up with window features, Shift+click, the menu's new window
        PrivateWindow, // the menu's new private window
    };
    Q_ENUM(Opening)
    // How a load ended: on its own (loaded, or the engine's error page), or by stop().
    enum class LoadEnd { Ended, Stopped };
    Q_ENUM(LoadEnd)
    enum class FindDirection { Forward, Backward };
    // How the page on screen came: over an encrypted connection whose certificate
    // checked out, over plain http, not at all since its certificate was refused, or
    // none of these (no page, the program's own pages, local files).
    enum class Security { None, Secure, NotSecure, CertificateRefused };
    Q_ENUM(Security)

    using QObject::QObject;
    ~BrowserControl() override = default;

    // The widget that shows the page; the window places it in its frame.
    virtual QWidget *widget() = 0;

    // Starts loading the address in place of the current page and returns at once.
    // An address that cannot be opened ends in the engine's error page, never in an
    // error to the caller.
    virtual void navigate(const QString &address) = 0;
    // Opens an https `address` and, only when https cannot connect, the same address
    // over http, saying so through statusText. The window hears one load.
    virtual void navigateHttpsFirst(const QString &address) = 0;
    // Shows a page that says `typed` cannot be opened, and why; address() is then
    // `typed`, so the address bar keeps what the user wrote.
    virtual void showCannotOpen(const QString &typed, const QString &why) = 0;
    // One step through the history; false, and nothing happens, when there is no
    // page in that direction.
    [[nodiscard]] virtual bool goBack() = 0;
    [[nodiscard]] virtual bool goForward() = 0;
    // Stops the page's load; downloads go on.
    virtual void stop() = 0;
    // Both ask first when the page is the answer to a form the page posted, since
    // loading it again sends the form again.
    virtual void reload() = 0;
    virtual void reloadPastCache() = 0;
    // Between loadStarted and loadFinished: what Stop and Refresh offer.
    virtual bool isLoading() const = 0;

    // The address of the page on screen; empty before any page was loaded.
    virtual QString address() const = 0;
    // The page's title as the engine reports it.
    virtual QString title() const = 0;
    // The site's icon; null while it has none.
    virtual QIcon icon() const = 0;
    // Whether the page plays sound now, and whether its sound is turned off.
    virtual bool isAudible() const = 0;
    virtual bool isMuted() const = 0;
    virtual void setMuted(bool muted) = 0;
    virtual Security security() const = 0;

    // One zoom step in (+1) or out (-1); 0 goes back to the normal size. The real
    // control keeps the zoom for the page's site (zoomChanged tells the result).
    virtual void zoom(int step) = 0;
    // The page's zoom factor now (1.0: the normal size).
    virtual double zoomFactor() const = 0;
    // Highlights every match of `text` on the page and moves to the next one in
    // `direction`; an empty text clears the highlights. The answer is findFinished.
    virtual void find(const QString &text, FindDirection direction, Qt::CaseSensitivity sensitivity) = 0;
    // Prints the page on `printer`, as the print dialog set it up, and returns at
    // once; the page keeps the printer until printFinished. Progress and the end go
    // to statusText.
    virtual void print(std::unique_ptr<QPrinter> printer) = 0;
    virtual bool isPrinting() const = 0;
    // Hands the screen back from a page that took all of it.
    virtual void exitFullScreen() = 0;

    // Asks the page whether it may close, through its own beforeunload (which may ask
    // the user), and answers once, later: true when it may. A window closes after it.
    virtual void askToClose(std::function<void(bool mayClose)> answer) = 0;
    // The engine's developer tools for the page, in a window of their own; raises
    // that window when it is open already.
    virtual void showDeveloperTools() = 0;
    // Asks for the page's source in a new window, through openRequested.
    virtual void viewSource() = 0;
    // What a session keeps of the page: its address and title, the engine's own back
    // and forward history, and the zoom. A page restored and not loaded yet gives
    // back what it was given, untouched.
    virtual sessions::SavedPage savedPage() const = 0;
    // Takes a saved page's history and zoom in place of its own, and loads nothing
    // until loadRestoredPage: a restored window behind others starts no renderer yet.
    // Meanwhile address() and title() are the saved page's, and a navigate loads the
    // saved page first, so that Back leads to it.
    virtual void restorePage(const sessions::SavedPage &page) = 0;
    // Loads what restorePage gave; false when there is nothing waiting to load.
    virtual bool loadRestoredPage() = 0;

signals:
    void navigationStateChanged(int command, bool enabled);
    // The page's zoom factor changed (1.0: the normal size), by a step or because a
    // page of a site with a kept zoom opened.
    void zoomChanged(double factor);
    void loadStarted();
    void loadFinished(BrowserControl::LoadEnd end);
    void loadProgress(int percent);
    void titleChanged();
    void iconChanged();
    void audibleChanged();
    // The address of the link under the mouse; empty when the mouse leaves it.
    void linkHovered(const QString &address);
    // The answer to the latest find: the match shown, counted from 1, of `matches`;
    // 0 of 0 when there is none.
    void findFinished(int activeMatch, int matches);
    // A line for the status bar about work beside the page: downloads, printing.
    void statusText(const QString &text);
    // The print that print() started has ended.
    void printFinished(bool ok);
    // The page asks for the whole screen (true) or gives it back (false).
    void fullScreenRequested(bool on);
    // The page, or a click on it, asks for `address` beside it.
    void openRequested(const QString &address, BrowserControl::Opening how);
    void securityChanged(BrowserControl::Security security);
    // The page's own menu is about to open: the window's parts may add their entries
    // at its end, while the signal is handled.
    void menuOpening(QMenu *menu);
};
