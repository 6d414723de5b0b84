// The zoom kept per site on the real engine: every page of a site opens at the zoom
// set on any of them, in any window and after a restart, and no other site does;
// a private window's own zoom goes with it; Ctrl and the wheel step it as the keys
// do. The sites are host names that all reach the local server.
#include "app/program.h"
#include "browser/engine/engineprofiles.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "browser/settingkeys.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>

class TestEngineSiteZoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void zoomFollowsTheSite();
    void privateZoomGoesWithTheWindow();
    void ctrlWheelStepsTheSiteZoom();

private:
    // The page at `path` of the local server, under the host name `host`.
    QString at(const char *host, const char *path) const;
    // Opens a window on `address` and waits until it shows it.
    static WebEngineBrowser *openWindow(TestProgram &program, const QString &address, bool offTheRecord);
    static double zoomOf(WebEngineBrowser *browser) { return browser->view()->zoomFactor(); }

    LocalServer m_server;
};

void TestEngineSiteZoom::initTestCase()
{
    m_server.page("/card", "Card", "<p>Main event: champion against challenger</p>");
    m_server.page("/results", "Results", "<p>The champion retained.</p>");
    m_server.page("/turns", "Turns",
                  "<p>Scroll for the undercard.</p><script>window.turns = 0;"
                  "addEventListener('wheel', () => { ++window.turns; }, {passive: true});</script>");
}

QString TestEngineSiteZoom::at(const char *host, const char *path) const
{
    return QStringLiteral("http://%1:%2%3").arg(QLatin1String(host)).arg(m_server.port()).arg(QLatin1String(path));
}

WebEngineBrowser *TestEngineSiteZoom::openWindow(TestProgram &program, const QString &address, bool offTheRecord)
{
    frmBrowser &window = program.program->openWindow(address, offTheRecord);
    WebEngineBrowser *browser = TestProgram::engineOf(window);
    const bool shown = QTest::qWaitFor([&] { return browser->view()->url() == QUrl(address) && browser->title() != address; },
                                       30000);
    return shown ? browser : nullptr;
}

void TestEngineSiteZoom::zoomFollowsTheSite()
{
    QTemporaryDir kept;
    const QString storeFile = kept.filePath(QStringLiteral("Turnbuckle.conf"));
    {
        TestProgram program(TestProgram::WithEngine, storeFile);
        QVERIFY(program.startAndWaitForHome());
        WebEngineBrowser *first = program.engine();
        QVERIFY(program.load(at("www.fanzine.test", "/card")));
        QSignalSpy told(first, &BrowserControl::zoomChanged);
        first->zoom(+1);
        first->zoom(+1);
        QCOMPARE(zoomOf(first), 1.25);
        QCOMPARE(told.size(), 2);
        QCOMPARE(told.last().first().toDouble(), 1.25);
        QCOMPARE(program.store->read(settingkeys::kSiteZoom, "fanzine.test", QString()), QStringLiteral("1.25"));

        // Another page of the site, in a window of its own.
        WebEngineBrowser *second = openWindow(program, at("news.fanzine.test", "/results"), false);
        QVERIFY(second);
        QCOMPARE(zoomOf(second), 1.25);
        // A step in one window reaches the site's page in the other.
        first->zoom(-1);
        QTRY_COMPARE(zoomOf(second), 1.1);

        // Another site opens at the normal size, and the site at its own again.
        QVERIFY(program.load(at("ringside.test", "/card")));
        QCOMPARE(zoomOf(first), 1.0);
        QCOMPARE(told.last().first().toDouble(), 1.0);
        QVERIFY(program.load(at("www.fanzine.test", "/results")));
        QCOMPARE(zoomOf(first), 1.1);
    }
    {
        // The next start on the same store.
        TestProgram program(TestProgram::WithEngine, storeFile);
        QVERIFY(program.startAndWaitForHome());
        QVERIFY(program.load(at("news.fanzine.test", "/card")));
        QCOMPARE(zoomOf(program.engine()), 1.1);
        QVERIFY(program.load(at("ringside.test", "/results")));
        QCOMPARE(zoomOf(program.engine()), 1.0);

        // Ctrl+0 forgets it.
        QVERIFY(program.load(at("www.fanzine.test", "/card")));
        program.engine()->zoom(0);
        QCOMPARE(zoomOf(program.engine()), 1.0);
        QCOMPARE(program.store->read(settingkeys::kSiteZoom, "fanzine.test", QStringLiteral("(absent)")), QString());
        QVERIFY(program.load(at("ringside.test", "/card")));
        QVERIFY(program.load(at("news.fanzine.test", "/results")));
        QCOMPARE(zoomOf(program.engine()), 1.0);
    }
}

void TestEngineSiteZoom::privateZoomGoesWithTheWindow()
{
    TestProgram program(TestProgram::WithEngine);
    QVERIFY(program.startAndWaitForHome());
    WebEngineBrowser *normal = program.engine();
    QVERIFY(program.load(at("www.fanzine.test", "/card")));
    normal->zoom(+1);

    // A private window takes the kept zoom, and keeps its own change to itself.
    WebEngineBrowser *secret = openWindow(program, at("news.fanzine.test", "/results"), true);
    QVERIFY(secret);
    QCOMPARE(zoomOf(secret), 1.1);
    secret->zoom(+1);
    secret->zoom(+1);
    QCOMPARE(zoomOf(secret), 1.5);
    QCOMPARE(zoomOf(normal), 1.1);
    QCOMPARE(program.store->read(settingkeys::kSiteZoom, "fanzine.test", QString()), QStringLiteral("1.1"));
    // Shared with the other private windows while they are open.
    WebEngineBrowser *another = openWindow(program, at("www.fanzine.test", "/card"), true);
    QVERIFY(another);
    QCOMPARE(zoomOf(another), 1.5);

    // Gone with the last private window.
    const QPointer<QWidget> windows[] = {secret->view()->window(), another->view()->window()};
    for (const QPointer<QWidget> &window : windows)
        window->close();
    QTRY_VERIFY(windows[0].isNull() && windows[1].isNull());
    QTRY_VERIFY(!program.profiles()->privateProfile());
    WebEngineBrowser *fresh = openWindow(program, at("www.fanzine.test", "/results"), true);
    QVERIFY(fresh);
    QCOMPARE(zoomOf(fresh), 1.1);
}

void TestEngineSiteZoom::ctrlWheelStepsTheSiteZoom()
{
    TestProgram program(TestProgram::WithEngine);
    QVERIFY(program.startAndWaitForHome());
    WebEngineBrowser *page = program.engine();
    QVERIFY(program.load(at("www.fanzine.test", "/turns")));
    QWebEngineView *view = page->view();
    const QPoint middle = view->rect().center();
    const auto turnsSeen = [view] { return pageinput::js(view, QStringLiteral("window.turns")).toInt(); };
    // Once the renderer takes input, a plain turn reaches the page.
    pageinput::clickAt(view, middle);
    pageinput::wheelAt(view, middle, 120);
    QTRY_COMPARE(turnsSeen(), 1);
    const int turns = turnsSeen();

    // Two notches, the second turned in halves as a fine wheel does: the program's
    // steps, kept for the site.
    pageinput::wheelAt(view, middle, 120, Qt::ControlModifier);
    pageinput::wheelAt(view, middle, 60, Qt::ControlModifier);
    QCOMPARE(zoomOf(page), 1.1);
    pageinput::wheelAt(view, middle, 60, Qt::ControlModifier);
    QCOMPARE(zoomOf(page), 1.25);
    QCOMPARE(program.store->read(settingkeys::kSiteZoom, "fanzine.test", QString()), QStringLiteral("1.25"));
    // A plain turn after them reaches the page, which saw none of them, and the
    // engine zoomed no step of its own on top.
    pageinput::wheelAt(view, middle, 120);
    QTRY_COMPARE(turnsSeen(), turns + 1);
    QTest::qWait(300);
    QCOMPARE(turnsSeen(), turns + 1);
    QCOMPARE(zoomOf(page), 1.25);

    pageinput::wheelAt(view, middle, -120, Qt::ControlModifier);
    QCOMPARE(zoomOf(page), 1.1);
    QCOMPARE(program.store->read(settingkeys::kSiteZoom, "fanzine.test", QString()), QStringLiteral("1.1"));
}

TURNBUCKLE_TEST_MAIN_ON_LOCAL_HOSTS(TestEngineSiteZoom)

#include "tst_engine_sitezoom.moc"
