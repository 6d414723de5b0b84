// Favorite slots (edit and use, by menu and by toolbar), the toolbar's other
// buttons, the tabs, the home page and the fixed-destination menus.
#include "browser/window/frmbrowser.h"
#include "browser/engine/makersite.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAction>
#include <QComboBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

namespace {

// Passed as the default to store reads, so a key that was never written reads back as "<absent>"
// and stays distinct from a key that holds an empty text. The edit tests depend on telling these
// two apart.
const QString kAbsent = QStringLiteral("<absent>");
// Indexed by slot - 1. Each entry is the text expected in the data() of that slot's toolbar
// button.
const QStringList kButtonKeys{"one", "two", "three", "four", "five",
                              "six", "seven", "eight", "nine", "ten"};
// Indexed by slot - 1 and put straight before "favorite website" in the edit prompt. The trailing
// space belongs to the entry, so slot 1, whose entry is empty, leaves no double space, while slot
// 2 gives "your 2nd favorite website ".
const QStringList kOrdinals{"", "2nd ", "3rd ", "4th ", "5th ", "6th ", "7th ", "8th ", "9th ", "10th "};

// Toolbar positions count from 1 and the slot buttons fill a run in the middle: slot 1 is at 14,
// slot 10 at 23. Adding or removing a button before them shifts this offset and the literal
// positions used in the tests below.
QAction *slotButton(const frmBrowser &w, int slot)
{
    return controls::toolbarButton(w, 13 + slot);
}

// The tooltip of a slot with no address. Once a slot is filled, its tooltip is the address itself.
QString startupTooltip(int slot)
{
    return QStringLiteral("Click here to add current website to favorite #%1").arg(slot);
}

// The first arg() fills %1 and the second fills both %2 places. The second call also scans the
// address just inserted, so the address passed in must not contain a place marker such as %2.
QString addedText(const QString &address, int slot)
{
    return QStringLiteral("You added %1 to favorite button %2.  To access the website in the future, "
                          "simply click on button %2.")
        .arg(address)
        .arg(slot);
}

// Every slot's setting, tooltip and tag, to show what an operation left alone.
QStringList slotState(const TestProgram &p, const frmBrowser &w)
{
    // One line per slot, at index slot - 1. A fresh slot 2 gives "<absent> | Click here to add
    // current website to favorite #2 | " with nothing after the last bar, as its tag is empty.
    // Tests take this list before an operation, replace the one line that should change and
    // compare all ten afterwards.
    QStringList state;
    for (int slot = 1; slot <= 10; ++slot) {
        const QAction *button = slotButton(w, slot);
        state << p.store->read("Home", QStringLiteral("Address%1").arg(slot), kAbsent) + " | "
                     + button->toolTip() + " | " + button->property("tag").toString();
    }
    return state;
}

// Both routes must behave alike, so tests take the route as a data column. The menu entry for
// using slot 4 is "mnuf4"; "mnu4", without the f, is the entry that edits it.
void useSlot(frmBrowser &w, int slot, bool byToolbar)
{
    if (byToolbar)
        (slotButton(w, slot))->trigger();
    else
        controls::menuEntry(w, QStringLiteral("mnuf%1").arg(slot))->trigger();
}

} // namespace

// Each test builds its own TestProgram. Settings a test needs are written to the store before
// window() or start(), because the window reads them while loading. window() only loads the
// window, whereas start() also navigates to the home page. Answers for input boxes are queued
// before the action is triggered, since the box is answered inside trigger(); the boxes and
// messages that appeared are then read from p.dialogs.
class TestFavorites : public QObject
{
    Q_OBJECT
private slots:
    void slotButtonsSitWhereTheirKeysSay();
    void editStoresTypedAddress_data();
    void editStoresTypedAddress();
    void editEdgeCases_data();
    void editEdgeCases();
    void editedSlotSurvivesRestart();
    void useOfEmptySlotAddsPageOnScreen_data();
    void useOfEmptySlotAddsPageOnScreen();
    void useOfFilledSlotNavigates_data();
    void useOfFilledSlotNavigates();
    void useWithoutPageOnScreenStoresNothing_data();
    void useWithoutPageOnScreenStoresNothing();
    void backAndForwardAtTheEndsShowMessages();
    void backAndForwardMoveThroughHistory();
    void stopRefreshAndFederation();
    void separatorsAndSecondToolbarDoNothing();
    void tabsNavigateToTheirTags();
    void homePageSetting();
    void homePageCancelChangesNothing_data();
    void homePageCancelChangesNothing();
    void menuEntriesLeadToTheirPages_data();
    void menuEntriesLeadToTheirPages();
    void menuDestinationsAreDistinct();
};

void TestFavorites::slotButtonsSitWhereTheirKeysSay()
{
    TestProgram p;
    // Loading is enough here: the buttons have their keys and tooltips before any page is opened.
    frmBrowser &w = p.window();
    for (int slot = 1; slot <= 10; ++slot) {
        QCOMPARE(slotButton(w, slot)->data().toString(), kButtonKeys[slot - 1]);
        QCOMPARE(slotButton(w, slot)->toolTip(), startupTooltip(slot));
    }
}

void TestFavorites::editStoresTypedAddress_data()
{
    QTest::addColumn<int>("slot");
    for (int slot = 1; slot <= 10; ++slot)
        QTest::addRow("slot %d", slot) << slot;
}

void TestFavorites::editStoresTypedAddress()
{
    QFETCH(int, slot);
    const QString key = QStringLiteral("Address%1").arg(slot);
    const QString old = QStringLiteral("https://old%1.example/").arg(slot);
    const QString typed = QStringLiteral("https://new%1.example/").arg(slot);

    TestProgram p;
    // Written before start(), so the slot is already filled when the window loads and the edit has
    // an old address to show and replace.
    p.store->write("Home", key, old);
    frmBrowser &w = p.start();
    // Taken after start(), which navigates to the home page itself. The later comparison then
    // shows that editing a slot opens nothing.
    const QStringList pages = p.fake()->navigations;
    QStringList expected = slotState(p, w);
    // A successful edit puts the typed address in all three parts at once: setting, tooltip and
    // tag. The other nine lines stay as they were.
    expected[slot - 1] = typed + " | " + typed + " | " + typed;

    p.dialogs.inputAnswers << typed;
    controls::menuEntry(w, QStringLiteral("mnu%1").arg(slot))->trigger();

    QCOMPARE(p.dialogs.inputs.size(), 1);
    // The prompt ends in a space. For slot 2 it reads "Enter the URL of your 2nd favorite website
    // ".
    const QString prompt = QStringLiteral("Enter the URL of your %1favorite website ").arg(kOrdinals[slot - 1]);
    QCOMPARE(p.dialogs.inputs[0].prompt, prompt);
    // The title is the prompt without its final space, except for slot 3, whose title is compared
    // with a text of its own.
    QCOMPARE(p.dialogs.inputs[0].title,
             slot == 3 ? QStringLiteral("Enter the URL of your 3rdd favorite website") : prompt.chopped(1));
    QCOMPARE(p.dialogs.inputs[0].initial, old);
    QCOMPARE(slotState(p, w), expected);
    QCOMPARE(p.fake()->navigations, pages);
    QVERIFY(p.dialogs.messages.isEmpty());
}

void TestFavorites::editEdgeCases_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("stored");   // before the edit
    QTest::addColumn<QString>("initial");  // shown in the field
    QTest::addColumn<QString>("answer");   // empty: Cancel, or OK on an emptied field
    QTest::addColumn<QString>("result");   // stored afterwards; kAbsent: nothing written

    // An empty answer writes nothing at all: the key stays absent and is not created with an empty
    // value.
    QTest::newRow("cancel on empty slot") << 1 << kAbsent << "" << "" << kAbsent;
    QTest::newRow("cancel keeps filled slot") << 4 << "https://wwe.example/" << "https://wwe.example/" << ""
                                              << "https://wwe.example/";
    // The key exists but holds an empty text. The field opens empty just as for an absent key, and
    // the slot can be filled in the same way.
    QTest::newRow("stored empty opens empty") << 9 << "" << "" << "https://nine.example/"
                                              << "https://nine.example/";
    // Only a truly empty answer counts as a cancel. Three blanks are not trimmed, so they are
    // stored and shown as they are.
    QTest::newRow("blanks only are stored") << 5 << kAbsent << "" << "   " << "   ";
    QTest::newRow("no scheme stays without") << 2 << kAbsent << "" << "www.wwe.com" << "www.wwe.com";
    // The leading blank and the trailing tab both have to survive, so any trimming between field
    // and store fails this row.
    QTest::newRow("text kept verbatim") << 7 << kAbsent << "" << " x y\t" << " x y\t";
}

void TestFavorites::editEdgeCases()
{
    QFETCH(int, slot);
    QFETCH(QString, stored);
    QFETCH(QString, initial);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    const QString key = QStringLiteral("Address%1").arg(slot);

    TestProgram p;
    if (stored != kAbsent)
        p.store->write("Home", key, stored);
    frmBrowser &w = p.start();
    QStringList expected = slotState(p, w);
    // Rows where nothing is written must keep the whole line. For the cancel on empty slot 1 that
    // is "<absent> | Click here to add current website to favorite #1 | "; without this condition
    // the test would expect "<absent>" as tooltip and tag too.
    if (result != stored)
        expected[slot - 1] = result + " | " + result + " | " + result;

    p.dialogs.inputAnswers << answer;
    controls::menuEntry(w, QStringLiteral("mnu%1").arg(slot))->trigger();

    QCOMPARE(p.dialogs.inputs.size(), 1);
    QCOMPARE(p.dialogs.inputs[0].initial, initial);
    QCOMPARE(p.store->read("Home", key, kAbsent), result);
    QCOMPARE(slotState(p, w), expected);
}

void TestFavorites::editedSlotSurvivesRestart()
{
    TestProgram p;
    frmBrowser &w = p.start();
    p.dialogs.inputAnswers << "https://six.example/";
    controls::menuEntry(w, QStringLiteral("mnu6"))->trigger();

    // The second program opens the same store file while the first is still alive, so the edited
    // address has to be readable without the first one shutting down.
    TestProgram restarted(TestProgram::WithFakeBrowser, p.storeFile());
    frmBrowser &w2 = restarted.window();
    // The nine slots that were not edited must come back with their startup tooltips, which
    // catches an address saved under the wrong slot's key.
    for (int slot = 1; slot <= 10; ++slot) {
        QCOMPARE(slotButton(w2, slot)->toolTip(),
                 slot == 6 ? QStringLiteral("https://six.example/") : startupTooltip(slot));
    }
}

// Twenty rows, each slot by menu and by toolbar. The two tests on filled slots and on a missing
// page reuse these rows.
void TestFavorites::useOfEmptySlotAddsPageOnScreen_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("byToolbar");
    for (int slot = 1; slot <= 10; ++slot) {
        QTest::addRow("slot %d, menu", slot) << slot << false;
        QTest::addRow("slot %d, toolbar", slot) << slot << true;
    }
}

void TestFavorites::useOfEmptySlotAddsPageOnScreen()
{
    QFETCH(int, slot);
    QFETCH(bool, byToolbar);
    const QString page = QStringLiteral("https://page.example/a?b=c&d");

    TestProgram p;
    frmBrowser &w = p.start();
    // Moves off the home page, so the address that gets stored can only have come from the page on
    // screen.
    controls::page(w)->navigate(page);
    const QStringList pages = p.fake()->navigations;
    QStringList expected = slotState(p, w);
    expected[slot - 1] = page + " | " + page + " | " + page;

    QAction *button = slotButton(w, slot);
    QString storedWhileOpen, tooltipWhileOpen, tagWhileOpen;
    // Runs while the message box is open, inside the trigger() call below, and is the only moment
    // when the order of storing and showing can be seen. It captures local variables by reference,
    // so it must not run after this test function has ended.
    p.dialogs.whileMessageOpen = [&] {
        storedWhileOpen = p.store->read("Home", QStringLiteral("Address%1").arg(slot), kAbsent);
        tooltipWhileOpen = button->toolTip();
        tagWhileOpen = button->property("tag").toString();
    };
    useSlot(w, slot, byToolbar);

    QCOMPARE(p.dialogs.messages.size(), 1);
    QCOMPARE(p.dialogs.messages[0].text, addedText(page, slot));
    // The title names the page by its title, while the text names it by its address.
    QCOMPARE(p.dialogs.messages[0].title, FakeBrowser::titleFor(page) + " was added to your favorites");
    // Stored before the box, shown on the button only after it.
    QCOMPARE(storedWhileOpen, page);
    QCOMPARE(tooltipWhileOpen, startupTooltip(slot));
    QCOMPARE(tagWhileOpen, QString());
    // After the box is closed, all three parts of the slot hold the page's address and the other
    // slots are untouched.
    QCOMPARE(slotState(p, w), expected);
    QCOMPARE(p.fake()->navigations, pages);

    // Filled now: the next use goes there and says nothing.
    controls::page(w)->navigate("https://elsewhere.example/");
    // Uses the opposite route to the one that filled the slot, which shows that menu and toolbar
    // share one state. The page was changed just before, so finding the slot's address last in the
    // list means that this use navigated.
    useSlot(w, slot, !byToolbar);
    QCOMPARE(p.fake()->navigations.last(), page);
    // Still the one message from adding the page, so going to a filled slot showed none.
    QCOMPARE(p.dialogs.messages.size(), 1);
}

void TestFavorites::useOfFilledSlotNavigates_data()
{
    useOfEmptySlotAddsPageOnScreen_data();
}

void TestFavorites::useOfFilledSlotNavigates()
{
    QFETCH(int, slot);
    QFETCH(bool, byToolbar);
    const QString stored = QStringLiteral("https://slot%1.example/").arg(slot);

    TestProgram p;
    p.store->write("Home", QStringLiteral("Address%1").arg(slot), stored);
    frmBrowser &w = p.start();
    controls::page(w)->navigate("https://other.example/");
    const QStringList before = slotState(p, w);
    // Only navigations after this point count. Start and the move to the other page are already in
    // the list, and mid(navigated) cuts them off.
    const int navigated = p.fake()->navigations.size();

    useSlot(w, slot, byToolbar);

    // Compares the whole remainder, so a second navigation to the same address would fail as well.
    QCOMPARE(p.fake()->navigations.mid(navigated), QStringList{stored});
    QVERIFY(p.dialogs.messages.isEmpty());
    QCOMPARE(slotState(p, w), before);
}

void TestFavorites::useWithoutPageOnScreenStoresNothing_data()
{
    useOfEmptySlotAddsPageOnScreen_data();
}

void TestFavorites::useWithoutPageOnScreenStoresNothing()
{
    QFETCH(int, slot);
    QFETCH(bool, byToolbar);

    TestProgram p;
    frmBrowser &w = p.window(); // loaded, never activated: no page yet
    // Checks the condition the test rests on: with an address on screen, the empty slot would be
    // filled instead.
    QCOMPARE(controls::page(w)->address(), QString());
    const QStringList before = slotState(p, w);

    useSlot(w, slot, byToolbar);

    QCOMPARE(p.dialogs.messages.size(), 1);
    QCOMPARE(p.dialogs.messages[0].text,
             QStringLiteral("There is no page on screen to add to favorite button %1.").arg(slot));
    QCOMPARE(p.dialogs.messages[0].title, QString("Turnbuckle"));
    QCOMPARE(slotState(p, w), before);
    // Must be completely empty, as window() opened no page and using the slot must not open one
    // either.
    QVERIFY(p.fake()->navigations.isEmpty());
}

void TestFavorites::backAndForwardAtTheEndsShowMessages()
{
    TestProgram p;
    frmBrowser &w = p.start();
    const QString home = controls::page(w)->address();
    QCOMPARE(home, QString(makersite::startPage));
    // Right after start the history holds a single page, so back and forward are both at their end
    // and can be tried one after the other.
    const QStringList pages = p.fake()->navigations;

    controls::toolbarButton(w, 1)->trigger();
    controls::toolbarButton(w, 2)->trigger();

    QCOMPARE(p.dialogs.messages.size(), 2);
    QCOMPARE(p.dialogs.messages[0].text, QString("Your as back as your gonna get!"));
    QCOMPARE(p.dialogs.messages[1].text, QString("Your as foward as your gonna get!"));
    QCOMPARE(p.dialogs.messages[0].title, QString("Turnbuckle"));
    QCOMPARE(p.dialogs.messages[1].title, QString("Turnbuckle"));
    QCOMPARE(controls::page(w)->address(), home);
    QCOMPARE(p.fake()->navigations, pages);
}

void TestFavorites::backAndForwardMoveThroughHistory()
{
    TestProgram p;
    frmBrowser &w = p.start();
    const QString home = controls::page(w)->address();
    // Makes a history of two pages: back leads to the home page, forward returns to the second,
    // and one more forward finds nothing and shows the message.
    controls::page(w)->navigate("https://second.example/");

    controls::toolbarButton(w, 1)->trigger();
    QCOMPARE(controls::page(w)->address(), home);
    controls::toolbarButton(w, 2)->trigger();
    QCOMPARE(controls::page(w)->address(), QString("https://second.example/"));
    QVERIFY(p.dialogs.messages.isEmpty());

    controls::toolbarButton(w, 2)->trigger();
    QCOMPARE(p.dialogs.messages.size(), 1);
    QCOMPARE(p.dialogs.messages[0].text, QString("Your as foward as your gonna get!"));
}

void TestFavorites::stopRefreshAndFederation()
{
    TestProgram p;
    frmBrowser &w = p.start();
    FakeBrowser &page = *p.fake();
    QAction *stop = controls::toolbarButton(w, 3);
    QAction *refresh = controls::toolbarButton(w, 4);
    // Both states go into one text, so a failed comparison shows the two together, for instance
    // "stop 1, refresh 0".
    const auto offered = [&] {
        return QStringLiteral("stop %1, refresh %2").arg(stop->isEnabled()).arg(refresh->isEnabled());
    };

    // Loaded: Refresh is offered, and Stop is not and does nothing.
    QCOMPARE(offered(), QString("stop 0, refresh 1"));
    stop->trigger();
    QCOMPARE(page.stops, 0);
    // With holdLoads set, the page stays in its loading state after navigate() until finishLoad()
    // is called, which gives the test time to look at the buttons.
    page.holdLoads = true;
    page.navigate("https://loading.example/");
    // Taken after the navigation that is still loading. The later checks therefore see neither
    // start nor this address, only what follows.
    const int navigated = page.navigations.size();
    // Loading: the other way round.
    QCOMPARE(offered(), QString("stop 1, refresh 0"));
    // Triggered while it is not offered. The refresh counter must still be 0 further down, even
    // though the stop just after it counts.
    refresh->trigger();
    stop->trigger();
    QCOMPARE(page.stops, 1);
    QCOMPARE(page.refreshes, 0);
    page.finishLoad();
    QCOMPARE(offered(), QString("stop 0, refresh 1"));
    refresh->trigger();
    QCOMPARE(page.refreshes, 1);
    // A refresh goes through its own call and adds no entry to the navigations.
    QCOMPARE(page.navigations.size(), navigated);

    // The buttons follow the page in front, whichever loads.
    w.openTab("https://behind.example/");
    // openTab() has brought the new page to the front, so current() is that page and no longer the
    // one p.fake() gave at the top.
    auto *front = qobject_cast<FakeBrowser *>(w.pages().current());
    emit front->loadStarted();
    QCOMPARE(offered(), QString("stop 1, refresh 0"));
    // The first page finished loading earlier, so the buttons must switch with the tab although no
    // load signal arrives at this moment.
    w.pages().select(0);
    QCOMPARE(offered(), QString("stop 0, refresh 1"));
    // The load ends while its page is behind the other tab. Coming back must show it as finished,
    // so the state has to be kept for each page and not only followed while the page is in front.
    emit front->loadFinished(BrowserControl::LoadEnd::Ended);
    w.pages().select(1);
    QCOMPARE(offered(), QString("stop 0, refresh 1"));
    // Brings the first page back to the front, because the navigations checked below are recorded
    // on that page.
    w.pages().close(1);

    page.holdLoads = false;
    controls::toolbarButton(w, 27)->trigger();
    // Covers everything since the held load, including the time with two tabs: nothing opened for
    // the second tab was recorded on this page.
    QCOMPARE(page.navigations.mid(navigated), QStringList{"https://www.wwe.com/"});
    controls::menuEntry(w, QStringLiteral("mnuwwfcom"))->trigger();
    QCOMPARE(page.navigations.last(), QString("https://www.wwe.com/"));
    QVERIFY(p.dialogs.messages.isEmpty());
}

void TestFavorites::separatorsAndSecondToolbarDoNothing()
{
    TestProgram p;
    frmBrowser &w = p.start();
    const QStringList pages = p.fake()->navigations;
    const QStringList slotsBefore = slotState(p, w);

    // These are the positions not taken by back, forward, stop and refresh (1 to 4), home (7), the
    // slots (14 to 23) and the federation button (27). A change to the toolbar's layout has to be
    // repeated here.
    for (int position : {5, 6, 8, 9, 10, 11, 12, 13, 24, 25, 26}) {
        QAction *separator = controls::toolbarButton(w, position);
        QVERIFY2(separator->isSeparator(), qPrintable(QString::number(position)));
        (separator)->trigger();
    }
    QVERIFY(controls::secondToolbar(w)->actions().isEmpty());
    QTest::mouseClick(controls::secondToolbar(w), Qt::LeftButton);

    QCOMPARE(p.fake()->navigations, pages);
    QCOMPARE(p.fake()->stops + p.fake()->refreshes, 0);
    QVERIFY(p.dialogs.messages.isEmpty());
    QCOMPARE(slotState(p, w), slotsBefore);
}

void TestFavorites::tabsNavigateToTheirTags()
{
    TestProgram p;
    frmBrowser &w = p.start();
    QCOMPARE(p.fake()->navigations, QStringList{makersite::startPage});

    // QTabBar reports a selection only when the current tab changes. Counting down leaves tab 0
    // for the end, so selecting it is a real change even if it was current at the start.
    for (int tab = controls::quickLinks(w)->count() - 1; tab >= 0; --tab) {
        controls::quickLinks(w)->setCurrentIndex(tab);
        QCOMPARE(p.fake()->navigations.last(), controls::quickLinks(w)->tabData(tab).toString());
    }
    // One navigation from start plus exactly one for each tab.
    QCOMPARE(p.fake()->navigations.size(), 1 + controls::quickLinks(w)->count());
    // The loop compares each tab with its own data and would accept any address there, so the last
    // tab's destination is also checked against a fixed value.
    QCOMPARE(controls::quickLinks(w)->tabData(controls::quickLinks(w)->count() - 1).toString(), QString(makersite::quizPage));
}

void TestFavorites::homePageSetting()
{
    const QString newHome = QStringLiteral("https://new-home.example/");
    TestProgram p;
    // Fills a slot whose key, "Address3", differs from the home page's "Address" only by its
    // number, so that a mix-up between them shows in the slot comparison.
    p.store->write("Home", "Address3", "https://three.example/");
    frmBrowser &w = p.start();
    const QStringList slotsBefore = slotState(p, w);

    controls::toolbarButton(w, 7)->trigger();
    QCOMPARE(p.fake()->navigations.last(), QString(makersite::startPage));
    // Leaves tab 0, so that selecting it further down is a change and really navigates.
    controls::quickLinks(w)->setCurrentIndex(4);
    const QStringList pages = p.fake()->navigations;

    p.dialogs.inputAnswers << newHome;
    controls::menuEntry(w, "mnusetmypage")->trigger();

    QCOMPARE(p.dialogs.inputs.size(), 1);
    QCOMPARE(p.dialogs.inputs[0].prompt, QString("Enter the URL of your homepage "));
    QCOMPARE(p.dialogs.inputs[0].title, QString("Enter the URL of your homepage"));
    QCOMPARE(p.dialogs.inputs[0].initial, QString());
    QCOMPARE(p.store->read("Home", "Address", kAbsent), newHome);
    // The first tab carries the home page, so its data and tooltip must follow the setting at
    // once. The page on screen stays where it is.
    QCOMPARE(controls::quickLinks(w)->tabData(0).toString(), newHome);
    QCOMPARE(controls::quickLinks(w)->tabToolTip(0), newHome);
    QCOMPARE(p.fake()->navigations, pages);
    QCOMPARE(slotState(p, w), slotsBefore);

    // The very next home click and tab 1 go there, in the same run.
    controls::toolbarButton(w, 7)->trigger();
    QCOMPARE(p.fake()->navigations.last(), newHome);
    controls::quickLinks(w)->setCurrentIndex(0);
    // The home button and the first tab add one navigation each, even though the second leads to
    // the address already on screen.
    QCOMPARE(p.fake()->navigations.size(), pages.size() + 2);
    QCOMPARE(p.fake()->navigations.last(), newHome);

    // The field opens empty again, though a home page is set.
    p.dialogs.inputAnswers << "";
    controls::menuEntry(w, "mnusetmypage")->trigger();
    QCOMPARE(p.dialogs.inputs[1].initial, QString());
    QCOMPARE(p.store->read("Home", "Address", kAbsent), newHome);

    TestProgram restarted(TestProgram::WithFakeBrowser, p.storeFile());
    restarted.start();
    // The list has just one entry, so the restarted program goes straight to the stored home page
    // without opening the default one first.
    QCOMPARE(restarted.fake()->navigations, QStringList{newHome});
}

void TestFavorites::homePageCancelChangesNothing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("none set") << kAbsent;
    QTest::newRow("one set before") << "https://mine.example/";
}

void TestFavorites::homePageCancelChangesNothing()
{
    QFETCH(QString, stored);
    TestProgram p;
    if (stored != kAbsent)
        p.store->write("Home", "Address", stored);
    frmBrowser &w = p.start();
    const QString tag = controls::quickLinks(w)->tabData(0).toString();
    const QString tooltip = controls::quickLinks(w)->tabToolTip(0);

    p.dialogs.inputAnswers << "";
    controls::menuEntry(w, "mnusetmypage")->trigger();

    // With none set before, this expects the key to be still absent: cancelling does not even
    // write an empty value.
    QCOMPARE(p.store->read("Home", "Address", kAbsent), stored);
    QCOMPARE(controls::quickLinks(w)->tabData(0).toString(), tag);
    QCOMPARE(controls::quickLinks(w)->tabToolTip(0), tooltip);
}

void TestFavorites::menuEntriesLeadToTheirPages_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("pattern");

    const QString ownSite = QStringLiteral(R"(^https://(www\.)?[a-z0-9-]+\.[a-z]+/$)");
    const QString federationBrandedSite = QStringLiteral(R"(^https://(www\.)?[a-z0-9-]+\.wwe\.com/$)");
    const QString biography = QStringLiteral(R"(^https://www\.wwe\.com/superstars/[a-z0-9]+/bio/$)");

    QTest::newRow("federation") << "mnuwwfcom" << R"(^https://www\.wwe\.com/$)";
    QTest::newRow("performer 1") << "mnuperformer1" << ownSite;
    QTest::newRow("performer 2") << "mnuperformer2" << biography;
    QTest::newRow("performer 3") << "mnuperformer3" << federationBrandedSite;
    QTest::newRow("performer 4") << "mnuperformer4" << ownSite;
    QTest::newRow("performer 5") << "mnuperformer5" << federationBrandedSite;
    QTest::newRow("performer 6") << "mnuperformer6" << ownSite;
    QTest::newRow("performer 7") << "mnuperformer7" << ownSite;
    QTest::newRow("performer 8") << "mnuperformer8" << biography;
    QTest::newRow("performer 9") << "mnuperformer9" << biography;
    QTest::newRow("performer 10") << "mnuperformer10" << biography;
    QTest::newRow("performer 11") << "mnuperformer11" << biography;
    // Accepts the address with or without its final slash.
    QTest::newRow("roster") << "mnurestofthewwflockerroom" << R"(^https://www\.wwe\.com/superstars/?$)";
    // The page's address is escaped because its dots would otherwise match any character. This
    // pattern is tied to the end of the address only, not to its beginning.
    QTest::newRow("help") << "mnuturnbucklehelphelp"
                          << QRegularExpression::escape(makersite::helpPage) + "$";
}

void TestFavorites::menuEntriesLeadToTheirPages()
{
    QFETCH(QString, entry);
    QFETCH(QString, pattern);

    TestProgram p;
    frmBrowser &w = p.start();
    const int navigated = p.fake()->navigations.size();
    const int listed = controls::addressBar(w)->count();
    QAction *action = controls::menuEntry(w, entry);
    QVERIFY(action->isVisible() && action->isEnabled());
    QVERIFY(!action->text().isEmpty());

    // Triggered twice so that the second use, from the page already on screen, is seen to navigate
    // again and to the same address.
    action->trigger();
    action->trigger();

    const QStringList went = p.fake()->navigations.mid(navigated);
    QCOMPARE(went.size(), 2);
    QCOMPARE(went[0], went[1]);
    // match() searches anywhere in the text, so the ^ and $ inside the patterns are what make them
    // cover the whole address.
    QVERIFY2(QRegularExpression(pattern).match(went[0]).hasMatch(), qPrintable(went[0]));
    QCOMPARE(controls::addressBar(w)->count(), listed);
    // Going to a fixed destination neither lengthens the address bar's list nor writes this
    // setting.
    QCOMPARE(p.store->read("MRURL", "0", kAbsent), kAbsent);
}

void TestFavorites::menuDestinationsAreDistinct()
{
    TestProgram p;
    // start() is left out on purpose of the count: the navigations then hold only what the menu
    // entries opened, 11 performers and 3 others.
    frmBrowser &w = p.window();
    QStringList captions;
    for (int n = 1; n <= 11; ++n) {
        controls::menuEntry(w, QStringLiteral("mnuperformer%1").arg(n))->trigger();
        captions << controls::menuEntry(w, QStringLiteral("mnuperformer%1").arg(n))->text();
    }
    controls::menuEntry(w, QStringLiteral("mnuwwfcom"))->trigger();
    controls::menuEntry(w, QStringLiteral("mnurestofthewwflockerroom"))->trigger();
    controls::menuEntry(w, QStringLiteral("mnuturnbucklehelphelp"))->trigger();
    const QStringList went = p.fake()->navigations;
    QCOMPARE(went.size(), 14);
    // A set drops duplicates, so a size of 14 means that no two entries lead to the same address.
    // The 11 captions are compared in the same way.
    QCOMPARE(QSet<QString>(went.begin(), went.end()).size(), 14);
    QCOMPARE(QSet<QString>(captions.begin(), captions.end()).size(), 11);
    QCOMPARE(controls::menuEntry(w, "mnurestofthewwflockerroom")->text(), QString("The rest of the WWE Locker Room"));
    // The ampersand is part of the action's text and marks the letter after it as the menu's
    // access key.
    QCOMPARE(controls::menuEntry(w, "mnuturnbucklehelphelp")->text(), QString("Turnbuckle &Help"));
}

TURNBUCKLE_TEST_MAIN(TestFavorites)
#include "tst_favorites.moc"
