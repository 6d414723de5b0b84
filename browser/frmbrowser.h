// The main window: every control of the catalogue, and every handler of the
// program's subsystems. The handlers are defined in the folder of the subsystem
// that owns them (search/, favorites/, links/, customize/, ...).
#pragma once

#include <QColor>
#include <QMainWindow>
#include <memory>

class BrowserControl;
class Program;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTimer;
class QToolBar;
class ToolbarCompanion;
namespace colorscheme {
struct Target;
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
    explicit frmBrowser(Program &program);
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
    // The menu entry or menu named `name`.
    QAction *menuEntry(const QString &name) const;

    // Window: load, activation, layout, mouse hint, shutdown.
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_MouseMove();
    void Form_QueryUnload();
    void Form_Unload();
    void mnuexit_Click();

    // Address bar.
    void Combo1_Click();
    void Command2_Click();
    void Combo1_GotFocus();
    void Combo1_KeyPress(int &keyAscii);

    // Page-load feedback.
    void WebBrowser1_CommandStateChange(int command, bool enable);
    void WebBrowser1_DownloadBegin();
    void WebBrowser1_DownloadComplete();
    void Timer3_Timer();

    // Search box and engine menu.
    void Command1_Click();
    void Text1_GotFocus();
    void Text1_KeyPress(int &keyAscii);
    void mnuyahoo_Click();
    void mnugoogle_Click();
    void mnuexcite_Click();
    void mnusearchcom_Click();
    void mnudogpile_Click();
    void mnualtavista_Click();
    void mnugotosearch_Click();
    void mnuseekways_Click();
    void mnuabc_Click();
    void mnucbsnewssearch_Click();
    void mnufoxnewssearch_Click();
    void mnucnnnewssearch_Click();
    void mnunbcsearch_Click();

    // Favorite buttons: edit entries and use entries.
    void mnu1_Click();
    void mnu2_Click();
    void mnu3_Click();
    void mnu4_Click();
    void mnu5_Click();
    void mnu6_Click();
    void mnu7_Click();
    void mnu8_Click();
    void mnu9_Click();
    void mnu10_Click();
    void mnuf1_Click();
    void mnuf2_Click();
    void mnuf3_Click();
    void mnuf4_Click();
    void mnuf5_Click();
    void mnuf6_Click();
    void mnuf7_Click();
    void mnuf8_Click();
    void mnuf9_Click();
    void mnuf10_Click();

    // Toolbar, tabs and fixed destinations.
    void Toolbar1_ButtonClick(QAction *button);
    void TabStrip1_Click();
    void mnuwwfcom_Click();
    void mnuperformer1_Click();
    void mnuperformer2_Click();
    void mnuperformer3_Click();
    void mnuperformer4_Click();
    void mnuperformer5_Click();
    void mnuperformer6_Click();
    void mnuperformer7_Click();
    void mnuperformer8_Click();
    void mnuperformer9_Click();
    void mnuperformer10_Click();
    void mnuperformer11_Click();
    void mnurestofthewwflockerroom_Click();
    void mnuturnbucklehelphelp_Click();

    // Customisation.
    void mnuchangefontcoloraddressbar_Click();
    void mnuchangebackgroundcoloraddressbar_Click();
    void mnuchangefontcolorsearchbox_Click();
    void mnuchangebackgroundcolorsearchbox_Click();
    void mnusetmypage_Click();

    // Help.
    void mnuaboutturnbuckle_Click();

    // What any browser does beyond the menus: keys, full screen, find, print,
    // and the status of work beside the page.
    void WebBrowser1_StatusText(const QString &text);
    void WebBrowser1_FullScreenRequested(bool on);
    bool isPageFullScreen() const { return m_clientBeforeFullScreen != nullptr; }
    void focusAddressBar();
    void focusSearchBox();
    void findInPage();
    void printPage();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createToolbar();
    void createStatusBar();
    void createMenus();
    void wireControls();
    void setToolbarImages();
    void alignBars();
    bool routeEnter(QObject *field);
    void selectEngine(const QString &entryName);
    void editSlot(int slot);
    void useSlot(int slot);
    void showSlotAddress(int buttonPosition, const QString &address);
    QWidget *colorControl(const colorscheme::Target &target) const;
    void goToDestination(const QString &entryName);
    void chooseColor(const QString &entryName);

    Program &m_program;
    // The window's own state: the rest lives in the controls and the store.
    short m_recentCount = 0;
    bool m_firstActivation = false;
    std::unique_ptr<ToolbarCompanion> m_companion;
    bool m_mouseMoved = false;
    bool m_unloading = false;
    // While a page has the whole screen: the window's own client area, set aside,
    // and how the window was before.
    QWidget *m_clientBeforeFullScreen = nullptr;
    Qt::WindowStates m_stateBeforeFullScreen;
    QRect m_geometryBeforeFullScreen;
    QString m_lastFind;
};
