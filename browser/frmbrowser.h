// The main window: every control of the catalogue, and every operation of the
// program's subsystems. Each operation is defined in the folder of the subsystem
// that owns it (search/, favorites/, links/, customize/), which also connects its
// own table rows and restores its own state at load.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <array>
#include <memory>

#include "browser/seams/seams.h"

class AddressCompletion;
class BrowserControl;
class Dialogs;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class SettingsStore;
// The rows of the subsystems' tables that the window's operations take.
namespace colorscheme {
struct Target;
}
namespace destinations {
struct MenuLink;
}
namespace enginecatalogue {
struct Engine;
}

// The toolbar's pictures, by 1-based index, as the catalogue lists them.
class ImageList : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QStringList keys;
    QList<QIcon> images;
};

// The colour picker: one current colour shared by every target.
class CommonDialog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QColor color = Qt::black;
};

class frmBrowser : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmBrowser(const Seams &seams);
    ~frmBrowser() override;

    // The controls, by their catalogue names.
    QToolBar *Toolbar1;
    QToolBar *UCmoreToolbar;
    QPushButton *Command2;
    QPushButton *Command1;
    QLineEdit *Text1;
    QTimer *Timer3;
    QStatusBar *StatusBar1;
    CommonDialog *CommonDialog1;
    QComboBox *Combo1;
    QWidget *Picture1;
    BrowserControl *WebBrowser1;
    QTabBar *TabStrip1;
    ImageList *ImageList1;
    QLabel *Label2;
    QLabel *Label1;

    // Status-bar panel 1 to 3.
    QLabel *panel(int position) const;
    // The toolbar button at 1-based `position`, separators counted.
    QAction *toolbarButton(int position) const;
    // The toolbar button of favorite slot `slot`.
    QAction *favoriteButton(int slot) const;
    // The menu entry or menu named `name`.
    QAction *menuEntry(const QString &name) const;

    // A private window: its pages are off the record.
    bool isPrivate() const { return m_seams.offTheRecord; }

    // Window: load, activation, layout, mouse hint, shutdown.
    void Form_Load();
    // Moves the window a step below and right of `opener`, staying on screen.
    void placeAfter(const QWidget &opener);
    // The first page: `address` instead of the home page, when not empty. It is
    // not recorded in the recent-address list: only the address bar records.
    void setFirstAddress(const QString &address) { m_firstAddress = address; }
    void Form_Activate();
    void Form_Resize();
    void Form_MouseMove();
    void Form_QueryUnload();
    void Form_Unload();
    void mnuexit_Click();
    // A new main window on the home page, private or not, placed after this one.
    void openNewWindow(bool offTheRecord);

    // Address bar.
    void Combo1_Click();
    void Command2_Click();
    void Combo1_GotFocus();
    void Combo1_KeyPress(int &keyAscii);
    // The list of visited pages under the address bar.
    AddressCompletion *completion() const { return m_completion; }

    // Page-load feedback.
    void WebBrowser1_navigationStateChanged(int command, bool enable);
    void WebBrowser1_loadStarted();
    void WebBrowser1_loadFinished();
    void Timer3_Timer();

    // Search box and engine menu.
    void Command1_Click();
    void Text1_GotFocus();
    void Text1_KeyPress(int &keyAscii);
    void selectEngine(const enginecatalogue::Engine &engine);

    // Favorite buttons, by slot number 1 to 10: ask for the address, or go there
    // (and add the page on screen to an empty slot).
    void editFavorite(int slot);
    void openFavorite(int slot);

    // Toolbar, tabs and fixed destinations.
    void Toolbar1_ButtonClick(QAction *button);
    void TabStrip1_Click();
    void goBack();
    void goForward();
    void stopLoading();
    void refreshPage();
    void goHome();
    void goToDestination(const destinations::MenuLink &link);

    // Customisation.
    void chooseColor(const colorscheme::Target &target);
    void mnusetmypage_Click();

    // What any browser does beyond the menus: keys, full screen, find, print,
    // and the status of work beside the page.
    void WebBrowser1_statusText(const QString &text);
    void WebBrowser1_fullScreenRequested(bool on);
    bool isPageFullScreen() const { return m_clientBeforeFullScreen != nullptr; }
    void focusAddressBar();
    void focusSearchBox();
    void findInPage();
    void printPage();
    void clearBrowsingData();
    // The history and the downloads pages, in this window.
    void showHistory();
    void showDownloads();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    SettingsStore &store() const { return *m_seams.store; }
    Dialogs &dialogs() const { return *m_seams.dialogs; }

    void createControls();
    void placeControls();
    void createToolbar();
    void createStatusBar();
    void createMenus();
    void wireControls();
    void setToolbarImages();
    // "Turnbuckle", and what tells a private window apart.
    QString titleBase() const;
    // Runs `restore` whenever another window writes one of `keys` of the Home section.
    void followHomeKeys(const QStringList &keys, void (frmBrowser::*restore)());
    // Runs `write`, which stores this window's user's choice. The window shows the
    // choice itself, in the order its handler has; only the others follow the store.
    void writeOwnChoice(const std::function<void()> &write);
    // The store's spelling languages, for the profile of this window's page.
    void restoreSpelling();
    void alignBars();
    void holdPanelSizes();
    bool routeEnter(QObject *field);
    void showSlotAddress(int slot, const QString &address);
    QWidget *colorControl(const colorscheme::Target &target) const;

    // Each subsystem connects its own menu rows and restores its own state at load.
    void wireEngineMenu();
    void restoreEngineChoice();
    void wireFavoriteMenus();
    void restoreFavoriteTooltips();
    void wireLinkMenus();
    void restoreTabs();
    void wireCustomizeMenus();
    void restoreColors();
    void showHomePage();

    Seams m_seams;
    // The window's own state: the rest lives in the controls and the store.
    // The recent-address counter is set at load and never changes: its text is the
    // key the last address is stored under, so the store keeps one address only.
    short m_recentCount = 0;
    bool m_firstActivation = false;
    QString m_firstAddress;
    AddressCompletion *m_completion = nullptr;
    std::array<QLabel *, 3> m_panels{}; // StatusBar1's, left to right
    bool m_mouseMoved = false;
    bool m_unloading = false;
    bool m_writingOwnChoice = false;
    // While a page has the whole screen: the window's own client area, set aside,
    // and how the window was before.
    QWidget *m_clientBeforeFullScreen = nullptr;
    Qt::WindowStates m_stateBeforeFullScreen;
    QRect m_geometryBeforeFullScreen;
    QString m_lastFind;
    // The printer of the print under way, which the engine uses until it ends.
    std::unique_ptr<QPrinter> m_printer;
};
