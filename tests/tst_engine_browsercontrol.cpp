// The browser control over the real engine, against a local server.
#include "browser/engine/browserpage.h"
#include "browser/engine/engineprofiles.h"
#include "browser/engine/webenginebrowser.h"
#include "support/localserver.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QWidget>

class TestBrowserControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void startedPageLeavesNoTrace();
    void navigateNotifiesInOrder();
    void historyAtItsEnds();
    void stopStillCompletes();
    void unreachableAddressCompletes();

private:
    // Records the notifications in the order they came.
    QStringList m_events;
    bool loadAndWait(const QString &address);

    LocalServer m_server;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<EngineProfiles> m_profile;
    std::unique_ptr<QWidget> m_host;
    WebEngineBrowser *m_browser = nullptr;
};

void TestBrowserControl::initTestCase()
{
    m_profile = std::make_unique<EngineProfiles>();
    m_server.page("/one", "Page One");
    m_server.page("/two", "Page Two");
    LocalServer::Reply slow;
    slow.body = "<html><head><title>Slow</title></head><body>late</body></html>";
    slow.delayMs = 5000;
    m_server.route("/slow", slow);
}

void TestBrowserControl::init()
{
    m_events.clear();
    m_host = std::make_unique<QWidget>();
    // As the program makes it: the page and its renderer started ahead of the view.
    m_profile->prepareFirstPage(m_dialogs);
    m_browser = new WebEngineBrowser(m_profile->takePage(m_dialogs), m_dialogs, m_host.get());
    connect(m_browser, &BrowserControl::DownloadBegin, this, [this] { m_events << "begin"; });
    connect(m_browser, &BrowserControl::DownloadComplete, this, [this] { m_events << "complete"; });
    connect(m_browser, &BrowserControl::CommandStateChange, this,
            [this](int command, bool enabled) { m_events << QStringLiteral("state %1 %2").arg(command).arg(enabled); });
    m_host->resize(400, 300);
    m_host->show();
}

void TestBrowserControl::cleanup()
{
    m_host.reset();
}

void TestBrowserControl::cleanupTestCase()
{
    m_profile.reset();
}

bool TestBrowserControl::loadAndWait(const QString &address)
{
    QSignalSpy complete(m_browser, &BrowserControl::DownloadComplete);
    m_browser->Navigate(address);
    return complete.wait(15000);
}

void TestBrowserControl::startedPageLeavesNoTrace()
{
    // A started page has its renderer before any view shows it or any navigation.
    m_profile->prepareFirstPage(m_dialogs);
    const std::unique_ptr<BrowserPage> alone(m_profile->takePage(m_dialogs));
    QTRY_VERIFY_WITH_TIMEOUT(alone->renderProcessPid() != 0, 15000);

    // Its blank document is neither announced nor a step back in the history.
    QVERIFY(m_browser->LocationURL().isEmpty());
    QVERIFY(m_events.isEmpty());
    QVERIFY(loadAndWait(m_server.url("/one")));
    // The navigation's own address may be announced before or after its start; one
    // start in all means the blank document had none.
    QCOMPARE(m_events.count(QString("begin")), 1);
    QVERIFY(!m_browser->GoBack());
    QCOMPARE(m_browser->LocationURL(), m_server.url("/one"));
}

void TestBrowserControl::navigateNotifiesInOrder()
{
    QVERIFY(m_browser->LocationURL().isEmpty());
    QVERIFY(loadAndWait(m_server.url("/one")));
    QCOMPARE(m_events.first(), QString("begin"));
    QCOMPARE(m_events.last(), QString("complete"));
    QVERIFY(m_events.contains(QString("state %1 1").arg(BrowserControl::UpdateCommands)));
    QCOMPARE(m_browser->LocationURL(), m_server.url("/one"));
    QCOMPARE(m_browser->LocationName(), QString("Page One"));
}

void TestBrowserControl::historyAtItsEnds()
{
    QVERIFY(loadAndWait(m_server.url("/one")));
    QVERIFY(!m_browser->GoBack());
    QVERIFY(!m_browser->GoForward());
    QCOMPARE(m_browser->LocationURL(), m_server.url("/one"));

    m_events.clear();
    QVERIFY(loadAndWait(m_server.url("/two")));
    QTRY_VERIFY(m_events.contains(QString("state %1 1").arg(BrowserControl::NavigateBack)));
    QSignalSpy complete(m_browser, &BrowserControl::DownloadComplete);
    QVERIFY(m_browser->GoBack());
    QVERIFY(complete.wait(15000));
    QCOMPARE(m_browser->LocationURL(), m_server.url("/one"));
    QVERIFY(!m_browser->GoBack());
    QVERIFY(m_browser->GoForward());
    QTRY_COMPARE(m_browser->LocationURL(), m_server.url("/two"));
}

void TestBrowserControl::stopStillCompletes()
{
    QSignalSpy begin(m_browser, &BrowserControl::DownloadBegin);
    QSignalSpy complete(m_browser, &BrowserControl::DownloadComplete);
    m_browser->Navigate(m_server.url("/slow"));
    QVERIFY(begin.wait(15000));
    m_browser->Stop();
    QVERIFY(complete.wait(4000));
    QCOMPARE(m_events.last(), QString("complete"));
}

void TestBrowserControl::unreachableAddressCompletes()
{
    // A port nothing listens on: the engine shows its own error page.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    QVERIFY(loadAndWait(address));
    QCOMPARE(m_events.first(), QString("begin"));
    QCOMPARE(m_events.last(), QString("complete"));
}

TURNBUCKLE_TEST_MAIN(TestBrowserControl)
#include "tst_engine_browsercontrol.moc"
