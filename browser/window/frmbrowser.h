// The main window: the composition of its parts (toolbar, address bar, search box,
// favorite buttons, quick links, status panels, colour scheme, home page) around the
// page holder, laid out in their designed places. The parts talk to the holder and to
// the store, never to each other's controls; the window keeps the little that is its
// own: its menus and keys, its layout, its first activation and its end.
#pragma once

#include "browser/engine/browsercontrol.h"
#include "browser/seams/seams.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class AddressBar;
class CloseQuestions;
class QAction;
class ColorChoices;
class DarkPagesMenu;
class FavoriteButtons;
class FindBar;
class HomePageChoice;
class LinkMenus;
class MainToolbar;
class NavigationButtons;
class PageHolder;
class QMenu;
class QToolBar;
class QuickLinks;
class SearchBox;
class StatusPanels;
namespace windowentries {
struct Entry;
}

class frmBrowser : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmBrowser(const Seams &seams);
    ~frmBrowser() override;

    // A private window: its pages are off the record.
    bool isPrivate() const { return m_seams.offTheRecord; }

    // The parts.
    PageHolder &pages() const { return *m_pages; }
    AddressBar &addressBar() const { return *m_addressBar; }
    SearchBox &searchBox() const { return *m_searchBox; }
    FavoriteButtons &favorites() const { return *m_favorites; }
    NavigationButtons &navigation() const { return *m_navigation; }
    QuickLinks &quickLinks() const { return *m_quickLinks; }
    StatusPanels &statusPanels() const { return *m_statusPanels; }
    ColorChoices &colors() const { return *m_colors; }
    FindBar &findBar() const { return *m_findBar; }

    // Every stored choice applied, before the window is first shown.
    void load();
    // Moves the window a step below and right of `opener`, staying on screen.
    void placeAfter(const QWidget &opener);
    // The first page: `address` instead of the home page, when not empty. It is
    // not recorded in the recent-address list: only the address bar records.
    void setFirstAddress(const QString &address) { m_firstAddress = address; }

    // A page in a tab of its own, in front: `address`, or the home page when empty.
    void openTab(const QString &address = QString());
    // Another main window on the home page, placed after this one.
    void openNewWindow();
    void openNewPrivateWindow();
    // What a close asks first. Everything: the downloads that end with the program's
    // last window, then each page through its own beforeunload; PagesOnly, when the
    // downloads were asked about already (Ctrl+Q); Nothing, when the desktop session ends.
    enum class CloseAsking { Everything, PagesOnly, Nothing };
    // Closes the window, as its close button does.
    void exit(CloseAsking asking = CloseAsking::Everything);
    // Ctrl+Q: asks once about the downloads in progress, then closes every window.
    void quit();
    // F11: the window, all of it, on the whole screen, or back.
    void toggleFullScreen();
    // The File menu's entry for `entry`.
    QAction *menuAction(const windowentries::Entry &entry) const;

    // What the keys and the File menu do to the page in front.
    void findInPage();
    void printPage();
    void clearBrowsingData();
    void showHistory();
    void showDownloads();
    void stopOrLeaveFullScreen();
    bool isPageFullScreen() const { return m_fullScreenPage != nullptr; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Dialogs &dialogs() const { return *m_seams.dialogs; }

    void composeParts(QWidget *client);
    void placeControls();
    void orderKeyboardFocus();
    void createMenus();
    QMenu *fileMenu();
    QMenu *helpMenu();
    // "Turnbuckle", what tells a private window apart, and the page's title.
    QString titleBase() const;
    void showPageTitle();
    void firstActivation();
    void layOutFrame();
    void alignBars();
    // The client area's height that the designed layout takes: all of it but the find
    // bar's, while that shows at the bottom.
    int designedHeight() const;
    void firstMouseMove();
    void showPageFullScreen(bool on);
    // Whether the close may go on now; otherwise it asks first, and closes when agreed.
    bool mayClose();
    void unload();

    Seams m_seams;
    QWidget *m_frame = nullptr; // the pages' place
    QToolBar *m_secondToolbar = nullptr;
    PageHolder *m_pages = nullptr;
    MainToolbar *m_toolbar = nullptr;
    NavigationButtons *m_navigation = nullptr;
    AddressBar *m_addressBar = nullptr;
    SearchBox *m_searchBox = nullptr;
    FavoriteButtons *m_favorites = nullptr;
    QuickLinks *m_quickLinks = nullptr;
    LinkMenus *m_linkMenus = nullptr;
    StatusPanels *m_statusPanels = nullptr;
    ColorChoices *m_colors = nullptr;
    HomePageChoice *m_homePage = nullptr;
    DarkPagesMenu *m_darkPages = nullptr;
    FindBar *m_findBar = nullptr;
    QHash<const windowentries::Entry *, QAction *> m_entryActions;

    bool m_firstActivation = false;
    QString m_firstAddress;
    bool m_mouseMoved = false;
    bool m_unloading = false;
    CloseQuestions *m_closeQuestions = nullptr;
    CloseAsking m_closeAsking = CloseAsking::Everything;
    // Every question was answered yes; and whether that came inside the close that asked.
    bool m_closeAgreed = false;
    bool m_askingInClose = false;
    // While a page has the whole screen: that page, the window's own client area set
    // aside, and how the window was before.
    QPointer<BrowserControl> m_fullScreenPage;
    QWidget *m_clientBeforeFullScreen = nullptr;
    Qt::WindowStates m_stateBeforeFullScreen;
    QRect m_geometryBeforeFullScreen;
};
