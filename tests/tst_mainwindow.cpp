// The main window at work: load, address bar, page-load feedback, layout, shutdown.
#include "app/program.h"
#include "browser/statusbar/panellabel.h"
#include "browser/statusbar/clocktext.h"
#include "browser/framelayout.h"
#include "browser/window/frmbrowser.h"
#include "browser/engine/makersite.h"
#include "search/enginecatalogue.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <ctime>

namespace {
// Gives the object names in menu order, hidden entries included. Returning a list lets a test tell
// no mark, one mark and several marks apart.
QStringList checkedEngineEntries(frmBrowser &w)
{
    QStringList checked;
    for (QAction *a : controls::menuEntry(w, "mnuintegratedsearchengine")->menu()->actions()) {
        if (a->isChecked())
            checked << a->objectName();
    }
    return checked;
}

// A file that is missing or cannot be opened gives the same empty array as an empty one, so a
// before and after comparison also works when nothing has been stored yet.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// The window tests work the real controls and read the outcome from the fake browser's list of
// navigations, the settings store and the controls themselves. start() returns with the home page
// already navigated to; window() is used where loaded settings are enough. Qt Test runs a slot
// once for every row of the slot with the same name and _data, so those rows must match the QFETCH
// lines in name and type.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void firstRun();
    void engineCheckMark_data();
    void engineCheckMark();
    void storedTooltipsHomeAndRecent();
    void storedColours_data();
    void storedColours();
    void firstActivationNavigatesOnce();
    void greeting_data();
    void greeting();
    void surfRecords();
    void enterFollowsTheDefaultButton();
    void sentOnceWhereverTheFocusGoes_data();
    void sentOnceWhereverTheFocusGoes();
    void feedbackFollowsNotifications();
    void statusBarShowsTheLinkAndTheProgress();
    void clockFormat_data();
    void clockFormat();
    void clockWakesWhenItsTextChanges_data();
    void clockWakesWhenItsTextChanges();
    void clockFollowsAZoneChangeWithinAMinute();
    void clockTickRepaintsTheClockAlone();
    void panelLabelLooksLikeALabel_data();
    void panelLabelLooksLikeALabel();
    void frameLayout_data();
    void frameLayout();
    void resizeAndMinimise();
    void exitClosesEverythingAndWritesNothing();
    void restartOffersLastAddress();
};

// With nothing stored, each setting must show its default: the engine, the tooltips, the colours,
// the tabs and the home page.
void TestMainWindow::firstRun()
{
    TestProgram t;
    frmBrowser &w = t.start();
    QCOMPARE(checkedEngineEntries(w), QStringList{"mnuyahoo"});
    // Favourites 1 to 10 sit on toolbar buttons 14 to 23, so slot 6 is button 19.
    for (int slot = 1; slot <= 10; ++slot)
        QCOMPARE(controls::toolbarButton(w, 13 + slot)->toolTip(),
                 QString("Click here to add current website to favorite #%1").arg(slot));
    // This tooltip shows the stored home address. With none stored it stays empty, although the
    // window does go to the default start page.
    QCOMPARE(controls::searchButton(w)->toolTip(), QString());
    QCOMPARE(controls::addressBar(w)->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(controls::searchBox(w)->palette().color(QPalette::Text), QColor(Qt::black));
    // A second window that is neither shown nor activated supplies the design background, which
    // depends on the style and palette in use and so cannot be written here as a fixed colour.
    const frmBrowser unloaded(t.program->seams());
    QCOMPARE(controls::addressBar(w)->palette().color(QPalette::Base),
             controls::addressBar(unloaded)->palette().color(QPalette::Base));
    QStringList captions;
    for (int i = 0; i < controls::quickLinks(w)->count(); ++i)
        captions << controls::quickLinks(w)->tabText(i);
    QCOMPARE(captions, (QStringList{"Home Page", "RAW", "Varden Report", "Wrestling Observer", "WrestleNotes",
                                    "ViciousWrestling", "Pro Wrestling Torch", "OrrisWWF", "Wrestling Trivia"}));
    // A tab's data is the address it opens; tab 0 is the home page and falls back to the default
    // start page.
    QCOMPARE(controls::quickLinks(w)->tabData(0).toString(), QString(makersite::startPage));
    QCOMPARE(controls::quickLinks(w)->tabData(8).toString(), QString(makersite::quizPage));
    QVERIFY(controls::quickLinks(w)->tabToolTip(0).isEmpty());
    // The list starts with one empty entry, so addresses surfed to later begin at index 1.
    QCOMPARE(controls::addressBar(w)->count(), 1);
    QCOMPARE(controls::addressBar(w)->itemText(0), QString());
    QCOMPARE(t.fake()->navigations, QStringList{makersite::startPage});
    QVERIFY(!controls::toolbarButton(w, 1)->icon().isNull());
    QVERIFY(controls::secondToolbar(w)->isVisible());
}

// Stored names are matched exactly: another case or an unknown name marks nothing. An empty stored
// text marks mnusearchcom, whereas a missing key marks mnuyahoo, as firstRun checks.
void TestMainWindow::engineCheckMark_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("empty text") << "" << QStringList{"mnusearchcom"};
    QTest::newRow("search") << "search" << QStringList{"mnusearchcom"};
    QTest::newRow("overture") << "overture" << QStringList{"mnugotosearch"};
    QTest::newRow("nbcnews") << "nbcnews" << QStringList{"mnunbcsearch"};
    QTest::newRow("hidden abc") << "abc" << QStringList{"mnuabc"};
    QTest::newRow("hidden foxnews") << "foxnews" << QStringList{"mnufoxnewssearch"};
    QTest::newRow("other case") << "Yahoo" << QStringList{};
    QTest::newRow("unknown") << "lycos" << QStringList{};
}

void TestMainWindow::engineCheckMark()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, checked);
    TestProgram t;
    // Stored before window() is called, because the mark is set from the store when the window
    // loads.
    t.store->write("Home", "Engine", stored);
    QCOMPARE(checkedEngineEntries(t.window()), checked);
}

// Checks that an address stored empty is treated differently from one that was never stored, and
// that the stored home address reaches all the places that use it.
void TestMainWindow::storedTooltipsHomeAndRecent()
{
    TestProgram t;
    t.store->write("Home", "Address6", "https://six.example.test/");
    // Stored but empty: the tooltip of slot 2 must then be empty and not fall back to the
    // invitation that slot 1, which has no key, shows.
    t.store->write("Home", "Address2", "");
    t.store->write("Home", "Address", "http://127.0.0.1:9/home");
    t.store->write("MRURL", "0", "http://recent.example.test/");
    frmBrowser &w = t.start();
    // Button 13 + slot again: 19 is slot 6, 15 is slot 2 and 14 is slot 1.
    QCOMPARE(controls::toolbarButton(w, 19)->toolTip(), QString("https://six.example.test/"));
    QCOMPARE(controls::toolbarButton(w, 15)->toolTip(), QString());
    QCOMPARE(controls::toolbarButton(w, 14)->toolTip(), QString("Click here to add current website to favorite #1"));
    QVERIFY(!controls::toolbarButton(w, 19)->property("tag").isValid());
    // The one stored home address appears as this tooltip, as the data of tab 0 and as the first
    // navigation.
    QCOMPARE(controls::searchButton(w)->toolTip(), QString("http://127.0.0.1:9/home"));
    QCOMPARE(controls::quickLinks(w)->tabData(0).toString(), QString("http://127.0.0.1:9/home"));
    // The stored address takes the place of the empty entry of a first run; it is not added after
    // it.
    QCOMPARE(controls::addressBar(w)->count(), 1);
    QCOMPARE(controls::addressBar(w)->itemText(0), QString("http://recent.example.test/"));
    QCOMPARE(t.fake()->navigations, QStringList{"http://127.0.0.1:9/home"});
}

// Colours are stored as decimal numbers with red in the lowest byte: 255 is 0x0000FF and gives
// red, 16711680 is 0xFF0000 and gives blue. The valid range is 0 to 16777215, so 16777216 is the
// first number too large.
void TestMainWindow::storedColours_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("expected"); // invalid: the design colour stays
    QTest::newRow("white text kept") << "Addressbarfontcolor" << "16777215" << QColor(Qt::white);
    QTest::newRow("black background kept") << "Addressbarbackgroundcolor" << "0" << QColor(Qt::black);
    QTest::newRow("red text") << "Searchboxfontcolor" << "255" << QColor(255, 0, 0);
    QTest::newRow("blue background") << "Searchboxbackgroundcolor" << "16711680" << QColor(0, 0, 255);
    // This row and the next show that the text is read as a number and not compared with "0": a
    // second zero or a leading blank still means black.
    QTest::newRow("double zero") << "Addressbarbackgroundcolor" << "00" << QColor(Qt::black);
    QTest::newRow("blank zero") << "Searchboxbackgroundcolor" << " 0" << QColor(Qt::black);
    QTest::newRow("not a number") << "Addressbarbackgroundcolor" << "red" << QColor();
    QTest::newRow("negative") << "Searchboxbackgroundcolor" << "-1" << QColor();
    QTest::newRow("too large") << "Addressbarbackgroundcolor" << "16777216" << QColor();
    QTest::newRow("bad text colour") << "Searchboxfontcolor" << "x" << QColor();
}

// One key is stored per row; the key's name decides which control and which palette role are
// looked at.
void TestMainWindow::storedColours()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QColor, expected);
    TestProgram t;
    t.store->write("Home", key, stored);
    frmBrowser &w = t.window();
    const bool addressBar = key.startsWith("Addressbar");
    // The keys for text colours contain "font"; the others set the background, which is the Base
    // role.
    const QPalette::ColorRole role = key.contains("font") ? QPalette::Text : QPalette::Base;
    // The two controls are of different widget classes, so one side is cast to give the
    // conditional a common type.
    QWidget *control = addressBar ? static_cast<QWidget *>(controls::addressBar(w)) : controls::searchBox(w);
    // Shows the colours a control has when none is applied from the store; a rejected value must
    // leave exactly these.
    frmBrowser design(t.program->seams());
    QWidget *designControl = addressBar ? static_cast<QWidget *>(controls::addressBar(design)) : controls::searchBox(design);
    // The design text colour is black whatever the palette, so it is named here; the background
    // has to be read from the design window.
    const QColor designColour = role == QPalette::Text ? QColor(Qt::black) : designControl->palette().color(role);
    QCOMPARE(control->palette().color(role), expected.isValid() ? expected : designColour);
}

// start() has already activated the window once. Activating it again, as happens whenever the user
// comes back to it, must not load the home page anew.
void TestMainWindow::firstActivationNavigatesOnce()
{
    TestProgram t;
    frmBrowser &w = t.start();
    controls::activate(w);
    controls::activate(w);
    QCOMPARE(t.fake()->navigations.size(), 1);
}

// The match is exact: one blank at the end or a letter in another case turns the phrase into
// ordinary search words.
void TestMainWindow::greeting_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("greets");
    QTest::newRow("the phrase") << "Ocnnig Jyfc sw opx drw" << true;
    QTest::newRow("trailing blank") << "Ocnnig Jyfc sw opx drw " << false;
    QTest::newRow("other case") << "ocnnig jyfc sw opx drw" << false;
}

// A greeting replaces the whole act of surfing, so nothing may be sent, listed or stored. Any near
// miss must go through the usual path and leave a trace in all three.
void TestMainWindow::greeting()
{
    QFETCH(QString, typed);
    QFETCH(bool, greets);
    TestProgram t;
    frmBrowser &w = t.start();
    const QByteArray before = fileBytes(t.storeFile());
    controls::addressBar(w)->setEditText(typed);
    controls::surfButton(w)->click();
    if (greets) {
        QCOMPARE(t.dialogs.messages.size(), 1);
        QCOMPARE(t.dialogs.messages[0].text, QString("wjuu pihd"));
        QCOMPARE(t.dialogs.messages[0].title, QString("Turnbuckle"));
        // The one navigation is the home page loaded by start().
        QCOMPARE(t.fake()->navigations.size(), 1);
        QCOMPARE(controls::addressBar(w)->count(), 1);
        QCOMPARE(fileBytes(t.storeFile()), before);
    } else {
        // Words like any others, for the search service.
        QVERIFY(t.dialogs.messages.isEmpty());
        // The blanks round the words are cut for the search service only; the list and the store
        // keep the text as it was typed. The engine is yahoo because none is stored.
        QCOMPARE(t.fake()->navigations.last(),
                 enginecatalogue::queryAddress(*enginecatalogue::find("yahoo"), typed.trimmed()));
        QCOMPARE(controls::addressBar(w)->itemText(1), typed);
        QCOMPARE(t.store->read("MRURL", "0", "absent"), typed);
    }
}

// Follows the list and the store through an empty request, two addresses and a choice from the
// list. The list grows with every address sent, while the store keeps just the newest one under
// MRURL.
void TestMainWindow::surfRecords()
{
    TestProgram t;
    frmBrowser &w = t.start();
    // An empty address bar asks for nothing: nothing is sent or recorded.
    const QStringList before = t.fake()->navigations;
    // Two blanks count as empty. The fallback "absent" in the read below then proves that the key
    // was not written at all, not even with an empty value.
    controls::addressBar(w)->setEditText("  ");
    controls::surfButton(w)->click();
    QCOMPARE(t.fake()->navigations, before);
    QCOMPARE(t.store->read("MRURL", "0", "absent"), QString("absent"));
    QCOMPARE(controls::addressBar(w)->count(), 1);

    controls::addressBar(w)->setEditText("http://first.test/");
    controls::surfButton(w)->click();
    controls::addressBar(w)->setEditText("http://second.test/");
    controls::surfButton(w)->click();
    QCOMPARE(t.store->read("MRURL", "0", ""), QString("http://second.test/"));
    // The stored count stays 0 after two addresses; it does not follow the length of the list.
    QCOMPARE(t.store->read("cbocount", "count", ""), QString("0"));
    // The empty entry from the start plus the two addresses.
    QCOMPARE(controls::addressBar(w)->count(), 3);

    // Choosing a list entry goes there and records it once more.
    controls::addressBar(w)->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user, so the test emits it itself.
    emit controls::addressBar(w)->activated(1);
    QCOMPARE(t.fake()->navigations.last(), QString("http://first.test/"));
    // Repeated addresses are not merged: the list is now empty, first, second, first.
    QCOMPARE(controls::addressBar(w)->count(), 4);
    QCOMPARE(controls::addressBar(w)->itemText(3), QString("http://first.test/"));
    QCOMPARE(t.store->read("MRURL", "0", ""), QString("http://first.test/"));
}

// Enter presses whichever button is the default, and the field last focused or typed in decides
// which one that is. The test moves between the two fields and checks both the button and what
// Enter then does.
void TestMainWindow::enterFollowsTheDefaultButton()
{
    TestProgram t;
    frmBrowser &w = t.start();
    // The search box had the focus, then the address bar: Enter surfs.
    controls::focusIn(controls::searchBox(w));
    QVERIFY(controls::searchButton(w)->isDefault());
    controls::focusIn(controls::addressBar(w));
    // Both halves matter: if Search stayed the default as well, Enter in the address bar could
    // still search.
    QVERIFY(controls::surfButton(w)->isDefault() && !controls::searchButton(w)->isDefault());
    controls::addressBar(w)->setEditText("http://typed.test/");
    QTest::keyClick(controls::addressBar(w), Qt::Key_Return);
    QCOMPARE(t.fake()->navigations.last(), QString("http://typed.test/"));
    QCOMPARE(t.store->read("MRURL", "0", ""), QString("http://typed.test/"));

    // Enter in the search box searches.
    controls::focusIn(controls::searchBox(w));
    controls::searchBox(w)->setText("cena");
    QTest::keyClick(controls::searchBox(w), Qt::Key_Return);
    QVERIFY(t.fake()->navigations.last().contains("cena"));
    // A search is sent but not recorded, so the last address typed is still the stored one.
    QCOMPARE(t.store->read("MRURL", "0", ""), QString("http://typed.test/"));

    // Typing in the address bar claims Enter for Surf, as its focus does: Enter there
    // always sends and records what it holds.
    QTest::keyClicks(controls::addressBar(w), "x");
    // The search box was the last to get a focus event, so here it is the key press alone that
    // moves the default back to Surf.
    QVERIFY(!controls::searchButton(w)->isDefault() && controls::surfButton(w)->isDefault());
    controls::addressBar(w)->setEditText("http://typed-after.test/");
    QTest::keyClick(controls::addressBar(w), Qt::Key_Return);
    QCOMPARE(t.fake()->navigations.last(), QString("http://typed-after.test/"));
    QCOMPARE(t.store->read("MRURL", "0", ""), QString("http://typed-after.test/"));
}

// Pairs each way of sending with a place for the focus to go afterwards. Rows with a recorded
// address send the text the list already holds, which must count as a full send.
void TestMainWindow::sentOnceWhereverTheFocusGoes_data()
{
    QTest::addColumn<QString>("send");  // enter, enter twice, surf, list entry, search
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave"); // page, tab, toolbar: where the focus goes after
    QTest::addColumn<int>("sends");     // how many times the address is sent and recorded

    const QString fresh = "http://typed.test/";
    const QString recorded = "http://recorded.test/";
    QTest::newRow("Enter, click in the page") << "enter" << fresh << "page" << 1;
    QTest::newRow("Enter, Tab") << "enter" << fresh << "tab" << 1;
    QTest::newRow("Enter, toolbar, page") << "enter" << fresh << "toolbar" << 1;
    // Two presses are two requests: an address equal to the one just sent is not dropped.
    QTest::newRow("Enter twice") << "enter twice" << fresh << "page" << 2;
    QTest::newRow("recorded address, Enter") << "enter" << recorded << "page" << 1;
    QTest::newRow("Surf") << "surf" << fresh << "page" << 1;
    QTest::newRow("recorded address, Surf") << "surf" << recorded << "page" << 1;
    QTest::newRow("list entry chosen") << "list entry" << recorded << "page" << 1;
    QTest::newRow("search box, Enter") << "search" << "cena" << "page" << 1;
    QTest::newRow("search box, Enter, Tab") << "search" << "cena" << "tab" << 1;
}

// Leaving a field must not send its text a second time. The test sends with real key and mouse
// events, notes what was sent and stored, then moves the focus away and checks that both stay as
// they were.
void TestMainWindow::sentOnceWhereverTheFocusGoes()
{
    QFETCH(QString, send);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(int, sends);
    const QString recorded = "http://recorded.test/";
    TestProgram t;
    t.store->write("MRURL", "0", recorded);
    frmBrowser &w = t.start();
    // Keyboard focus is only given in an active window, so the test waits for that before it
    // relies on hasFocus().
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Leaves out the home page loaded by start(), so that only what the test itself sends is
    // counted.
    const int before = t.fake()->navigations.size();

    QWidget *field = send == "search" ? static_cast<QWidget *>(controls::searchBox(w)) : controls::addressBar(w);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // The address bar shows the page's address: the user types over it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A has selected the old text, so the first key replaces it instead of adding to it.
    QTest::keyClicks(field, typed);
    if (send == "surf") {
        QTest::mouseClick(controls::surfButton(w), Qt::LeftButton);
    } else if (send == "list entry") {
        controls::addressBar(w)->showPopup();
        QAbstractItemView *list = controls::addressBar(w)->view();
        QTRY_VERIFY(list->isVisible());
        // Row 0 is the recorded address, since a stored address takes the first place in the list.
        // Return in the open list then chooses it as a user would.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        for (int i = 0; i < (send == "enter twice" ? 2 : 1); ++i)
            QTest::keyClick(field, Qt::Key_Return);
    }
    const QStringList sent = t.fake()->navigations.mid(before);
    QCOMPARE(sent.size(), sends);
    if (send == "search")
        QVERIFY(sent.first().contains("cena"));
    else
        QCOMPARE(sent, QStringList(sends, typed));
    // A search leaves the address recorded before it in place.
    QCOMPARE(t.store->read("MRURL", "0", ""), send == "search" ? recorded : typed);

    // Whatever takes the focus next, nothing more is sent and nothing is written:
    // the store file, removed here, stays away.
    QVERIFY(t.store->flush());
    // The flush has to come first: a write still waiting would bring the file back later and look
    // like one caused by the change of focus.
    QVERIFY(QFile::remove(t.storeFile()));
    if (leave == "tab") {
        // The key goes to whatever holds the focus now, and the wait makes sure that it really
        // left the field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(!field->hasFocus());
    } else if (leave == "toolbar") {
        // The toolbar holds actions, so the widget that shows the action has to be looked up
        // before it can be clicked.
        QTest::mouseClick(controls::toolbar(w)->widgetForAction(controls::toolbarButton(w, 3)), Qt::LeftButton); // Stop
    }
    // The first click gives the page the focus and the second comes when it already has it;
    // neither may send anything.
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(controls::page(w)->widget(), Qt::LeftButton);
    QVERIFY(controls::page(w)->widget()->hasFocus());
    QCOMPARE(t.fake()->navigations.mid(before), sent);
    QVERIFY(!QFile::exists(t.storeFile()));
}

// Records what the window shows at each notification of one load and compares the whole sequence,
// so a missing, extra or misplaced step fails.
void TestMainWindow::feedbackFollowsNotifications()
{
    TestProgram t;
    frmBrowser &w = t.start();
    QStringList seen;
    // Connected after the window's own handlers, so each sees what they wrote.
    connect(t.fake(), &BrowserControl::loadStarted, &w, [&] {
        // Status panel 1, status panel 2 and the window title, joined into one text per
        // notification.
        seen << controls::panel(w, 1)->text() + "|" + controls::panel(w, 2)->text() + "|" + w.windowTitle();
    });
    connect(t.fake(), &BrowserControl::navigationStateChanged, &w, [&] { seen << "address " + controls::addressBar(w)->currentText(); });
    connect(t.fake(), &BrowserControl::loadFinished, &w, [&] {
        seen << controls::panel(w, 1)->text() + "|" + controls::panel(w, 2)->text() + "|" + w.windowTitle();
    });
    // Going somewhere by the menu must not add to the address list; the count is compared again
    // after the load.
    const int entries = controls::addressBar(w)->count();
    controls::menuEntry(w, QStringLiteral("mnuwwfcom"))->trigger();
    const QString start = makersite::startPage;
    // While the load starts, the title is still that of the page being left. Only at the end do
    // the title and panel 2 name the new page. No wait is needed before this check, as the fake
    // browser reports the whole load during trigger().
    QCOMPARE(seen, (QStringList{
                       "Getting Page...|Turnbuckle is receiving packets...|Turnbuckle - Title of " + start,
                       "address https://www.wwe.com/",
                       "Got it|https://www.wwe.com/|Turnbuckle - Title of https://www.wwe.com/"}));
    QCOMPARE(controls::addressBar(w)->count(), entries);

    // A stopped load says so, with the address then on screen.
    emit t.fake()->loadStarted();
    // The signals are emitted by hand, so the fake browser never left its page and its address is
    // the one shown.
    emit t.fake()->loadFinished(BrowserControl::LoadEnd::Stopped);
    QCOMPARE(controls::panel(w, 1)->text(), QString("Stopped"));
    QCOMPARE(controls::panel(w, 2)->text(), QString("https://www.wwe.com/"));
}

// Panel 2 is shared by the hovered link, the status line and the page's address. The test emits
// the page's signals in turn and checks which of them wins, and what comes back when a link is
// left.
void TestMainWindow::statusBarShowsTheLinkAndTheProgress()
{
    TestProgram t;
    frmBrowser &w = t.start();
    // Taken once and kept: after openTab() below, this is still the first page, now behind the new
    // one.
    FakeBrowser &page = *t.fake();
    QProgressBar *progress = w.statusPanels().progress();
    // Panel 1, panel 2 and the bar's value as one text, with "-" while the bar is hidden.
    const auto seen = [&] {
        return QStringLiteral("%1|%2|%3").arg(controls::panel(w, 1)->text(), controls::panel(w, 2)->text(),
                                              progress->isVisible() ? QString::number(progress->value()) : "-");
    };
    // Measured before any load, so that a bar pushing the panels about would show in the
    // comparison further down.
    QList<int> widths;
    for (int i = 1; i <= 3; ++i)
        widths << controls::panel(w, i)->width();
    const QString address = page.address();

    // The link under the mouse, while it is there; then what was there before.
    emit page.linkHovered(QStringLiteral("https://www.wwe.com/shows/raw"));
    QCOMPARE(seen(), "Got it|https://www.wwe.com/shows/raw|-");
    emit page.linkHovered(QString());
    QCOMPARE(seen(), "Got it|" + address + "|-");

    // A load fills the bar in panel 1; a line said meanwhile waits behind a hovered link.
    emit page.loadStarted();
    QCOMPARE(seen(), "Getting Page...|Turnbuckle is receiving packets...|0");
    emit page.loadProgress(40);
    emit page.linkHovered(QStringLiteral("https://www.wwe.com/"));
    // Arrives while a link is hovered, so the link stays on show. The line is kept and appears
    // once the link is left.
    emit page.statusText(QStringLiteral("Downloading card.txt: 10%"));
    QCOMPARE(seen(), "Getting Page...|https://www.wwe.com/|40");
    emit page.linkHovered(QString());
    QCOMPARE(seen(), "Getting Page...|Downloading card.txt: 10%|40");
    // A link of the page still on screen while the next loads goes with that page.
    emit page.linkHovered(QStringLiteral("https://www.wwe.com/"));
    // The bar ends above the lower edge of the panel and is lower than a line of text, so it does
    // not fill the panel that also holds the load's text.
    QVERIFY(progress->geometry().bottom() < controls::panel(w, 1)->height());
    QVERIFY(progress->height() < controls::panel(w, 1)->fontMetrics().height());
    // The link was never reported as left, yet the end of the load must clear it and show the
    // address.
    emit page.loadFinished(BrowserControl::LoadEnd::Ended);
    QCOMPARE(seen(), "Got it|" + address + "|-");
    // The designed panels keep their widths throughout.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(controls::panel(w, i)->width(), widths[i - 1]);
    // A new load leaves the page whose link the mouse was on, and its link with it.
    emit page.linkHovered(QStringLiteral("https://www.wwe.com/"));
    emit page.loadStarted();
    QCOMPARE(seen(), "Getting Page...|Turnbuckle is receiving packets...|0");
    emit page.loadFinished(BrowserControl::LoadEnd::Ended);

    // A link hovered on a page that goes behind is forgotten with it.
    emit page.linkHovered(QStringLiteral("https://www.wwe.com/"));
    // The new tab comes to the front and its address replaces the link, though the old page never
    // said that the mouse had gone.
    w.openTab(QStringLiteral("http://second.example/"));
    QCOMPARE(seen(), "Got it|http://second.example/|-");
    // A signal from the page behind must not reach the status bar.
    emit page.linkHovered(QStringLiteral("https://behind.example/"));
    QCOMPARE(seen(), "Got it|http://second.example/|-");
}

void TestMainWindow::clockFormat_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("ja_JP") << "ja_JP";
    QTest::newRow("C") << "C";
}

// Whatever the locale, the clock must show minutes and seconds and leave out the time zone, the
// day and the year.
void TestMainWindow::clockFormat()
{
    QFETCH(QString, locale);
    const QString format = clocktext::formatFor(QLocale(locale));
    // At 13:04:05 the minutes and seconds read 04 and 05 in two digits. The hour is not checked,
    // because it may be 13 or 1 depending on the locale.
    const QString text = QLocale(locale).toString(QTime(13, 4, 5), format);
    QVERIFY2(text.contains("04") && text.contains("05"), qPrintable(text));
    // In a Qt format t stands for the time zone, d for the day and y for the year.
    QVERIFY2(!format.contains('t') && !format.contains('d') && !format.contains('y'), qPrintable(format));

    TestProgram t;
    frmBrowser &w = t.window();
    // Fills the panel at once, without waiting for the timer.
    w.statusPanels().tick();
    QVERIFY(!controls::panel(w, 3)->text().isEmpty());
}

// The wait is the time left to the next change of the text plus one millisecond, so the clock
// wakes just after it. At 250 ms into a second that is 750 + 1 = 751. Without seconds in the
// format, 13:04:05.250 has 60000 - 5250 = 54750 ms left, which gives 54751.
void TestMainWindow::clockWakesWhenItsTextChanges_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("wait");
    QTest::newRow("seconds, a quarter in") << "h:mm:ss AP" << QTime(13, 4, 5, 250) << 751;
    QTest::newRow("seconds, just before the turn") << "HH:mm:ss" << QTime(13, 4, 5, 999) << 2;
    QTest::newRow("seconds, on the turn") << "HH:mm:ss" << QTime(13, 4, 6, 0) << 1001;
    QTest::newRow("minutes only") << "HH:mm" << QTime(13, 4, 5, 250) << 54751;
    QTest::newRow("minutes, before midnight") << "HH:mm" << QTime(23, 59, 59, 999) << 2;
}

// Checks the number itself, then that the text really differs after that wait, and last that the
// window's own timer keeps to the longest wait possible.
void TestMainWindow::clockWakesWhenItsTextChanges()
{
    QFETCH(QString, format);
    QFETCH(QTime, now);
    QFETCH(int, wait);
    QCOMPARE(clocktext::msUntilChange(format, now), wait);
    // QTime wraps at midnight: 23:59:59.999 plus 2 ms is 00:00:00.001, so the last row works like
    // the others.
    QVERIFY(QLocale::c().toString(now.addMSecs(wait), format) != QLocale::c().toString(now, format));

    TestProgram t;
    frmBrowser &w = t.window();
    w.statusPanels().tick();
    QVERIFY(controls::clock(w)->isActive());
    // The longest wait is a whole minute plus the one millisecond, for a format without seconds;
    // the bound therefore holds in whatever locale the test runs.
    QVERIFY2(controls::clock(w)->remainingTime() <= 60001, qPrintable(QString::number(controls::clock(w)->remainingTime())));
}

// The clock is given its times as numbers, so the test can cross a minute without waiting. Only
// the TZ variable is changed between the calls.
void TestMainWindow::clockFollowsAZoneChangeWithinAMinute()
{
    const QByteArray saved = qgetenv("TZ");
    // A failed QCOMPARE returns from the function at once; the guard still puts the zone back for
    // the tests that follow. A null value means that TZ was not set, which differs from being set
    // to nothing.
    const auto restore = qScopeGuard([&] {
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        tzset();
    });
    const qint64 noonUtc = 1772366400000; // 2026-03-01 12:00:00 UTC
    qputenv("TZ", "UTC0");
    clocktext::LocalClock clock;
    // 5250 ms after noon, read in UTC.
    QCOMPARE(clock.at(noonUtc + 5250), QTime(12, 0, 5, 250));
    // Five and a half hours ahead, read when the next minute comes.
    qputenv("TZ", "IST-5:30");
    // The first call to fall in the next minute, so the new zone counts: 12:01 UTC plus 5:30 is
    // 17:31. In this form of TZ a minus sign means east of Greenwich.
    QCOMPARE(clock.at(noonUtc + 60000), QTime(17, 31, 0));
    QCOMPARE(clock.at(noonUtc + 61999), QTime(17, 31, 1, 999));
}

// A filter on the application notes every paint event during one tick. Since the clock ticks for
// as long as the window is open, a tick may not repaint or move anything else.
void TestMainWindow::clockTickRepaintsTheClockAlone()
{
    // Every widget painted while the clock ticks, and where.
    struct PaintLog : QObject
    {
        QList<QPair<QObject *, QRect>> painted;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted.append({watched, static_cast<QPaintEvent *>(event)->rect()});
            // False lets the event go on, so painting happens as usual while it is logged.
            return false;
        }
    } log;
    TestProgram t;
    frmBrowser &w = t.start();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect clock = controls::panel(w, 3)->geometry();
    // Lets the paints left over from showing the window finish before logging starts, as they
    // would be blamed on the tick.
    QTest::qWait(50);
    qApp->installEventFilter(&log);
    // A text no clock shows, so the tick is sure to change it and to cause a paint.
    controls::panel(w, 3)->setText("--");
    w.statusPanels().tick();
    QTRY_VERIFY(!log.painted.isEmpty());
    // Once the first paint is in, a little longer is allowed for others that the same tick may
    // have caused.
    QTest::qWait(50);
    qApp->removeEventFilter(&log);
    for (const auto &[watched, rect] : log.painted) {
        // A paint of the window, the status bar or another panel carries another name and fails
        // here.
        QCOMPARE(watched->objectName(), controls::panel(w, 3)->objectName());
        QVERIFY(controls::panel(w, 3)->rect().contains(rect));
    }
    // The new text must not have made the layout resize or shift the panel.
    QCOMPARE(controls::panel(w, 3)->geometry(), clock);
}

// Covers the texts the panels show as well as those that are hard to draw: too wide, in a larger
// font, disabled or empty.
void TestMainWindow::panelLabelLooksLikeALabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize"); // 0: the application's font
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("width"); // the clock's and progress's panel, or the status's
    QTest::newRow("24-hour") << "23:59:58" << 0 << true << 96;
    QTest::newRow("12-hour") << "1:05:09 PM" << 0 << true << 96;
    QTest::newRow("wider than the panel") << "Wednesday 12 November 2025 10:11:12" << 0 << true << 96;
    QTest::newRow("a larger font") << "10:11:12" << 16 << true << 96;
    QTest::newRow("disabled") << "10:11:12" << 0 << false << 96;
    // From here to the Arabic digits, the rows hold text that cannot simply be drawn one Latin
    // character after another, each on its own.
    QTest::newRow("ligatures") << "office fi 10:11" << 0 << true << 96;
    QTest::newRow("combining mark") << "10:11:12 e\u0301" << 0 << true << 96;
    QTest::newRow("Arabic digits") << "\u0661\u0660:\u0661\u0661" << 0 << true << 96;
    QTest::newRow("empty") << "" << 0 << true << 96;
    QTest::newRow("progress") << "Getting Page..." << 0 << true << 96;
    QTest::newRow("status") << "Turnbuckle is receiving packets..." << 0 << true << 629;
    QTest::newRow("address") << "https://www.example.com:8080/roster/2024?q=tag%20team&id=7#top" << 0 << true << 629;
}

// A plain QLabel set up in the same way is the standard: both are drawn into images, which must
// agree in every pixel.
void TestMainWindow::panelLabelLooksLikeALabel()
{
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    QFETCH(bool, enabled);
    QFETCH(int, width);
    // As the status bar sets its panels up; the panel is painted once before its
    // text and font change, so whatever it kept from then must not show.
    QLabel label;
    PanelLabel panelLabel;
    // The cast gives both pointers the same type, which the list in braces needs.
    for (QLabel *panel : {&label, static_cast<QLabel *>(&panelLabel)}) {
        panel->setFixedSize(width, 22);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAutoFillBackground(true);
        panel->setText("00:00:00");
        // Draws the panel once with other text and the first font, so that anything remembered
        // from it would show up in the comparison.
        panel->grab();
        if (pointSize) {
            QFont font = panel->font();
            font.setPointSize(pointSize);
            panel->setFont(font);
        }
        panel->setEnabled(enabled);
        panel->setText(text);
    }
    QCOMPARE(panelLabel.grab().toImage(), label.grab().toImage());
}

// In these rows the frame is 2030 lower than the window and the browser 405 lower than the frame:
// 7905 gives 5875 and 5470. A height that would come out negative is not applied, and the previous
// one stays. The widths follow the window in every row.
void TestMainWindow::frameLayout_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<QList<float>>("expected"); // frame w, h, browser w, h, tabs w
    const QList<float> previous{8355, 7335, 8175, 9600, 6675};
    QTest::newRow("design size") << 11880.f << 7905.f << QList<float>{11880, 5875, 11880, 5470, 11880};
    // The frame gets 2400 - 2030 = 370. The browser would get 370 - 405 = -35 and so keeps its
    // 9600.
    QTest::newRow("browser keeps height") << 6000.f << 2400.f << QList<float>{6000, 370, 6000, 9600, 6000};
    // The limit itself: 405 - 405 is 0, which is still applied.
    QTest::newRow("at 2435 exactly") << 6000.f << 2435.f << QList<float>{6000, 405, 6000, 0, 6000};
    // The frame would get -30 and keeps 7335; the browser is then worked out from that kept
    // height, 7335 - 405 = 6930.
    QTest::newRow("frame keeps height") << 6000.f << 2000.f << QList<float>{6000, 7335, 6000, 6930, 6000};
    QTest::newRow("minimised") << 0.f << 0.f << QList<float>{0, 7335, 0, 6930, 0};
}

void TestMainWindow::frameLayout()
{
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(QList<float>, expected);
    const framelayout::Sizes previous{8355, 7335, 8175, 9600, 6675};
    // The previous sizes all differ from the new ones expected, so a value that was kept can be
    // told from one that was worked out.
    const framelayout::Sizes s = framelayout::fit(width, height, 0, 1980, previous);
    QCOMPARE((QList<float>{s.frameWidth, s.frameHeight, s.browserWidth, s.browserHeight, s.tabsWidth}), expected);
}

// The rules of frameLayout seen on a real window, in pixels: the frame is 132 + 3 lower than the
// client area and the page 27 lower than the frame.
void TestMainWindow::resizeAndMinimise()
{
    TestProgram t;
    frmBrowser &w = t.start();
    w.resize(1000, 700);
    // The new size may arrive only after some events, so the first check waits; the ones after it
    // rely on that layout being done.
    QTRY_COMPARE(controls::frame(w)->width(), w.centralWidget()->width());
    const int clientHeight = w.centralWidget()->height();
    QCOMPARE(controls::frame(w)->height(), clientHeight - 132 - 3);
    QCOMPARE(controls::page(w)->widget()->height(), controls::frame(w)->height() - 27);
    QCOMPARE(controls::quickLinks(w)->width(), w.centralWidget()->width());
    const int browserHeight = controls::page(w)->widget()->height();
    w.showMinimized();
    QTRY_COMPARE(controls::frame(w)->width(), 0);
    QCOMPARE(controls::quickLinks(w)->width(), 0);
    // Minimising takes the widths to 0 but keeps the height, as in the minimised row of
    // frameLayout.
    QCOMPARE(controls::page(w)->widget()->height(), browserHeight);
    w.showNormal();
    QTRY_COMPARE(controls::frame(w)->width(), w.centralWidget()->width());
}

// The About window is opened first, so that exit() has a second window to close besides its own.
void TestMainWindow::exitClosesEverythingAndWritesNothing()
{
    TestProgram t;
    frmBrowser &w = t.start();
    controls::menuEntry(w, QStringLiteral("mnuaboutturnbuckle"))->trigger();
    QVERIFY(t.program->aboutLoaded());
    // Read after the About window has opened, so that only what exit() writes could make a
    // difference.
    const QByteArray before = fileBytes(t.storeFile());
    w.exit();
    QVERIFY(!t.program->aboutLoaded());
    QVERIFY(!w.isVisible());
    // The test program counts requests to quit; exactly one must come, and the test goes on
    // running.
    QCOMPARE(t.quits, 1);
    QCOMPARE(fileBytes(t.storeFile()), before);
    QVERIFY(t.dialogs.messages.isEmpty());
}

// Two programs run one after the other on the same store file; what the second one offers can only
// have come from that file.
void TestMainWindow::restartOffersLastAddress()
{
    QTemporaryDir dir;
    const QString store = dir.filePath("Turnbuckle.conf");
    {
        // Lives only inside this block, so it is gone before the second program opens the same
        // file.
        TestProgram first(TestProgram::WithFakeBrowser, store);
        frmBrowser &w = first.start();
        controls::addressBar(w)->setEditText("http://one.test/");
        controls::surfButton(w)->click();
        controls::addressBar(w)->setEditText("http://two.test/");
        controls::surfButton(w)->click();
    }
    TestProgram second(TestProgram::WithFakeBrowser, store);
    frmBrowser &w = second.window();
    // The first program's list held three entries, but just the newest address is stored, so one
    // comes back.
    QCOMPARE(controls::addressBar(w)->count(), 1);
    QCOMPARE(controls::addressBar(w)->itemText(0), QString("http://two.test/"));
    // The address is offered in the list and not filled in: before the first navigation the field
    // itself is empty.
    QCOMPARE(controls::addressBar(w)->currentText(), QString());
}

TURNBUCKLE_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
