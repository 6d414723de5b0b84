// The browser control over the real engine, against a local server.
#include "browser/engine/engineprofiles.h"
#include "browser/engine/webenginebrowser.h"
#include "support/localserver.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QWebEngineView>
#include <QWidget>

class TestBrowserControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void openedAheadTellsItsWindowOnItsFirstNavigate_data();
    void openedAheadTellsItsWindowOnItsFirstNavigate();
    void navigateNotifiesInOrder();
    void historyAtItsEnds();
    void stopStillCompletes();
    void unreachableAddressCompletes();
    void historyComesBackOnAPageNeverShown();
    void navigateOnARestoredPageKeepsItsHistory();
    void historyTheEngineCannotReadBringsBackThePage();
    void restoredAheadTellsItsWindowWhenItsLoadIsAsked();
    void restoredPageOnScreenStartsNoRendererUntilItLoads();

private:
    // Records the notifications in the order they came.
    QStringList m_events;
    void follow(BrowserControl *browser);
    int requestsFor(const QByteArray &path) const;
    bool loadAndWait(const QString &address);
    // The page of m_browser after /one and then /two, zoomed in a step.
    sessions::SavedPage twoPagesZoomed();
    // A browser on a window of its own, not shown; it goes with that window.
    WebEngineBrowser *browserOnHiddenWindow();
    static bool waitForLoad(BrowserControl *browser, const std::function<void()> &start);

    LocalServer m_server;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<EngineProfiles> m_profile;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<QWidget> m_hiddenHost;
    WebEngineBrowser *m_browser = nullptr;
};

void TestBrowserControl::initTestCase()
{
    m_profile = std::make_unique<EngineProfiles>();
    m_server.page("/one", "Page One");
    m_server.page("/two", "Page Two");
    m_server.page("/three", "Page Three");
    LocalServer::Reply slow;
    slow.body = "<html><head><title>Slow</title></head><body>late</body></html>";
    slow.delayMs = 5000;
    m_server.route("/slow", slow);
    LocalServer::Reply card;
    card.contentType = "application/octet-stream";
    card.body = "main event";
    card.headers << qMakePair(QByteArray("Content-Disposition"), QByteArray("attachment; filename=\"card.txt\""));
    m_server.route("/card.txt", card);
}

void TestBrowserControl::init()
{
    // The same object runs each test, so the log would otherwise carry over and the checks on its
    // first entry would read an older load.
    m_events.clear();
    m_host = std::make_unique<QWidget>();
    m_browser = new WebEngineBrowser(m_profile->takePage(m_dialogs), m_dialogs, m_host.get());
    // Connected before anything is loaded, so the log holds the first load from its beginning.
    follow(m_browser);
    m_host->resize(400, 300);
    m_host->show();
}

void TestBrowserControl::follow(BrowserControl *browser)
{
    connect(browser, &BrowserControl::loadStarted, this, [this] { m_events << "begin"; });
    connect(browser, &BrowserControl::loadFinished, this, [this] { m_events << "complete"; });
    connect(browser, &BrowserControl::navigationStateChanged, this,
            [this](int command, bool enabled) { m_events << QStringLiteral("state %1 %2").arg(command).arg(enabled); });
}

// Adds each comparison as 0 or 1: requests for /one, /two and /one give 2 for "/one". The list
// spans all tests of the run, so a caller wanting its own share subtracts an earlier count.
int TestBrowserControl::requestsFor(const QByteArray &path) const
{
    int n = 0;
    for (const LocalServer::Request &r : m_server.requests)
        n += r.path == path;
    return n;
}

void TestBrowserControl::cleanup()
{
    m_hiddenHost.reset();
    m_host.reset();
}

void TestBrowserControl::cleanupTestCase()
{
    m_profile.reset();
}

bool TestBrowserControl::loadAndWait(const QString &address)
{
    QSignalSpy complete(m_browser, &BrowserControl::loadFinished);
    m_browser->navigate(address);
    return complete.wait(15000);
}

void TestBrowserControl::openedAheadTellsItsWindowOnItsFirstNavigate_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("begins");
    QTest::addColumn<bool>("backward");
    // The same address takes over the load already made, so the one begin is the replayed one and
    // no page lies behind it. Another address adds a begin of its own, 1 + 1 = 2, and leaves /one
    // to go back to.
    QTest::newRow("the address opened ahead") << "/one" << "Page One" << 1 << false;
    QTest::newRow("another address") << "/two" << "Page Two" << 2 << true;
}

void TestBrowserControl::openedAheadTellsItsWindowOnItsFirstNavigate()
{
    QFETCH(QString, first);
    QFETCH(QString, title);
    QFETCH(int, begins);
    QFETCH(bool, backward);
    const int before = requestsFor("/one");
    // As the program starts: the first page loads before its window exists.
    m_profile->prepareFirstBrowser(m_dialogs, {m_server.url("/one"), {}, {}, 1.0});
    WebEngineBrowser *ahead = m_profile->makeBrowser(m_dialogs, m_host.get(), false);
    QCOMPARE(ahead->widget()->parentWidget(), m_host.get());
    follow(ahead);
    QWebEnginePage *page = ahead->view()->page();
    QTRY_VERIFY_WITH_TIMEOUT(page->url() == QUrl(m_server.url("/one")) && !page->isLoading(), 15000);
    QCOMPARE(ahead->title(), QString("Page One"));
    // The window has heard nothing yet: it has not asked for a page.
    QVERIFY(m_events.isEmpty());

    ahead->navigate(m_server.url(first));
    // Told what it missed at once, in order, then what comes of its own address.
    QCOMPARE(m_events.value(0), QString("begin"));
    QVERIFY(m_events.contains(QString("state %1 1").arg(BrowserControl::AddressChanged)));
    QTRY_COMPARE_WITH_TIMEOUT(ahead->title(), title, 15000);
    QTRY_COMPARE(m_events.value(m_events.size() - 1), QString("complete"));
    QCOMPARE(ahead->address(), m_server.url(first));
    QTest::qWait(300);
    // The page opened ahead was asked for once, whatever the window's first address.
    QCOMPARE(requestsFor("/one") - before, 1);
    QCOMPARE(m_events.count(QString("begin")), begins);
    QCOMPARE(ahead->goBack(), backward);
}

void TestBrowserControl::navigateNotifiesInOrder()
{
    QVERIFY(m_browser->address().isEmpty());
    QVERIFY(loadAndWait(m_server.url("/one")));
    QCOMPARE(m_events.first(), QString("begin"));
    QCOMPARE(m_events.last(), QString("complete"));
    QVERIFY(m_events.contains(QString("state %1 1").arg(BrowserControl::AddressChanged)));
    QCOMPARE(m_browser->address(), m_server.url("/one"));
    QCOMPARE(m_browser->title(), QString("Page One"));
}

void TestBrowserControl::historyAtItsEnds()
{
    QVERIFY(loadAndWait(m_server.url("/one")));
    QVERIFY(!m_browser->goBack());
    QVERIFY(!m_browser->goForward());
    QCOMPARE(m_browser->address(), m_server.url("/one"));

    m_events.clear();
    QVERIFY(loadAndWait(m_server.url("/two")));
    QTRY_VERIFY(m_events.contains(QString("state %1 1").arg(BrowserControl::BackAvailability)));
    QSignalSpy complete(m_browser, &BrowserControl::loadFinished);
    QVERIFY(m_browser->goBack());
    QVERIFY(complete.wait(15000));
    QCOMPARE(m_browser->address(), m_server.url("/one"));
    QVERIFY(!m_browser->goBack());
    QVERIFY(m_browser->goForward());
    QTRY_COMPARE(m_browser->address(), m_server.url("/two"));
}

void TestBrowserControl::stopStillCompletes()
{
    QSignalSpy begin(m_browser, &BrowserControl::loadStarted);
    QSignalSpy complete(m_browser, &BrowserControl::loadFinished);
    QSignalSpy progress(m_browser, &BrowserControl::loadProgress);
    QVERIFY(!m_browser->isLoading());
    m_browser->navigate(m_server.url("/slow"));
    QVERIFY(begin.wait(15000));
    QVERIFY(m_browser->isLoading());
    m_browser->stop();
    QVERIFY(complete.wait(4000));
    QCOMPARE(m_events.last(), QString("complete"));
    QCOMPARE(complete.last().first().value<BrowserControl::LoadEnd>(), BrowserControl::LoadEnd::Stopped);
    QVERIFY(!m_browser->isLoading());

    // A load that ends on its own says so, with its progress up to the whole.
    progress.clear();
    QVERIFY(loadAndWait(m_server.url("/one")));
    QCOMPARE(complete.last().first().value<BrowserControl::LoadEnd>(), BrowserControl::LoadEnd::Ended);
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().first().toInt(), 100);

    // A Stop with nothing loading marks no later load as stopped, not even one the
    // engine calls stopped: a link that turns into a download.
    m_browser->stop();
    // A download no click asked for is put to the user first.
    m_dialogs.askAnswers << ScriptedDialogs::accepted();
    m_dialogs.saveAnswers << QString();
    m_browser->view()->page()->runJavaScript(QStringLiteral("location.href = '/card.txt'"));
    QVERIFY(complete.wait(15000));
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs.savesOffered.size(), 1, 15000);
    QCOMPARE(complete.last().first().value<BrowserControl::LoadEnd>(), BrowserControl::LoadEnd::Ended);
}

void TestBrowserControl::unreachableAddressCompletes()
{
    // A port nothing listens on: the engine shows its own error page.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    // The system picked a free port for listen(). It is read before close(), after which
    // serverPort() would give 0.
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    QVERIFY(loadAndWait(address));
    QCOMPARE(m_events.first(), QString("begin"));
    QCOMPARE(m_events.last(), QString("complete"));
}

sessions::SavedPage TestBrowserControl::twoPagesZoomed()
{
    if (!loadAndWait(m_server.url("/one")) || !loadAndWait(m_server.url("/two")))
        return {};
    m_browser->zoom(+1);
    return m_browser->savedPage();
}

WebEngineBrowser *TestBrowserControl::browserOnHiddenWindow()
{
    m_hiddenHost = std::make_unique<QWidget>();
    m_hiddenHost->resize(400, 300);
    return new WebEngineBrowser(m_profile->takePage(m_dialogs), m_dialogs, m_hiddenHost.get());
}

bool TestBrowserControl::waitForLoad(BrowserControl *browser, const std::function<void()> &start)
{
    QSignalSpy complete(browser, &BrowserControl::loadFinished);
    start();
    return complete.wait(15000);
}

void TestBrowserControl::historyComesBackOnAPageNeverShown()
{
    const sessions::SavedPage saved = twoPagesZoomed();
    QCOMPARE(saved.address, m_server.url("/two"));
    QCOMPARE(saved.title, QString("Page Two"));
    QCOMPARE(saved.zoomFactor, 1.1);
    QVERIFY(!saved.engineHistory.isEmpty());

    WebEngineBrowser *restored = browserOnHiddenWindow();
    restored->restorePage(saved);
    QCOMPARE(restored->address(), saved.address);
    QCOMPARE(restored->title(), saved.title);
    // Never shown and never loaded, it gives back what it was given, not an empty page,
    // and has asked the server for nothing.
    const int asked = requestsFor("/two");
    QTest::qWait(300);
    QVERIFY(restored->savedPage() == saved);
    QCOMPARE(requestsFor("/two"), asked);

    m_hiddenHost->show();
    QVERIFY(waitForLoad(restored, [restored] { QVERIFY(restored->loadRestoredPage()); }));
    QCOMPARE(restored->address(), m_server.url("/two"));
    QCOMPARE(restored->view()->zoomFactor(), 1.1);
    QVERIFY(!restored->loadRestoredPage());
    QVERIFY(waitForLoad(restored, [restored] { QVERIFY(restored->goBack()); }));
    QCOMPARE(restored->address(), m_server.url("/one"));
    QVERIFY(waitForLoad(restored, [restored] { QVERIFY(restored->goForward()); }));
    QCOMPARE(restored->address(), m_server.url("/two"));
}

void TestBrowserControl::navigateOnARestoredPageKeepsItsHistory()
{
    const sessions::SavedPage saved = twoPagesZoomed();
    WebEngineBrowser *restored = browserOnHiddenWindow();
    m_hiddenHost->show();
    restored->restorePage(saved);
    // The user types an address before the restored page loaded: Back still leads to it.
    restored->navigate(m_server.url("/three"));
    QTRY_VERIFY_WITH_TIMEOUT(
        restored->address() == m_server.url("/three") && !restored->view()->page()->isLoading(), 15000);
    QVERIFY(waitForLoad(restored, [restored] { QVERIFY(restored->goBack()); }));
    QCOMPARE(restored->address(), m_server.url("/two"));
    QVERIFY(waitForLoad(restored, [restored] { QVERIFY(restored->goBack()); }));
    QCOMPARE(restored->address(), m_server.url("/one"));
}

void TestBrowserControl::historyTheEngineCannotReadBringsBackThePage()
{
    WebEngineBrowser *restored = browserOnHiddenWindow();
    m_hiddenHost->show();
    restored->restorePage({m_server.url("/two"), "Page Two", QByteArray("\0\0\0\x63 from another engine", 25), 1.0});
    QVERIFY(waitForLoad(restored, [restored] { QVERIFY(restored->loadRestoredPage()); }));
    QCOMPARE(restored->address(), m_server.url("/two"));
    QCOMPARE(restored->title(), QString("Page Two"));
    QVERIFY(!restored->goBack());
}

// A start that restores its session has the front page loaded during the splash;
// the window takes it with restorePage and hears of its load only when the restore
// queue asks for it, which then moves on at once.
void TestBrowserControl::restoredAheadTellsItsWindowWhenItsLoadIsAsked()
{
    const sessions::SavedPage saved = twoPagesZoomed();
    m_profile->prepareFirstBrowser(m_dialogs, saved);
    WebEngineBrowser *ahead = m_profile->makeBrowser(m_dialogs, m_host.get(), false);
    m_events.clear();
    follow(ahead);
    QWebEnginePage *page = ahead->view()->page();
    // Named at once, before the engine has begun, and loaded without its window.
    QCOMPARE(ahead->address(), saved.address);
    QTRY_VERIFY_WITH_TIMEOUT(page->url() == QUrl(saved.address) && !page->isLoading(), 15000);
    ahead->restorePage(saved);
    QVERIFY(m_events.isEmpty());

    // Told at once, in order, what it held: one load, from its start to its end.
    QVERIFY(ahead->loadRestoredPage());
    QCOMPARE(m_events.count(QString("begin")), 1);
    QCOMPARE(m_events.last(), QString("complete"));
    QVERIFY(m_events.contains(QString("state %1 1").arg(BrowserControl::BackAvailability)));
    QVERIFY(!ahead->loadRestoredPage());
    QCOMPARE(ahead->view()->zoomFactor(), 1.1);
    QVERIFY(waitForLoad(ahead, [ahead] { QVERIFY(ahead->goBack()); }));
    QCOMPARE(ahead->address(), m_server.url("/one"));
}

// Twenty restored windows on screen must not start twenty renderers: a page waiting
// for its turn has none, shown or not, until it loads.
void TestBrowserControl::restoredPageOnScreenStartsNoRendererUntilItLoads()
{
    const sessions::SavedPage saved = twoPagesZoomed();
    WebEngineBrowser *restored = browserOnHiddenWindow();
    restored->restorePage(saved);
    m_hiddenHost->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_hiddenHost.get()));
    QTest::qWait(500);
    QVERIFY(restored->view()->isVisible());
    QCOMPARE(restored->view()->page()->renderProcessPid(), 0);

    QVERIFY(waitForLoad(restored, [restored] { QVERIFY(restored->loadRestoredPage()); }));
    QVERIFY(restored->view()->page()->renderProcessPid() != 0);
    // Shown now that it has loaded, as any page on screen is.
    QVERIFY(restored->view()->page()->isVisible());
}

TURNBUCKLE_TEST_MAIN(TestBrowserControl)
#include "tst_engine_browsercontrol.moc"
