// The embedded browser control the main window drives: navigation, history and
// the three notifications that the page-load feedback follows.
#pragma once

#include "browser/seams/clearchoice.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

class BrowserControl : public QObject
{
    Q_OBJECT
public:
    // Command identifiers carried by navigationStateChanged.
    enum Command { AddressChanged = -1, ForwardAvailability = 1, BackAvailability = 2 };
    // How a load ended: on its own (loaded, or the engine's error page), or by stop().
    enum class LoadEnd { Ended, Stopped };
    Q_ENUM(LoadEnd)
    enum class FindDirection { Forward, Backward };

    using QObject::QObject;
    ~BrowserControl() override = default;

    // The widget that shows the pages; the main window places it in its frame.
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

    // One zoom step in (+1) or out (-1); 0 goes back to the normal size.
    virtual void zoom(int step) = 0;
    // Highlights every match of `text` on the page and moves to the next one in
    // `direction`; an empty text clears the highlights. The answer is findFinished.
    virtual void find(const QString &text, FindDirection direction, Qt::CaseSensitivity sensitivity) = 0;
    // Prints the page on `printer`, as the print dialog set it up, and returns at
    // once. The printer must stay until printFinished; progress and the end go to
    // statusText.
    virtual void print(QPrinter *printer) = 0;
    // Clears what the engine keeps of the chosen kinds, on its profile, and says
    // so through statusText. The program's own store is not the engine's.
    virtual void clearData(const ClearChoice &what) = 0;
    // Hands the screen back from a page that took all of it.
    virtual void exitFullScreen() = 0;
    // The sites (page hosts) where the user allows ads, as the store keeps them.
    virtual void allowAdsOn(const QStringList &sites) = 0;
    // The dictionaries that text fields on pages are checked with, as the store keeps
    // them; names without a dictionary are passed over, and none turns checking off.
    virtual void checkSpellingIn(const QStringList &languages) = 0;

    // The downloads of the whole program that still run, whichever page started them.
    virtual int downloadsInProgress() const = 0;
    // Asks the page whether it may close, through its own beforeunload (which may ask
    // the user), and answers once, later: true when it may. A window closes after it.
    virtual void askToClose(std::function<void(bool mayClose)> answer) = 0;
    // The engine's developer tools for the page, in a window of their own; raises
    // that window when it is open already.
    virtual void showDeveloperTools() = 0;
    // Asks for the page's source in a new window, through newWindowRequested.
    virtual void viewSource() = 0;

signals:
    void navigationStateChanged(int command, bool enabled);
    void loadStarted();
    void loadFinished(BrowserControl::LoadEnd end);
    void loadProgress(int percent);
    // The address of the link under the mouse; empty when the mouse leaves it.
    void linkHovered(const QString &address);
    // The answer to the latest find: the match shown, counted from 1, of `matches`;
    // 0 of 0 when there is none.
    void findFinished(int activeMatch, int matches);
    // A line for the status bar about work beside the page: downloads, printing.
    void statusText(const QString &text);
    // The print Print started has ended; its printer is free.
    void printFinished(bool ok);
    // The page asks for the whole screen (true) or gives it back (false).
    void fullScreenRequested(bool on);
    // The user allowed or blocked ads on a site from the page's menu: all such sites now.
    void adsAllowedChanged(const QStringList &sites);
    // A click on the page asked for `address` in a new window.
    void newWindowRequested(const QString &address);
    // The user ticked or unticked a dictionary in the page's menu: all those ticked now.
    void spellingLanguagesChanged(const QStringList &languages);
};
