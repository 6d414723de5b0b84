// Restored pages load one after another, the front one first, and a page the user
// brings up loads at once: told with browser controls that finish a load only
// when the test says so.
#include "browser/engine/restorequeue.h"
#include "support/fakebrowser.h"
#include "support/testmain.h"

#include <QWidget>
#include <memory>

// Drives a RestoreQueue with fake pages whose loads stay open until `finishLoad`, and compares
// which pages have begun to load after each event. `init` makes a host widget for every test,
// `restoredPages` fills it, and `loadedPages` turns the state of `m_pages` into a list of flags in
// page order. Changes that may come through the event loop are awaited with QTRY_COMPARE.
class TestRestoreQueue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesLoadOneAfterAnother();
    void pageBroughtUpLoadsAtOnce();
    void pageThatNeverFinishesHoldsNoOneUp();

private:
    // `count` restored pages on held loads, none loaded yet.
    QList<FakeBrowser *> restoredPages(int count);
    static bool loaded(const FakeBrowser *page) { return !page->restoredLoads.isEmpty(); }
    QList<bool> loadedPages() const;

    std::unique_ptr<QWidget> m_host;
    QList<FakeBrowser *> m_pages;
};

void TestRestoreQueue::init()
{
    m_host = std::make_unique<QWidget>();
}

void TestRestoreQueue::cleanup()
{
    // The pages are children of the host and die with it. The list is a member that outlives each
    // test, so it must be emptied or the next test would start with dangling pointers.
    m_pages.clear();
    m_host.reset();
}

QList<FakeBrowser *> TestRestoreQueue::restoredPages(int count)
{
    for (int n = 0; n < count; ++n) {
        auto *page = new FakeBrowser(m_host.get());
        page->holdLoads = true;
        page->restorePage({QStringLiteral("https://window-%1.test/").arg(n), QString(), QByteArray(), 1.0});
        m_pages << page;
    }
    return m_pages;
}

QList<bool> TestRestoreQueue::loadedPages() const
{
    QList<bool> result;
    for (const FakeBrowser *page : m_pages)
        result << loaded(page);
    return result;
}

void TestRestoreQueue::pagesLoadOneAfterAnother()
{
    RestoreQueue queue;
    const QList<FakeBrowser *> pages = restoredPages(4);
    for (FakeBrowser *page : pages)
        queue.add(page);
    QCOMPARE(loadedPages(), (QList<bool>{true, false, false, false}));
    // Gives the event loop time to start a second load, if the queue had wrongly scheduled one.
    QTest::qWait(50);
    QCOMPARE(loadedPages(), (QList<bool>{true, false, false, false}));
    pages[0]->finishLoad();
    QTRY_COMPARE(loadedPages(), (QList<bool>{true, true, false, false}));
    // A window closed while its page waits is passed over.
    delete pages[2];
    // `loadedPages` reads through `m_pages`, so the deleted page has to leave it at once. The
    // local `pages` is a separate copy and keeps its indexes: the last page is still `pages[3]`.
    m_pages.removeAt(2);
    pages[1]->finishLoad();
    QTRY_COMPARE(loadedPages(), (QList<bool>{true, true, true}));
    QCOMPARE(pages[3]->restoredLoads, QStringList{"https://window-3.test/"});
}

void TestRestoreQueue::pageBroughtUpLoadsAtOnce()
{
    RestoreQueue queue;
    const QList<FakeBrowser *> pages = restoredPages(3);
    for (FakeBrowser *page : pages)
        queue.add(page);
    queue.bringUp(pages[2]);
    // Page 2 starts beside page 0, which is still loading, and page 1 keeps waiting.
    QCOMPARE(loadedPages(), (QList<bool>{true, false, true}));
    pages[0]->finishLoad();
    QTRY_COMPARE(loadedPages(), (QList<bool>{true, true, true}));
    pages[1]->finishLoad();
    pages[2]->finishLoad();
    QTest::qWait(50);
    // Each loaded once.
    for (const FakeBrowser *page : pages)
        QCOMPARE(page->restoredLoads.size(), 1);
}

void TestRestoreQueue::pageThatNeverFinishesHoldsNoOneUp()
{
    RestoreQueue queue(100);
    const QList<FakeBrowser *> pages = restoredPages(2);
    queue.add(pages[0]);
    queue.add(pages[1]);
    QCOMPARE(loadedPages(), (QList<bool>{true, false}));
    // Nobody calls `finishLoad` here, so the second load can start only because the queue stops
    // waiting for the first.
    QTRY_COMPARE_WITH_TIMEOUT(loadedPages(), (QList<bool>{true, true}), 2000);
}

TURNBUCKLE_TEST_MAIN(TestRestoreQueue)
#include "tst_restorequeue.moc"
