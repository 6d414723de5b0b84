// Several main windows of one program, with the fake browser: new windows and
// where they go, choices that show in every window, closing, the private window's
// manners, and what a later start asks for.
#include "about/frmabout.h"
#include "app/program.h"
#include "browser/cascade.h"
#include "browser/window/frmbrowser.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {
// A file that cannot be opened reads as empty bytes, so a store file not yet written compares
// equal to itself before and after instead of failing the test.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A choice made in one window, and what another window shows of it.
using Choose = void (*)(TestProgram &program, frmBrowser &window);
using Observe = QString (*)(const frmBrowser &window);
} // namespace

// Qt Test passes row values as metatypes, so the two function pointer types must be declared
// before they can be columns. The macro has to stand at global scope, hence after the unnamed
// namespace is closed.
Q_DECLARE_METATYPE(Choose)
Q_DECLARE_METATYPE(Observe)

class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name: the one ending in _data fills the table, then its partner
    // runs once for each row. Renaming one without the other leaves the test without its rows.
    void cascadeStaysOnScreen_data();
    void cascadeStaysOnScreen();
    void newWindowOpensItsStartBesideItsOpener_data();
    void newWindowOpensItsStartBesideItsOpener();
    void choiceShowsInEveryWindow_data();
    void choiceShowsInEveryWindow();
    void closingOneWindowLeavesTheOthers();
    void privateWindowRecordsNothingUnasked();
    void aboutLeadsToItsOpener();
    void laterStartOpensBesideOrRaises();
    void laterStartDuringTheSplashOpensBesideTheFirstWindow();

private:
    // A program with two normal windows on screen.
    static std::pair<frmBrowser *, frmBrowser *> twoWindows(TestProgram &program);
};

// Each axis is expected to step or restart at 0 on its own, so running out of room to the right
// leaves the vertical step in place.
void TestWindows::cascadeStaysOnScreen_data()
{
    QTest::addColumn<QRect>("opener");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("expected");
    const int step = cascade::kStep;
    // The screen is (0, 0) to (1000, 800).
    QTest::newRow("room for a step") << QRect(100, 50, 600, 500) << QSize(600, 500) << QPoint(100 + step, 50 + step);
    // The opener's right edge is at 390 + 600 = 990, so a step of more than 10 would pass 1000: x
    // restarts at 0 while y still steps.
    QTest::newRow("at the right edge") << QRect(390, 50, 600, 500) << QSize(600, 500) << QPoint(0, 50 + step);
    // The same on the other axis: 290 + 500 = 790 leaves 10 of the 800 in height, so only y
    // restarts.
    QTest::newRow("at the bottom edge") << QRect(100, 290, 600, 500) << QSize(600, 500) << QPoint(100 + step, 0);
    // A frame of 1200 by 900 fits nowhere on 1000 by 800; the top left corner keeps its title bar
    // within reach.
    QTest::newRow("larger than the screen") << QRect(0, 0, 1200, 900) << QSize(1200, 900) << QPoint(0, 0);
    // A step from x = -200 would still be left of the screen, so x is brought to 0.
    QTest::newRow("opener partly off the left") << QRect(-200, 50, 600, 500) << QSize(600, 500) << QPoint(0, 50 + step);
}

void TestWindows::cascadeStaysOnScreen()
{
    QFETCH(QRect, opener);
    QFETCH(QSize, frame);
    QFETCH(QPoint, expected);
    QCOMPARE(cascade::next(opener, frame, QRect(0, 0, 1000, 800)), expected);
}

// The second window is read straight from the program's list, where value(1) gives null if it is
// not there yet. The pointers are borrowed: they hold only while `program` lives and the window
// stays open.
std::pair<frmBrowser *, frmBrowser *> TestWindows::twoWindows(TestProgram &program)
{
    frmBrowser &first = program.start();
    first.openNewWindow();
    return {&first, program.program->windows().value(1)};
}

void TestWindows::newWindowOpensItsStartBesideItsOpener_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("isPrivate");
    QTest::newRow("Ctrl+N") << "Ctrl+N" << false;
    QTest::newRow("File > New Window") << "mnunewwindow" << false;
    QTest::newRow("Ctrl+Shift+N") << "Ctrl+Shift+N" << true;
    QTest::newRow("File > New Private Window") << "mnunewprivatewindow" << true;
}

// The `how` text picks the route: text starting with "Ctrl" is typed as a key sequence, anything
// else is taken as a menu entry's object name. New rows have to keep to that.
void TestWindows::newWindowOpensItsStartBesideItsOpener()
{
    QFETCH(QString, how);
    QFETCH(bool, isPrivate);
    TestProgram program;
    // Written before start(), so the home page is in the store by the time the first window opens.
    program.store->write("Home", "Address", "http://home.test/");
    frmBrowser &first = program.start();
    first.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&first));
    // Taken once the first window has its start page, to show later that opening another window
    // sends nothing to the opener's page.
    const QStringList firstVisits = program.fake()->navigations;

    if (how.startsWith("Ctrl"))
        QTest::keySequence(&first, QKeySequence(how));
    else
        controls::menuEntry(first, how)->trigger();

    frmBrowser *second = program.waitForWindows(2);
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(second->isPrivate(), isPrivate);
    // A private window says first what it keeps and what it does not.
    QCOMPARE(TestProgram::fakeOf(*second)->navigations,
             QStringList{isPrivate ? makersite::privatePage : "http://home.test/"});
    QCOMPARE(program.fake()->navigations, firstVisits);
    // The expected place is worked out from the actual frames, since the size of window
    // decorations depends on the platform.
    QCOMPARE(second->pos(), cascade::next(first.frameGeometry(), second->frameGeometry().size(),
                                          first.screen()->availableGeometry()));
    QCOMPARE(program.program->lastActiveWindow(), second);
    // Comparing with isPrivate checks both ways: a private window must carry the mark and a normal
    // one must not.
    QCOMPARE(second->windowTitle().startsWith("Turnbuckle (Private) - "), isPrivate);
}

// Each row pairs a choice with a way to read it back from any window. The lambdas capture nothing,
// so they convert to the plain function pointers the columns hold; one with a capture would not
// compile here.
void TestWindows::choiceShowsInEveryWindow_data()
{
    QTest::addColumn<Choose>("choose");
    QTest::addColumn<Observe>("observe");
    QTest::addColumn<QString>("expected");

    QTest::newRow("search engine")
        << Choose([](TestProgram &, frmBrowser &w) { controls::menuEntry(w, "mnugoogle")->trigger(); })
        << Observe([](const frmBrowser &w) {
               // All checked entries are joined, so a window that marks the new engine but leaves
               // the old one checked gives two names and fails.
               QStringList marked;
               for (QAction *entry : controls::menuEntry(w, "mnuintegratedsearchengine")->menu()->actions()) {
                   if (entry->isChecked())
                       marked << entry->objectName();
               }
               return marked.join(' ');
           })
        << "mnugoogle";
    QTest::newRow("favorite typed")
        << Choose([](TestProgram &p, frmBrowser &w) {
               // The answer is queued before the entry is triggered, because the scripted dialog
               // needs it while the trigger is still running.
               p.dialogs.inputAnswers << "http://belt.test/";
               controls::menuEntry(w, "mnu3")->trigger();
           })
        << Observe([](const frmBrowser &w) { return controls::favoriteButton(w, 3)->toolTip(); }) << "http://belt.test/";
    QTest::newRow("favorite from the page")
        << Choose([](TestProgram &, frmBrowser &w) {
               // This entry takes its address from the page shown, so the page has to be there
               // first; no input answer is queued.
               controls::page(w)->navigate("http://ring.test/");
               controls::menuEntry(w, "mnuf4")->trigger();
           })
        << Observe([](const frmBrowser &w) { return controls::favoriteButton(w, 4)->toolTip(); }) << "http://ring.test/";
    QTest::newRow("address bar background")
        << Choose([](TestProgram &p, frmBrowser &w) {
               p.dialogs.colorAnswers << QColor(Qt::red);
               controls::menuEntry(w, "mnuchangebackgroundcoloraddressbar")->trigger();
           })
        << Observe([](const frmBrowser &w) { return controls::addressBar(w)->palette().color(QPalette::Base).name(); })
        << "#ff0000";
    QTest::newRow("search box text")
        << Choose([](TestProgram &p, frmBrowser &w) {
               p.dialogs.colorAnswers << QColor(Qt::blue);
               controls::menuEntry(w, "mnuchangefontcolorsearchbox")->trigger();
           })
        << Observe([](const frmBrowser &w) { return controls::searchBox(w)->palette().color(QPalette::Text).name(); })
        << "#0000ff";
    QTest::newRow("home page")
        << Choose([](TestProgram &p, frmBrowser &w) {
               p.dialogs.inputAnswers << "http://home.test/";
               controls::menuEntry(w, "mnusetmypage")->trigger();
           })
        << Observe([](const frmBrowser &w) {
               // The home page shows in two places, the first quick link and the search button's
               // tooltip. Joining them makes the row fail if either one lags behind.
               return controls::quickLinks(w)->tabData(0).toString() + " | " + controls::searchButton(w)->toolTip();
           })
        << "http://home.test/ | http://home.test/";
}

void TestWindows::choiceShowsInEveryWindow()
{
    QFETCH(Choose, choose);
    QFETCH(Observe, observe);
    QFETCH(QString, expected);
    TestProgram program;
    auto [first, second] = twoWindows(program);
    // Guards against a row that proves nothing: if the second window already showed the expected
    // value, the test would pass without the choice reaching it.
    const QString before = observe(*second);
    QVERIFY(before != expected);
    // Two windows more, one private, to show the choice reaches every kind.
    second->openNewPrivateWindow();
    frmBrowser *privateWindow = program.waitForWindows(3);

    // The window chosen in shows it as it always did (the subsystems' own tests);
    // here, every other window follows.
    choose(program, *first);
    QCOMPARE(observe(*second), expected);
    QCOMPARE(observe(*privateWindow), expected);
    // As a window loaded after the choice shows it.
    first->openNewWindow();
    // The fourth window opens after the choice, so it gets the value while loading rather than by
    // being told of a change.
    QCOMPARE(observe(*program.waitForWindows(4)), expected);
}

void TestWindows::closingOneWindowLeavesTheOthers()
{
    TestProgram program;
    auto [first, second] = twoWindows(program);
    // The window is deleted some time after exit() returns, so a QPointer is watched until it
    // turns null; `second` itself must not be used after that.
    QPointer<frmBrowser> closed = second;
    controls::menuEntry(*first, "mnuaboutturnbuckle")->trigger();

    second->exit();
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(program.quits, 0);
    QVERIFY(first->isVisible());
    QVERIFY(program.program->aboutLoaded());
    QCOMPARE(program.program->windows(), QList<frmBrowser *>{first});
    QCOMPARE(&program.program->browserWindow(), first);

    // With no browser window left the program quits once, and the About window, which outlived the
    // second window, goes too.
    first->close();
    QCOMPARE(program.quits, 1);
    QVERIFY(!program.program->aboutLoaded());
}

void TestWindows::privateWindowRecordsNothingUnasked()
{
    TestProgram program;
    frmBrowser &normal = program.start();
    normal.openNewPrivateWindow();
    frmBrowser *privateWindow = program.waitForWindows(2);
    QVERIFY(privateWindow->isPrivate());
    // Only a normal window is "the" browser window.
    QCOMPARE(&program.program->browserWindow(), &normal);
    // Read after both windows are open, so that whatever opening them writes does not count as a
    // trace of private browsing.
    const QByteArray before = fileBytes(program.storeFile());

    controls::addressBar(*privateWindow)->setEditText("http://secret.test/");
    controls::surfButton(*privateWindow)->click();
    QCOMPARE(TestProgram::fakeOf(*privateWindow)->navigations.last(), QString("http://secret.test/"));
    QCOMPARE(privateWindow->windowTitle(), QString("Turnbuckle (Private) - Title of http://secret.test/"));
    // A favorite from the page is kept only when the user says so.
    program.dialogs.questionAnswers << false << true;
    // The first call takes the answer false and must leave the store file byte for byte as it was;
    // the second takes true and writes Address2. Two questions but one message show that only the
    // kept favorite is confirmed.
    privateWindow->favorites().open(2);
    QCOMPARE(fileBytes(program.storeFile()), before);
    QVERIFY(program.dialogs.messages.isEmpty());
    QVERIFY(program.dialogs.questions.first().text.contains("will be kept"));
    privateWindow->favorites().open(2);
    QCOMPARE(program.store->read("Home", "Address2", QString()), QString("http://secret.test/"));
    QCOMPARE(program.dialogs.questions.size(), 2);
    QCOMPARE(program.dialogs.messages.size(), 1);
    // The default "none" comes back only if nothing was stored under this key, so the visit typed
    // in the private window left no count.
    QCOMPARE(program.store->read("cbocount", "count", "none"), QString("none"));
}

void TestWindows::aboutLeadsToItsOpener()
{
    TestProgram program;
    auto [first, second] = twoWindows(program);
    controls::menuEntry(*second, "mnuaboutturnbuckle")->trigger();
    const QStringList firstVisits = program.fake()->navigations;

    // The link must open in the window About was called from, here the second, though the first is
    // the older one.
    program.program->aboutWindow().Lblme_Click();
    QVERIFY(TestProgram::fakeOf(*second)->navigations.last().startsWith("fernwick://home/"));
    QCOMPARE(program.fake()->navigations, firstVisits);
    // One About for all windows.
    controls::menuEntry(*first, "mnuaboutturnbuckle")->trigger();
    // About is not counted among the browser windows, and calling it from the first window
    // redirects the link there: exactly one more visit on that page.
    QCOMPARE(program.program->windows().size(), 2);
    program.program->aboutWindow().Lblme_Click();
    QCOMPARE(program.fake()->navigations.size(), firstVisits.size() + 1);
}

void TestWindows::laterStartOpensBesideOrRaises()
{
    TestProgram program;
    frmBrowser &first = program.start();
    const QStringList firstVisits = program.fake()->navigations;

    program.program->handOver(QUrl("http://given.test/"));
    // A tab in front in the window open, beside the page being read.
    QCOMPARE(program.program->windows().size(), 1);
    QCOMPARE(first.pages().count(), 2);
    // fakeOf() now gives the page of the new tab in front, whose only visit is the address handed
    // over, while program.fake() is still the first page.
    QCOMPARE(TestProgram::fakeOf(first)->navigations, QStringList{"http://given.test/"});
    QCOMPARE(program.fake()->navigations, firstVisits);

    // Without an address, or with one that may not be opened: no new tab.
    program.program->handOver(QUrl());
    // Neither call may add a tab or a window: an empty address has nothing to open, and a
    // javascript: address is refused.
    program.program->handOver(QUrl("javascript:alert(1)"));
    QCOMPARE(program.program->windows().size(), 1);
    QCOMPARE(first.pages().count(), 2);
    QVERIFY(first.isVisible());
}

void TestWindows::laterStartDuringTheSplashOpensBesideTheFirstWindow()
{
    // The splash's rounds answer a later start before the first window is there.
    TestProgram program;
    // start() is not called here: handing over the address is itself what brings up the first
    // window, with its home page tab and the given address together.
    program.program->handOver(QUrl("http://given.test/"));
    QCOMPARE(program.program->windows().size(), 1);
    frmBrowser *first = program.program->windows().first();
    QCOMPARE(first->pages().count(), 2);
    controls::activate(*first);
    // The first page opens the home page; the tab in front the address given.
    QVERIFY(program.fake()->navigations.value(0).startsWith("fernwick://home/"));
    QCOMPARE(TestProgram::fakeOf(*first)->navigations, QStringList{"http://given.test/"});
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output must be included after it, or
// the program does not link.
TURNBUCKLE_TEST_MAIN(TestWindows)
#include "tst_windows.moc"
