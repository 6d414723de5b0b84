// The main window as created: controls, toolbar, status bar and menu bar.
#include "browser/window/frmbrowser.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

// Pins down what a newly made window holds, by object name, position, caption and pixel. Qt Test
// calls init before each test and each data row and cleanup after it, so every check starts from a
// new window and no test sees what another did.
class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void toolbarButtons();
    void separatorsRaiseNoAction();
    void imageList();
    void statusPanels();
    void controlGeometry_data();
    void controlGeometry();
    void tabOrder();
    void defaultButtonAndTimer();
    void topLevelMenus();
    void menuEntries_data();
    void menuEntries();

private:
    // The window is built on the seams of this program, so the program has to be there first and
    // go last.
    std::unique_ptr<TestProgram> m_program;
    // Owned by the test: made in init and deleted in cleanup.
    frmBrowser *m_window = nullptr;
};

void TestCatalogue::init()
{
    m_program = std::make_unique<TestProgram>();
    m_window = new frmBrowser(m_program->program->seams());
}

void TestCatalogue::cleanup()
{
    // The window goes before the program whose seams it was given, the reverse of the order in
    // init.
    delete m_window;
    m_program.reset();
}

void TestCatalogue::toolbarButtons()
{
    const QList<QAction *> buttons = controls::toolbar(*m_window)->actions();
    // 16 buttons and 11 separators. The loop below parts them, so the lists of keys and tooltips
    // hold the buttons alone.
    QCOMPARE(buttons.size(), 27);
    QStringList keys, tooltips;
    int separators = 0;
    for (QAction *b : buttons) {
        if (b->isSeparator()) {
            ++separators;
            continue;
        }
        keys << b->data().toString();
        tooltips << b->toolTip();
    }
    QCOMPARE(separators, 11);
    QCOMPARE(keys, (QStringList{"back", "forward", "stop", "refresh", "home", "one", "two", "three", "four",
                                "five", "six", "seven", "eight", "nine", "ten", "wwf"}));
    QCOMPARE(tooltips, (QStringList{"Back", "Forward", "Stop", "Refresh", "Home", "My favorite site",
                                    "My 2nd favorite site", "My 3rd favorite site", "My 4th favorite site",
                                    "My 5th favorite site", "My 6th favorite site", "My 7th favorite site",
                                    "My 8th favorite site", "My 9th favorite site", "My 10th favorite site",
                                    "WWE.com"}));
    // Positions count from 1 and include the separators. Home is the fifth button but stands at 7,
    // because 5 and 6 are separators; ten is at 23 and wwf at 27, with three separators between
    // them.
    QCOMPARE(controls::toolbarButton(*m_window, 1)->text(), QString(" "));
    QCOMPARE(controls::toolbarButton(*m_window, 7)->data().toString(), QString("home"));
    QCOMPARE(controls::toolbarButton(*m_window, 23)->data().toString(), QString("ten"));
    QCOMPARE(controls::toolbarButton(*m_window, 27)->data().toString(), QString("wwf"));
    // The size of the widget the toolbar made for the action, as an action has no size itself.
    QCOMPARE(controls::toolbar(*m_window)->widgetForAction(controls::toolbarButton(*m_window, 1))->size(), QSize(39, 38));
}

// A separator's widget is not a tool button, so it has nothing to press. The positions are counted
// as in toolbarButtons, from 1 with the separators included.
void TestCatalogue::separatorsRaiseNoAction()
{
    QSignalSpy triggered(controls::toolbar(*m_window), &QToolBar::actionTriggered);
    for (int position : {5, 6, 8, 13, 24, 26}) {
        QAction *separator = controls::toolbarButton(*m_window, position);
        QVERIFY(separator->isSeparator());
        QVERIFY(!controls::toolbar(*m_window)->widgetForAction(separator)->inherits("QToolButton"));
    }
    QCOMPARE(triggered.count(), 0);
}

void TestCatalogue::imageList()
{
    // These are the toolbar's keys in the same order, but for the first two: the pictures are
    // called "left" and "right" where the buttons are "back" and "forward".
    QCOMPARE(m_window->findChild<ImageList *>(QStringLiteral("ImageList1"))->keys,
             (QStringList{"left", "right", "stop", "refresh", "home", "one", "two", "three", "four", "five",
                          "six", "seven", "eight", "nine", "ten", "wwf"}));
    // An icon with no picture gives a null pixmap, so this shows that each image really loaded.
    for (const QIcon &image : m_window->findChild<ImageList *>(QStringLiteral("ImageList1"))->images)
        QVERIFY(!image.pixmap(32, 32).isNull());
}

// Panels are numbered from 1, as toolbar positions are. They start out empty, and their widths are
// fixed values, not shares of the window.
void TestCatalogue::statusPanels()
{
    QCOMPARE(controls::panel(*m_window, 1)->width(), 96);
    QCOMPARE(controls::panel(*m_window, 2)->width(), 629);
    QCOMPARE(controls::panel(*m_window, 3)->width(), 96);
    for (int i = 1; i <= 3; ++i)
        QVERIFY(controls::panel(*m_window, i)->text().isEmpty());
}

// Each rectangle is x, y, width and height within the control's parent. Some controls overlap or
// run past the edge, and that is expected: Label2 covers 400 to 473 while Combo1 begins at 464,
// and UCmoreToolbar is 808 wide in an area of 792.
void TestCatalogue::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("Toolbar1") << "Toolbar1" << QRect(0, 0, 792, 44);
    QTest::newRow("UCmoreToolbar") << "UCmoreToolbar" << QRect(0, 104, 808, 26);
    QTest::newRow("Command2") << "Command2" << QRect(744, 48, 49, 25);
    QTest::newRow("Command1") << "Command1" << QRect(312, 48, 81, 25);
    QTest::newRow("Text1") << "Text1" << QRect(144, 48, 161, 21);
    QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 500, 792, 27);
    QTest::newRow("Combo1") << "Combo1" << QRect(464, 48, 273, 21);
    QTest::newRow("TabStrip1") << "TabStrip1" << QRect(0, 80, 445, 25);
    QTest::newRow("Label2") << "Label2" << QRect(400, 48, 73, 17);
    QTest::newRow("Label1") << "Label1" << QRect(8, 48, 137, 17);
}

void TestCatalogue::controlGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    // As created, before any resize of the window lays the frame out.
    frmBrowser unshown(m_program->program->seams());
    auto *control = unshown.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), pixels);
    // The status bar starts at 500 and is 27 high, which ends exactly at this height of 527.
    QCOMPARE(unshown.centralWidget()->size(), QSize(792, 527));
    // The frame reaches down to 132 + 489 = 621, below the window's 527, because no layout has
    // fitted it yet.
    QCOMPARE(controls::frame(unshown)->geometry(), QRect(0, 132, 557, 489));
    QCOMPARE(controls::page(unshown)->widget()->geometry(), QRect(0, 0, 545, 640));
    // The page is a child of the frame, so its rectangle above is measured from the frame's corner
    // and not the window's.
    QCOMPARE(controls::page(unshown)->widget()->parentWidget(), controls::frame(unshown));
}

void TestCatalogue::tabOrder()
{
    QWidget *expected[] = {controls::searchBox(*m_window), controls::searchButton(*m_window), controls::addressBar(*m_window), controls::surfButton(*m_window),
                           controls::page(*m_window)->widget(), controls::quickLinks(*m_window)};
    // The next widget that Tab moves to, skipping those that take no focus.
    const auto nextTabStop = [](QWidget *w) {
        // Takes at least one step, so a widget is never its own successor while another takes Tab.
        // A widget with a focus proxy is passed over because its focus goes to the proxy. The
        // chain is a ring, so the search ends as long as the starting widget takes Tab itself.
        do
            w = w->nextInFocusChain();
        while (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // Six widgets make five pairs; the step from the last back to the first is not compared.
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i)
        QCOMPARE(nextTabStop(expected[i]), expected[i + 1]);
    QCOMPARE(controls::label(*m_window, "Label1")->font().bold(), true);
    QCOMPARE(controls::label(*m_window, "Label1")->font().pointSizeF(), 9.75);
    QCOMPARE(controls::label(*m_window, "Label2")->font(), controls::label(*m_window, "Label1")->font());
}

// The state of the controls before anything is typed or loaded: the surf button is the default
// one, the clock already runs with a 500 millisecond interval, and there is one tab.
void TestCatalogue::defaultButtonAndTimer()
{
    QVERIFY(controls::surfButton(*m_window)->isDefault());
    QVERIFY(!controls::searchButton(*m_window)->isDefault());
    QVERIFY(controls::clock(*m_window)->isActive());
    QCOMPARE(controls::clock(*m_window)->interval(), 500);
    QCOMPARE(m_window->windowTitle(), QString("Turnbuckle"));
    QCOMPARE(controls::searchBox(*m_window)->text(), QString());
    QCOMPARE(controls::searchBox(*m_window)->placeholderText(), QString("Enter your search keyword here"));
    QCOMPARE(controls::addressBar(*m_window)->count(), 0);
    QCOMPARE(controls::quickLinks(*m_window)->count(), 1);
    // With this policy the combo box does not add typed text to its list by itself, so entries
    // come only from the program.
    QCOMPARE(controls::addressBar(*m_window)->insertPolicy(), QComboBox::NoInsert);
}

void TestCatalogue::topLevelMenus()
{
    // The captions are compared as stored, with the "&" that marks the access key. Spaces count
    // too: the first File entry ends in one.
    QStringList captions;
    for (QAction *a : m_window->menuBar()->actions())
        captions << a->text();
    QCOMPARE(captions, (QStringList{"File", "Integrated &Search Engine", "&Edit My Favorite Buttons",
                                    "&Favorite Buttons", "&WWE.com", "Wrestlers", "&Help"}));
    const QList<QAction *> file = controls::menuEntry(*m_window, "mnufile")->menu()->actions();
    QCOMPARE(file.first()->text(), QString("&Set My Home Page "));
    QCOMPARE(file.first()->objectName(), QString("mnusetmypage"));
    // The window entries come after the colour scheme, and show their keys.
    QStringList names;
    // Separators are actions as well and have names of their own here, so the list fixes where the
    // groups divide and not just the order of the entries.
    for (QAction *a : file)
        names << a->objectName();
    QCOMPARE(names, (QStringList{"mnusetmypage", "mnusepset", "mnuchangecolorscheme", "mnusepwindows",
                                 "mnunewwindow", "mnunewprivatewindow", "mnuhistory", "mnudownloads",
                                 "mnudarkpages",
                                 "mnusepcustomizexit", "mnuexit"}));
    QCOMPARE(controls::menuEntry(*m_window, "mnunewwindow")->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(controls::menuEntry(*m_window, "mnunewprivatewindow")->shortcut(), QKeySequence("Ctrl+Shift+N"));
    QCOMPARE(controls::menuEntry(*m_window, "mnuhistory")->shortcut(), QKeySequence("Ctrl+H"));
    QCOMPARE(controls::menuEntry(*m_window, "mnudownloads")->shortcut(), QKeySequence("Ctrl+J"));
}

// The parent is the object name of the entry whose menu holds this one. The rows cover different
// kinds of entry: a submenu's entry, hidden entries, and a separator, which has no caption but is
// visible.
void TestCatalogue::menuEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("visible");
    QTest::newRow("exit") << "mnuexit" << "E&xit" << "mnufile" << true;
    QTest::newRow("new window") << "mnunewwindow" << "New &Window" << "mnufile" << true;
    QTest::newRow("new private window") << "mnunewprivatewindow" << "New &Private Window" << "mnufile" << true;
    QTest::newRow("history") << "mnuhistory" << "&History" << "mnufile" << true;
    QTest::newRow("downloads") << "mnudownloads" << "&Downloads" << "mnufile" << true;
    QTest::newRow("dark pages") << "mnudarkpages" << "Dark Pages" << "mnufile" << true;
    QTest::newRow("darken pages") << "mnudarkenpages" << "Darken Pages Without a Dark Style" << "mnudarkpages" << true;
    QTest::newRow("font colour") << "mnuchangefontcoloraddressbar" << "Change Font Color" << "mnuaddressbar" << true;
    QTest::newRow("background") << "mnuchangebackgroundcolorsearchbox" << "Change Background Color" << "mnusearchbox" << true;
    QTest::newRow("abc hidden") << "mnuabc" << "ABC" << "mnuintegratedsearchengine" << false;
    QTest::newRow("fox hidden") << "mnufoxnewssearch" << "Fox News Search" << "mnuintegratedsearchengine" << false;
    QTest::newRow("news separator") << "mnusepnews" << "" << "mnuintegratedsearchengine" << true;
    QTest::newRow("goto") << "mnugotosearch" << "Goto (Overture)" << "mnuintegratedsearchengine" << true;
    QTest::newRow("slot 10 edit") << "mnu10" << "1&0" << "mnueditmyfavorites" << true;
    QTest::newRow("slot 9 use") << "mnuf9" << "&9" << "mnufavoritebuttons" << true;
    QTest::newRow("roster") << "mnurestofthewwflockerroom" << "The rest of the WWE Locker Room" << "mnuwrestlers" << true;
    QTest::newRow("help") << "mnuturnbucklehelphelp" << "Turnbuckle &Help" << "mnua" << true;
    QTest::newRow("about") << "mnuaboutturnbuckle" << "&About Turnbuckle" << "mnua" << true;
}

void TestCatalogue::menuEntries()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, parent);
    QFETCH(bool, visible);
    QAction *entry = controls::menuEntry(*m_window, name);
    // Stops the row here if no entry has that name, before the pointer is used.
    QVERIFY(entry);
    QCOMPARE(entry->text(), caption);
    // This is the action's own setting, so it can be true though the window was never shown.
    QCOMPARE(entry->isVisible(), visible);
    // A menu's list of actions includes the hidden ones, so "mnuabc" must be found in its menu
    // even though it is not visible.
    QVERIFY(controls::menuEntry(*m_window, parent)->menu()->actions().contains(entry));
}

TURNBUCKLE_TEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
