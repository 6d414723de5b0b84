// One page of a window, as the window sees it: navigation, history, the page's own
// state (its last find, its print, its zoom), and the notices that the page-load
// feedback and the page's tab follow.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <memory>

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

    using QObject::QObject;
    ~BrowserControl() override = default;

    // The widget that shows the page; the window places it in its frame.
    virtual QWidget *widget() = 0;

    // Starts loading the address in place of the current page and returns at once.
    // An address that cannot be opened ends in the engine's error page, never in an
    // error to the caller.
    virtual void navigate(const QString &address) = 0;
    // One step through the history; false, and nothing happens, when there is no
    // page in that direction.
    [[nodiscard]] virtual bool goBack() = 0;
    [[nodiscard]] virtual bool goForward() = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;

    // The address of the page on screen; empty before any page was loaded.
    virtual QString address() const = 0;
    // The page's title as the engine reports it.
    virtual QString title() const = 0;
    // The site's icon; null while it has none.
    virtual QIcon icon() const = 0;
    virtual bool isLoading() const = 0;
    // Whether the page plays sound now, and whether its sound is turned off.
    virtual bool isAudible() const = 0;
    virtual bool isMuted() const = 0;
    virtual void setMuted(bool muted) = 0;

    // One zoom step in (+1) or out (-1); 0 goes back to the normal size. The real
    // control keeps the zoom for the page's site (zoomChanged tells the result).
    virtual void zoom(int step) = 0;
    // Highlights the next match of `text` on the page; an empty text clears it. The
    // page remembers it, so the next find starts from it.
    void find(const QString &text);
    QString lastFind() const { return m_lastFind; }
    // Prints the page on `printer`, as the print dialog set it up, and returns at
    // once; the page keeps the printer until printFinished. Progress and the end go
    // to statusText.
    virtual void print(std::unique_ptr<QPrinter> printer) = 0;
    virtual bool isPrinting() const = 0;
    // Hands the screen back from a page that took all of it.
    virtual void exitFullScreen() = 0;

signals:
    void navigationStateChanged(int command, bool enabled);
    // The page's zoom factor changed (1.0: the normal size), by a step or because a
    // page of a site with a kept zoom opened.
    void zoomChanged(double factor);
    void loadStarted();
    void loadFinished();
    void titleChanged();
    void iconChanged();
    void audibleChanged();
    // A line for the status bar about work beside the page: downloads, printing.
    void statusText(const QString &text);
    // The print that print() started has ended.
    void printFinished(bool ok);
    // The page asks for the whole screen (true) or gives it back (false).
    void fullScreenRequested(bool on);
    // The page, or a click on it, asks for `address` beside it.
    void openRequested(const QString &address, BrowserControl::Opening how);

protected:
    virtual void findText(const QString &text) = 0;

private:
    QString m_lastFind;
};

inline void BrowserControl::find(const QString &text)
{
    m_lastFind = text;
    findText(text);
}
