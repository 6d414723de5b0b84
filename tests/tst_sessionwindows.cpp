// The windows' part in the session, with the fake browser: what a window reports
// reaches the session file, Ctrl+Shift+T and the File menu bring back what was closed
// last (ten windows kept, across a restart), a chosen start after a clean end brings
// the windows back where they were, and a private window is never kept.
#include "app/program.h"
#include "browser/pages/pagetabs.h"
#include "browser/settingkeys.h"
#include "sessions/sessionfile.h"
#include "support/testmain.h"
#include "support/testprogram.h"
#include "support/windowcontrols.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {
// What a user does to a window, and the session it should leave behind.
using Change = void (*)(frmBrowser &window);
using Kept = bool (*)(const sessions::SavedWindow &saved, const frmBrowser &window);

// Ctrl+Shift+T in `window`, the window the user is in.
void pressReopen(frmBrowser &window)
{
    window.activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(&window)); }();
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
}

QStringList addressesOf(const sessions::SavedWindow &saved)
{
    QStringList addresses;
    for (const sessions::SavedPage &page : saved.pages)
        addresses << page.address;
    return addresses;
}

QStringList addressesOf(const frmBrowser &window)
{
    QStringList addresses;
    for (int n = 0; n < window.pages().count(); ++n)
        addresses << window.pages().page(n)->address();
    return addresses;
}

// Tells apart events that Qt's clock could give the same millisecond.
void nextMoment()
{
    QTest::qWait(3);
}
} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Kept)

class TestSessionWindows : public QObject
{
    Q_OBJECT

private slots:
    void windowReportsWhatChanges_data();
    void windowReportsWhatChanges();
    void reopenBringsBackWhatClosedLast();
    void tenClosedWindowsAreKept();
    void closedWindowsComeBackAfterARestart();
    void windowsFromLastTimeComeBackWhenChosen();
    void privateWindowsAreNeverKept();

private:
    // The session on disk once the program's keeper has written what it has.
    static sessions::SessionState written(TestProgram &program);
};

sessions::SessionState TestSessionWindows::written(TestProgram &program)
{
    [&] { QVERIFY(program.sessionKeeper->flush()); }();
    return sessions::sessionfile::load(program.sessionFile()).value_or(sessions::SessionState());
}

void TestSessionWindows::windowReportsWhatChanges_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<Kept>("kept");
    QTest::newRow("navigation") << Change([](frmBrowser &w) { w.pages().current()->navigate("http://raw.test/"); })
                                << Kept([](const sessions::SavedWindow &s, const frmBrowser &) {
                                       return s.pages.value(s.currentPage).address == QLatin1String("http://raw.test/");
                                   });
    QTest::newRow("tab opened") << Change([](frmBrowser &w) { w.openTab("http://nxt.test/"); })
                                << Kept([](const sessions::SavedWindow &s, const frmBrowser &) {
                                       return s.pages.size() == 3 && s.currentPage == 2
                                              && s.pages.at(2).address == QLatin1String("http://nxt.test/");
                                   });
    QTest::newRow("tab closed") << Change([](frmBrowser &w) { w.pages().close(1); })
                                << Kept([](const sessions::SavedWindow &s, const frmBrowser &w) {
                                       return s.pages.size() == 1 && addressesOf(s) == addressesOf(w);
                                   });
    QTest::newRow("tab moved") << Change([](frmBrowser &w) { w.pages().tabs()->moveTab(0, 1); })
                               << Kept([](const sessions::SavedWindow &s, const frmBrowser &w) {
                                      return addressesOf(s) == addressesOf(w) && s.currentPage == 0;
                                  });
    QTest::newRow("tab picked") << Change([](frmBrowser &w) { w.pages().select(0); })
                                << Kept([](const sessions::SavedWindow &s, const frmBrowser &) {
                                       return s.currentPage == 0;
                                   });
    QTest::newRow("moved") << Change([](frmBrowser &w) { w.move(w.pos() + QPoint(37, 21)); })
                           << Kept([](const sessions::SavedWindow &s, const frmBrowser &w) {
                                  return s.geometry == w.normalGeometry();
                              });
    QTest::newRow("resized") << Change([](frmBrowser &w) { w.resize(w.size() - QSize(50, 40)); })
                             << Kept([](const sessions::SavedWindow &s, const frmBrowser &w) {
                                    return s.geometry.size() == w.size();
                                });
    QTest::newRow("maximized") << Change([](frmBrowser &w) { w.showMaximized(); })
                               << Kept([](const sessions::SavedWindow &s, const frmBrowser &) { return s.maximized; });
}

void TestSessionWindows::windowReportsWhatChanges()
{
    QFETCH(Change, change);
    QFETCH(Kept, kept);
    TestProgram program;
    frmBrowser &window = program.startSession();
    // Two tabs to change, the second in front, written once.
    window.openTab("http://aew.test/");
    written(program);
    change(window);
    const sessions::SessionState state = written(program);
    QCOMPARE(state.windows.size(), 1);
    QVERIFY(kept(state.windows.first(), window));
}

void TestSessionWindows::reopenBringsBackWhatClosedLast()
{
    TestProgram program;
    frmBrowser &first = program.startSession();
    first.openTab("http://tab-a.test/");
    first.openTab("http://tab-b.test/");
    frmBrowser &second = program.program->openWindow("http://window-1.test/", false, &first);
    second.pages().current()->navigate("http://window-2.test/");
    second.setGeometry(QRect(60, 70, 700, 500));
    const QRect place = second.normalGeometry();
    // The File menu's entry has nothing to bring back yet.
    auto *file = first.findChild<QMenu *>(QStringLiteral("mnufileMenu"));
    QAction *reopenWindow = controls::menuEntry(first, "mnureopenclosedwindow");
    emit file->aboutToShow();
    QVERIFY(!reopenWindow->isEnabled());

    first.pages().close(1); // tab-a
    nextMoment();
    second.close();
    nextMoment();
    emit file->aboutToShow();
    QVERIFY(reopenWindow->isEnabled());
    first.pages().close(1); // tab-b
    QCOMPARE(program.program->windows().size(), 1);

    // Most recent first, whatever it was: the tab, then the window, then the other tab.
    pressReopen(first);
    QCOMPARE(first.pages().current()->address(), QStringLiteral("http://tab-b.test/"));
    pressReopen(first);
    frmBrowser *reopened = program.waitForWindows(2);
    QVERIFY(reopened);
    QCOMPARE(reopened->normalGeometry(), place);
    QCOMPARE(reopened->pages().current()->address(), QStringLiteral("http://window-2.test/"));
    // On its page, which loaded at once, with its back and forward history.
    QVERIFY(TestProgram::fakeOf(*reopened)->goBack());
    QCOMPARE(reopened->pages().current()->address(), QStringLiteral("http://window-1.test/"));
    pressReopen(first);
    QCOMPARE(addressesOf(first).mid(1), (QStringList{"http://tab-a.test/", "http://tab-b.test/"}));
    // A tab closed after a window: the File menu's entry still brings the window.
    reopened->close();
    nextMoment();
    first.pages().close(2);
    controls::menuEntry(first, "mnureopenclosedwindow")->trigger();
    QVERIFY(program.waitForWindows(2));
    QCOMPARE(program.program->windows().last()->pages().current()->address(), QStringLiteral("http://window-1.test/"));
}

void TestSessionWindows::tenClosedWindowsAreKept()
{
    TestProgram program;
    frmBrowser &first = program.startSession();
    for (int n = 1; n <= 12; ++n) {
        frmBrowser &window = program.program->openWindow(QStringLiteral("http://closed-%1.test/").arg(n), false, &first);
        nextMoment();
        window.close();
    }
    QCOMPARE(program.sessionKeeper->closedWindows().size(), 10);
    // Each press in the window in front, the newest closed first; the two oldest are gone.
    for (int n = 12; n >= 3; --n) {
        pressReopen(*program.program->windows().last());
        frmBrowser *reopened = program.waitForWindows(14 - n);
        QVERIFY(reopened);
        QCOMPARE(reopened->pages().current()->address(), QStringLiteral("http://closed-%1.test/").arg(n));
    }
    pressReopen(*program.program->windows().last());
    QTest::qWait(10);
    QCOMPARE(program.program->windows().size(), 11);
}

void TestSessionWindows::closedWindowsComeBackAfterARestart()
{
    QTemporaryDir folder;
    const QString store = folder.filePath("Turnbuckle.conf");
    const QString session = folder.filePath("session");
    {
        TestProgram before(TestProgram::WithFakeBrowser, store, session);
        frmBrowser &first = before.startSession();
        first.pages().current()->navigate("http://first.test/");
        before.program->openWindow("http://closed.test/", false, &first).close();
        nextMoment();
        before.program->openWindow("http://open.test/", false, &first);
        // File > Exit in each, as a user ends the program: the last one ends the session.
        for (frmBrowser *window : before.program->windows())
            controls::menuEntry(*window, "mnuexit")->trigger();
        QCOMPARE(before.quits, 1);
    }
    TestProgram after(TestProgram::WithFakeBrowser, store, session);
    frmBrowser &home = after.startSession();
    // Not chosen: the start is on the home page, and the windows of last time are the
    // ones closed last, the last of them first.
    QCOMPARE(after.program->windows().size(), 1);
    QCOMPARE(home.pages().current()->address(), settingkeys::read(*after.store, settingkeys::kHomeAddress));
    QStringList reopened;
    for (int n = 0; n < 3; ++n) {
        pressReopen(*after.program->windows().last());
        frmBrowser *window = after.waitForWindows(2 + n);
        QVERIFY(window);
        reopened << window->pages().current()->address();
    }
    QCOMPARE(reopened, (QStringList{"http://open.test/", "http://first.test/", "http://closed.test/"}));
}

void TestSessionWindows::windowsFromLastTimeComeBackWhenChosen()
{
    QTemporaryDir folder;
    const QString store = folder.filePath("Turnbuckle.conf");
    const QString session = folder.filePath("session");
    QRect place;
    {
        TestProgram before(TestProgram::WithFakeBrowser, store, session);
        frmBrowser &first = before.startSession();
        frmBrowser &second = before.program->openWindow("http://raw.test/", false, &first);
        QAction *entry = controls::menuEntry(first, "mnuopenwindowsfromlasttime");
        QVERIFY(entry->isCheckable());
        QVERIFY(!entry->isChecked());
        entry->trigger();
        QCOMPARE(settingkeys::read(*before.store, settingkeys::kOpenWindowsFromLastTime), QStringLiteral("true"));
        // Every window shows the choice.
        QVERIFY(controls::menuEntry(second, "mnuopenwindowsfromlasttime")->isChecked());
        second.openTab("http://nxt.test/");
        second.openTab("http://aew.test/");
        second.pages().select(1);
        second.setGeometry(QRect(80, 90, 640, 480));
        place = second.normalGeometry();
        before.program->closeAll();
    }
    TestProgram after(TestProgram::WithFakeBrowser, store, session);
    frmBrowser &front = after.startSession();
    QCOMPARE(after.program->windows().size(), 2);
    QVERIFY(controls::menuEntry(front, "mnuopenwindowsfromlasttime")->isChecked());
    // The window used last is in front, where it was, its tab in front marked.
    QCOMPARE(&front, after.program->windows().last());
    QCOMPARE(front.normalGeometry(), place);
    QCOMPARE(addressesOf(front), (QStringList{"http://raw.test/", "http://nxt.test/", "http://aew.test/"}));
    QCOMPARE(front.pages().currentIndex(), 1);
    // Its page in front loads first; the other window shows, and loads its page, after
    // it; a tab behind waits.
    auto *nxt = qobject_cast<FakeBrowser *>(front.pages().page(1));
    frmBrowser &other = *after.program->windows().first();
    auto *behind = TestProgram::fakeOf(other);
    QCOMPARE(nxt->restoredLoads, QStringList{"http://nxt.test/"});
    QVERIFY(!other.isVisible());
    QVERIFY(behind->restoredLoads.isEmpty());
    QTRY_COMPARE(behind->restoredLoads.size(), 1);
    QVERIFY(other.isVisible());
    auto *aew = qobject_cast<FakeBrowser *>(front.pages().page(2));
    QVERIFY(aew->restoredLoads.isEmpty());
    front.pages().select(2);
    QCOMPARE(aew->restoredLoads, QStringList{"http://aew.test/"});

    // Unchosen again, the next start after a clean end is on the home page.
    controls::menuEntry(front, "mnuopenwindowsfromlasttime")->trigger();
    QCOMPARE(settingkeys::read(*after.store, settingkeys::kOpenWindowsFromLastTime), QStringLiteral("false"));
    after.program->closeAll();
    TestProgram again(TestProgram::WithFakeBrowser, store, session);
    again.startSession();
    QCOMPARE(again.program->windows().size(), 1);
}

void TestSessionWindows::privateWindowsAreNeverKept()
{
    TestProgram program;
    frmBrowser &first = program.startSession();
    frmBrowser &secret = program.program->openWindow("http://secret.test/", true, &first);
    secret.openTab("http://secret-tab.test/");
    const sessions::SessionState open = written(program);
    QCOMPARE(open.windows.size(), 1);
    QVERIFY(!addressesOf(open.windows.first()).contains("http://secret.test/"));
    secret.close();
    QVERIFY(program.sessionKeeper->closedWindows().isEmpty());
    pressReopen(first);
    QTest::qWait(10);
    QCOMPARE(program.program->windows().size(), 1);
}

TURNBUCKLE_TEST_MAIN(TestSessionWindows)
#include "tst_sessionwindows.moc"
