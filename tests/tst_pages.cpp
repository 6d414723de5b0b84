// A window's pages as tabs, with the fake browser: the holder speaks for the page in
// front, the tab row shows from the second page on, and every tab key and mouse
// action does what it says.
#include "browser/pages/pagetabs.h"
#include "support/testmain.h"
#include "support/testprogram.h"
#include "support/windowcontrols.h"

#include <QMenu>
#include <QSignalSpy>

namespace {
FakeBrowser *fakeAt(const frmBrowser &w, int index)
{
    return qobject_cast<FakeBrowser *>(w.pages().page(index));
}

QStringList addresses(const frmBrowser &w)
{
    QStringList shown;
    for (int i = 0; i < w.pages().count(); ++i)
        shown << w.pages().page(i)->address();
    return shown;
}
} // namespace

class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onePageKeepsTheDesignedLayout();
    void holderSpeaksForThePageInFront();
    void closingTheCurrentPagePicksItsNeighbour();
    void lastPageClosesTheWindow();
    void keysActOnTabs_data();
    void keysActOnTabs();
    void linksOpenWhereTheyAsk_data();
    void linksOpenWhereTheyAsk();
    void mouseAndMenuOnTabs();
    void soundMarkMutesItsPage();
    void reopenBringsBackTheLastClosed();
    void quickLinkLooksChosenOnlyOnItsPage();

private:
    std::unique_ptr<TestProgram> m_program;
    frmBrowser *m_window = nullptr;
};

void TestPages::init()
{
    m_program = std::make_unique<TestProgram>();
    m_window = &m_program->start();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestPages::cleanup()
{
    m_program.reset();
}

void TestPages::onePageKeepsTheDesignedLayout()
{
    const QRect page = controls::page(*m_window)->widget()->geometry();
    QCOMPARE(page.topLeft(), QPoint(0, 0));
    QVERIFY(!controls::pageTabs(*m_window)->isVisible());

    m_window->openTab(QStringLiteral("http://second.test/"));
    QTabBar *tabs = controls::pageTabs(*m_window);
    QVERIFY(tabs->isVisible());
    QCOMPARE(tabs->count(), 2);
    // The pages sit under the row, in the frame, and only the one in front shows.
    const QRect second = controls::page(*m_window)->widget()->geometry();
    QCOMPARE(second.top(), tabs->height());
    QCOMPARE(second.bottom(), page.bottom());
    QVERIFY(!fakeAt(*m_window, 0)->widget()->isVisible());

    m_window->pages().close(1);
    QTRY_VERIFY(!tabs->isVisible());
    QCOMPARE(controls::page(*m_window)->widget()->geometry(), page);
}

void TestPages::holderSpeaksForThePageInFront()
{
    PageHolder &pages = m_window->pages();
    FakeBrowser *first = fakeAt(*m_window, 0);
    m_window->openTab(QStringLiteral("http://second.test/"));
    FakeBrowser *second = fakeAt(*m_window, 1);
    QCOMPARE(pages.current(), second);
    QCOMPARE(controls::addressBar(*m_window)->currentText(), QStringLiteral("http://second.test/"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Turnbuckle - Title of http://second.test/"));

    // The page behind goes on without the window hearing of it.
    QSignalSpy status(&pages, &PageHolder::statusText);
    QSignalSpy loads(&pages, &PageHolder::loadFinished);
    emit first->statusText(QStringLiteral("behind"));
    first->navigate(QStringLiteral("http://behind.test/"));
    QVERIFY(status.isEmpty());
    QVERIFY(loads.isEmpty());
    QCOMPARE(controls::addressBar(*m_window)->currentText(), QStringLiteral("http://second.test/"));

    // Brought to the front, it is told again: address, title, status.
    pages.select(0);
    QCOMPARE(controls::addressBar(*m_window)->currentText(), QStringLiteral("http://behind.test/"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Turnbuckle - Title of http://behind.test/"));
    QCOMPARE(controls::panel(*m_window, 2)->text(), QStringLiteral("http://behind.test/"));
    emit first->statusText(QStringLiteral("in front"));
    QCOMPARE(status.size(), 1);
    // The window's parts act on the page in front.
    controls::toolbarButton(*m_window, QStringLiteral("refresh"))->trigger();
    QCOMPARE(first->refreshes, 1);
    QCOMPARE(second->refreshes, 0);
}

void TestPages::closingTheCurrentPagePicksItsNeighbour()
{
    for (const char *address : {"http://b.test/", "http://c.test/", "http://d.test/"})
        m_window->openTab(QLatin1String(address));
    PageHolder &pages = m_window->pages();
    QCOMPARE(pages.count(), 4);
    pages.select(1);
    pages.close(1);
    // The right-hand neighbour takes its place.
    QCOMPARE(pages.current()->address(), QStringLiteral("http://c.test/"));
    pages.select(pages.count() - 1);
    pages.close(pages.count() - 1);
    // At the end of the row, the left-hand one.
    QCOMPARE(pages.current()->address(), QStringLiteral("http://c.test/"));
    QCOMPARE(controls::pageTabs(*m_window)->currentIndex(), pages.currentIndex());
}

void TestPages::lastPageClosesTheWindow()
{
    QTest::keyClick(m_window, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_program->quits, 1);
}

void TestPages::keysActOnTabs_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("current"); // after the key, with four pages and the third in front
    QTest::addColumn<int>("count");
    QTest::newRow("Ctrl+Tab") << QKeySequence(Qt::CTRL | Qt::Key_Tab) << 3 << 4;
    QTest::newRow("Ctrl+PgDown") << QKeySequence(Qt::CTRL | Qt::Key_PageDown) << 3 << 4;
    QTest::newRow("Ctrl+Shift+Tab") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab) << 1 << 4;
    QTest::newRow("Ctrl+PgUp") << QKeySequence(Qt::CTRL | Qt::Key_PageUp) << 1 << 4;
    QTest::newRow("Alt+1") << QKeySequence(Qt::ALT | Qt::Key_1) << 0 << 4;
    QTest::newRow("Alt+2") << QKeySequence(Qt::ALT | Qt::Key_2) << 1 << 4;
    QTest::newRow("Alt+8 past the end stays") << QKeySequence(Qt::ALT | Qt::Key_8) << 2 << 4;
    QTest::newRow("Alt+9 the last") << QKeySequence(Qt::ALT | Qt::Key_9) << 3 << 4;
    QTest::newRow("Ctrl+T beside it") << QKeySequence(Qt::CTRL | Qt::Key_T) << 3 << 5;
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W) << 2 << 3;
}

void TestPages::keysActOnTabs()
{
    QFETCH(QKeySequence, keys);
    QFETCH(int, current);
    QFETCH(int, count);
    for (const char *address : {"http://b.test/", "http://c.test/", "http://d.test/"})
        m_window->openTab(QLatin1String(address));
    m_window->pages().select(2);
    controls::page(*m_window)->widget()->setFocus();
    QTest::keySequence(m_window, keys);
    QCOMPARE(m_window->pages().currentIndex(), current);
    QCOMPARE(m_window->pages().count(), count);
    QCOMPARE(controls::pageTabs(*m_window)->currentIndex(), current);
}

void TestPages::linksOpenWhereTheyAsk_data()
{
    QTest::addColumn<BrowserControl::Opening>("how");
    QTest::addColumn<int>("pages");   // in the window after the link
    QTest::addColumn<int>("current"); // the page in front
    QTest::addColumn<int>("windows");
    QTest::newRow("a link with a target") << BrowserControl::Opening::ForegroundTab << 2 << 1 << 1;
    QTest::newRow("a middle click") << BrowserControl::Opening::BackgroundTab << 2 << 0 << 1;
    QTest::newRow("a pop-up with features") << BrowserControl::Opening::Window << 1 << 0 << 2;
    QTest::newRow("the menu's private window") << BrowserControl::Opening::PrivateWindow << 1 << 0 << 2;
}

void TestPages::linksOpenWhereTheyAsk()
{
    QFETCH(BrowserControl::Opening, how);
    QFETCH(int, pages);
    QFETCH(int, current);
    QFETCH(int, windows);
    emit controls::page(*m_window)->openRequested(QStringLiteral("http://linked.test/"), how);
    QCOMPARE(m_window->pages().count(), pages);
    QCOMPARE(m_window->pages().currentIndex(), current);
    QCOMPARE(m_program->program->windows().size(), windows);
    if (windows == 2) {
        const frmBrowser *opened = m_program->program->windows().last();
        QCOMPARE(opened->isPrivate(), how == BrowserControl::Opening::PrivateWindow);
        QCOMPARE(TestProgram::fakeOf(*opened)->navigations, QStringList{"http://linked.test/"});
    } else {
        QCOMPARE(fakeAt(*m_window, 1)->navigations, QStringList{"http://linked.test/"});
    }
}

void TestPages::mouseAndMenuOnTabs()
{
    for (const char *address : {"http://b.test/", "http://c.test/"})
        m_window->openTab(QLatin1String(address));
    auto *tabs = static_cast<PageTabs *>(controls::pageTabs(*m_window));
    // Links opened one after another from a page line up after it, in order.
    m_window->pages().select(0);
    emit fakeAt(*m_window, 0)->openRequested(QStringLiteral("http://one.test/"), BrowserControl::Opening::BackgroundTab);
    emit fakeAt(*m_window, 0)->openRequested(QStringLiteral("http://two.test/"), BrowserControl::Opening::BackgroundTab);
    QCOMPARE(addresses(*m_window).mid(1, 2), (QStringList{"http://one.test/", "http://two.test/"}));

    // A middle click closes the tab under it.
    QTest::mouseClick(tabs, Qt::MiddleButton, Qt::NoModifier, tabs->tabRect(1).center());
    QVERIFY(!addresses(*m_window).contains(QStringLiteral("http://one.test/")));
    // A dragged tab takes its page along.
    QStringList order = addresses(*m_window);
    tabs->moveTab(0, 2);
    order.move(0, 2);
    QCOMPARE(addresses(*m_window), order);
    QCOMPARE(m_window->pages().currentIndex(), tabs->currentIndex());

    // Opened after the close and the drag, a link from the same page goes right behind
    // what stands of its run there: here, nothing, so right behind the page.
    const int from = m_window->pages().currentIndex();
    emit m_window->pages().current()->openRequested(QStringLiteral("http://three.test/"),
                                                    BrowserControl::Opening::BackgroundTab);
    QCOMPARE(m_window->pages().page(from + 1)->address(), QStringLiteral("http://three.test/"));
    m_window->pages().close(from + 1);

    // The tab's menu: Duplicate, Close Other Tabs, Reload. The copy comes right after
    // its original, in front.
    emit tabs->duplicateRequested(2);
    QCOMPARE(m_window->pages().count(), 5);
    QCOMPARE(m_window->pages().currentIndex(), 3);
    QCOMPARE(m_window->pages().current()->address(), m_window->pages().page(2)->address());
    emit tabs->reloadRequested(0);
    QCOMPARE(fakeAt(*m_window, 0)->refreshes, 1);
    emit tabs->closeOthersRequested(0);
    QCOMPARE(m_window->pages().count(), 1);
    QVERIFY(!tabs->isVisible());
}

void TestPages::soundMarkMutesItsPage()
{
    m_window->openTab(QStringLiteral("http://clip.test/"));
    FakeBrowser *clip = fakeAt(*m_window, 1);
    QTabBar *tabs = controls::pageTabs(*m_window);
    QVERIFY(!tabs->tabButton(1, QTabBar::LeftSide));
    clip->playSound(true);
    auto *mark = qobject_cast<QAbstractButton *>(tabs->tabButton(1, QTabBar::LeftSide));
    QVERIFY(mark);
    QCOMPARE(mark->accessibleName(), QStringLiteral("Mute page"));
    mark->click();
    QVERIFY(clip->muted);
    QCOMPARE(mark->accessibleName(), QStringLiteral("Unmute page"));
    mark->click();
    QVERIFY(!clip->muted);
    clip->playSound(false);
    QVERIFY(!tabs->tabButton(1, QTabBar::LeftSide));
}

void TestPages::reopenBringsBackTheLastClosed()
{
    m_window->openTab(QStringLiteral("http://b.test/"));
    m_window->openTab(QStringLiteral("http://c.test/"));
    m_window->pages().close(2);
    m_window->pages().close(1);
    QTest::keyClick(m_window, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_window->pages().current()->address(), QStringLiteral("http://b.test/"));
    QTest::keyClick(m_window, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_window->pages().current()->address(), QStringLiteral("http://c.test/"));
    QVERIFY(!m_window->pages().hasClosed());
}

void TestPages::quickLinkLooksChosenOnlyOnItsPage()
{
    QTabBar *strip = controls::quickLinks(*m_window);
    // The first page is the home page: its tab looks chosen.
    QCOMPARE(strip->property("pageOnTab").toBool(), true);
    controls::addressBar(*m_window)->setEditText(QStringLiteral("http://elsewhere.test/"));
    controls::surfButton(*m_window)->click();
    QCOMPARE(strip->property("pageOnTab").toBool(), false);
    // A click on the tab that is still current takes the page there again.
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(0).center());
    QCOMPARE(controls::page(*m_window)->address(), strip->tabData(0).toString());
    QCOMPARE(strip->property("pageOnTab").toBool(), true);
}

TURNBUCKLE_TEST_MAIN(TestPages)
#include "tst_pages.moc"
