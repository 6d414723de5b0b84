// The embedded browser control the main window drives: navigation, history and
// the three notifications that the page-load feedback follows.
#pragma once

#include "browser/seams/clearchoice.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

class BrowserControl : public QObject
{
    Q_OBJECT
public:
    // Command identifiers carried by navigationStateChanged.
    enum Command { AddressChanged = -1, ForwardAvailability = 1, BackAvailability = 2 };
    // How the page on screen came: over an encrypted connection whose certificate
    // checked out, over plain http, not at all since its certificate was refused, or
    // none of these (no page, the program's own pages, local files).
    enum class Security { None, Secure, NotSecure, CertificateRefused };
    Q_ENUM(Security)

    using QObject::QObject;
    ~BrowserControl() override = default;

    // The widget that shows the pages; the main window places it in its frame.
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
    virtual Security security() const = 0;

    // One zoom step in (+1) or out (-1); 0 goes back to the normal size.
    virtual void zoom(int step) = 0;
    // Highlights the next match of `text` on the page; an empty text clears it.
    virtual void find(const QString &text) = 0;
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
    // The answers the user asked to be remembered, per site, to "Open this link with
    // <program>?", as the store keeps them.
    virtual void rememberHandOuts(const QStringList &choices) = 0;

signals:
    void navigationStateChanged(int command, bool enabled);
    void loadStarted();
    void loadFinished();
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
    void securityChanged(BrowserControl::Security security);
    // The user had an answer about a link for another program remembered: all such answers now.
    void handOutsRemembered(const QStringList &choices);
};
