// Content blocking in the real engine: a fan-site page whose resources come from
// several host names, all of them this machine by the engine's host-resolver switch.
#include "browser/engine/makersite.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/testprogram.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

namespace {
// Loads pages in the real engine and judges blocking mostly by what the local server was asked
// for, since a stopped request never reaches it. main puts the home, settings and list folders in
// a temporary directory and maps host names to this machine; initTestCase then writes the rule
// files and the shared pages before a program starts. Pages report that they are finished by
// fetching a last path such as /done, and only then does a missing request mean a blocked one. The
// server and its request log are shared by the tests, so the log is cleared where older entries
// could mislead.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}
} // namespace

class TestEngineBlocking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void blocksThirdPartyHostsButNotThePage_data();
    void blocksThirdPartyHostsButNotThePage();
    void hostWithTrailingDotIsTheSameHost();
    void allowingASiteLastsAcrossReloadAndRestart();
    void malwareSiteIsStoppedWithAWarning();
    void eachWindowHearsOfItsOwnPage();
    void restoredPageStillStopsMalware();
    void whatAWorkerFetchesIsChecked();
    void helpListsTheRuleFiles_data();
    void helpListsTheRuleFiles();

private:
    QString site(const char *host, const char *path) const;
    // Loads the fan-site page and waits until it reported back.
    bool loadFanPage(TestProgram &program) { return loadFanPage(program.engine()); }
    // `query` tells two windows on the fan page apart: the engine names a request's
    // page by the page's address.
    bool loadFanPage(WebEngineBrowser *browser, const char *query = "");
    static QString pageText(TestProgram &program) { return pageText(program.engine()); }
    static QString pageText(WebEngineBrowser *browser);
    static int blockedOnPage(WebEngineBrowser *browser);
    // The first window's browser, or that of a private window opened beside it.
    static WebEngineBrowser *browserIn(TestProgram &program, bool isPrivate);

    LocalServer m_server;
};

QString TestEngineBlocking::site(const char *host, const char *path) const
{
    return QStringLiteral("http://%1:%2%3").arg(QLatin1String(host)).arg(m_server.port()).arg(QLatin1String(path));
}

void TestEngineBlocking::initTestCase()
{
    // The folder comes from the variable main sets, and the files must exist before the first
    // TestProgram loads its rules.
    const QString root = qEnvironmentVariable("TURNBUCKLE_FILTER_ROOT");
    writeFile(root + "/thirdparties/easylist/easylist.txt", "! ads\n||ads.example^\n");
    // The first rule applies only when the page belongs to another site, as fansite.test does
    // here. The second hides page elements instead of stopping requests; helpListsTheRuleFiles
    // expects it to be reported as skipped.
    writeFile(root + "/thirdparties/easylist/easyprivacy.txt", "||tracker.example^$third-party\n##.banner\n");
    writeFile(root + "/thirdparties/urlhaus-filter/urlhaus-filter-online.txt", "||malware.example^\n");
    // The user's own rules live in the settings folder, apart from the downloaded lists, and must
    // block just as those do.
    writeFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Turnbuckle/filters.txt", "||mine.example^\n");

    // Four resources, three of them matched by a rule, which is where the count of 3 in later
    // tests comes from. The load event waits until images and scripts have arrived or failed, so
    // /done is sent only after the fate of the others is settled.
    const QByteArray page = "<img src='" + site("ads.example", "/ad.png").toUtf8() + "'>"
        + "<img src='" + site("fansite.test", "/own.png").toUtf8() + "'>"
        + "<img src='" + site("mine.example", "/mine.png").toUtf8() + "'>"
        + "<script src='" + site("tracker.example", "/t.js").toUtf8() + "'></script>"
        + "<script>addEventListener('load', () => fetch('/done'))</script>";
    m_server.page("/page", "Fan site", page);
    // This page loads nothing further, so the tests also use it on fansite.test as a page with no
    // blocked requests.
    m_server.page("/", "Malware");
}

// The log is cleared before navigating, or a /done from an earlier load would end the wait at
// once. A false result means the page never reported back, and then a missing request proves
// nothing.
bool TestEngineBlocking::loadFanPage(WebEngineBrowser *browser, const char *query)
{
    m_server.requests.clear();
    browser->navigate(site("fansite.test", "/page") + QLatin1String(query));
    return m_server.waitForRequest("/done");
}

// Reads the number the user sees in the page menu: "3 requests blocked on this page" gives 3, and
// a text that does not begin with a number gives 0. The menu is fetched again on each call, so the
// count is current.
int TestEngineBlocking::blockedOnPage(WebEngineBrowser *browser)
{
    std::unique_ptr<QMenu> menu(browser->pageMenu());
    const QString text = menu->findChild<QAction *>("blockedOnPage")->text();
    return text.section(QLatin1Char(' '), 0, 0).toInt();
}

// The first window is created in either case, so a private window is always tested beside a normal
// one, never alone.
WebEngineBrowser *TestEngineBlocking::browserIn(TestProgram &program, bool isPrivate)
{
    program.window();
    if (!isPrivate)
        return program.engine();
    return TestProgram::engineOf(program.program->openWindow(QStringLiteral("about:blank"), true));
}

QString TestEngineBlocking::pageText(WebEngineBrowser *browser)
{
    return pageinput::text(browser->view());
}

void TestEngineBlocking::blocksThirdPartyHostsButNotThePage_data()
{
    QTest::addColumn<bool>("isPrivate");
    QTest::newRow("normal window") << false;
    QTest::newRow("private window") << true;
}

void TestEngineBlocking::blocksThirdPartyHostsButNotThePage()
{
    QFETCH(bool, isPrivate);
    TestProgram program(TestProgram::WithEngine);
    WebEngineBrowser *browser = browserIn(program, isPrivate);
    // The checks for missing requests below mean something only once this has succeeded; a page
    // that failed to load would also ask for nothing.
    QVERIFY(loadFanPage(browser));
    QVERIFY(m_server.sawRequest("/page"));
    QVERIFY(m_server.sawRequest("/own.png"));
    for (const char *blocked : {"/ad.png", "/t.js", "/mine.png"})
        QVERIFY2(!m_server.sawRequest(blocked), blocked);
    std::unique_ptr<QMenu> menu(browser->pageMenu());
    QCOMPARE(menu->findChild<QAction *>("blockedOnPage")->text(), QStringLiteral("3 requests blocked on this page"));
}

void TestEngineBlocking::hostWithTrailingDotIsTheSameHost()
{
    // The page names its ads' and trackers' hosts absolutely, and in capitals too.
    m_server.page("/dotted", "Dotted",
                  "<img src='" + site("ads.example.", "/dotted-ad.png").toUtf8() + "'>"
                  + "<img src='" + site("sub.ADS.example.", "/dotted-sub.png").toUtf8() + "'>"
                  + "<img src='" + site("mine.example.", "/dotted-mine.png").toUtf8() + "'>"
                  + "<script src='" + site("tracker.example.", "/dotted.js").toUtf8() + "'></script>"
                  + "<img src='" + site("fansite.test.", "/dotted-own.png").toUtf8() + "'>"
                  + "<script>addEventListener('load', () => fetch('/dotted-done'))</script>");
    TestProgram program(TestProgram::WithEngine);
    program.window();
    m_server.requests.clear();
    program.engine()->navigate(site("fansite.test.", "/dotted"));
    QVERIFY(m_server.waitForRequest("/dotted-done"));
    // The page's own image must still arrive, which shows that the dot does not make the page's
    // own site look blocked.
    QVERIFY(m_server.sawRequest("/dotted-own.png"));
    for (const char *blocked : {"/dotted-ad.png", "/dotted-sub.png", "/dotted-mine.png", "/dotted.js"})
        QVERIFY2(!m_server.sawRequest(blocked), blocked);

    // The page's own site, allowed as the menu names it, is the site of its dotted requests.
    std::unique_ptr<QMenu> menu(program.engine()->pageMenu());
    QAction *allow = menu->findChild<QAction *>("adsOnSite");
    QCOMPARE(allow->text(), QStringLiteral("Allow ads on fansite.test."));
    allow->trigger();
    // The menu names the site with its dot, but the stored name has none. One entry thus covers
    // both spellings, as the next load, made without the dot, confirms.
    QCOMPARE(program.store->read("Blocking", "AllowedSites", QString()), QStringLiteral("fansite.test"));
    m_server.requests.clear();
    program.engine()->navigate(site("fansite.test", "/dotted"));
    QVERIFY(m_server.waitForRequest("/dotted-done"));
    // The ad's host is still written with a dot and still matches a rule, so it arrives only
    // because the page's site is allowed.
    QVERIFY(m_server.sawRequest("/dotted-ad.png"));

    // A malware site named absolutely is stopped all the same.
    m_server.requests.clear();
    program.engine()->navigate(site("MALWARE.example.", "/"));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(program).contains("URLhaus malware"), 30000);
    // The page before may still fetch its icon; nothing may come for the malware host.
    for (const LocalServer::Request &r : m_server.requests)
        QVERIFY2(!r.headers.value("host").toLower().startsWith("malware"), r.headers.value("host").constData());
}

void TestEngineBlocking::allowingASiteLastsAcrossReloadAndRestart()
{
    QTemporaryDir kept;
    const QString storeFile = kept.filePath("Turnbuckle.conf");
    {
        // The inner scope ends the first program before the second one starts, so the permission
        // can reach the second only through the store file.
        TestProgram program(TestProgram::WithEngine, storeFile);
        program.window();
        QVERIFY(loadFanPage(program));
        std::unique_ptr<QMenu> menu(program.engine()->pageMenu());
        QAction *allow = menu->findChild<QAction *>("adsOnSite");
        QCOMPARE(allow->text(), QStringLiteral("Allow ads on fansite.test"));
        allow->trigger();
        // The page is loaded again because the choice decides about requests still to come; those
        // already stopped are not sent afterwards.
        QVERIFY(loadFanPage(program));
        QVERIFY(m_server.sawRequest("/ad.png"));
        QVERIFY(m_server.sawRequest("/t.js"));
    }
    // Read through a store object of its own, so the value is known to be in the file and not just
    // in the program's memory.
    QCOMPARE(SettingsStore(storeFile).read("Blocking", "AllowedSites", QString()), QStringLiteral("fansite.test"));

    TestProgram next(TestProgram::WithEngine, storeFile);
    next.window();
    QVERIFY(loadFanPage(next));
    QVERIFY(m_server.sawRequest("/ad.png"));
    std::unique_ptr<QMenu> menu(next.engine()->pageMenu());
    QAction *block = menu->findChild<QAction *>("adsOnSite");
    QCOMPARE(block->text(), QStringLiteral("Block ads on fansite.test"));
    block->trigger();
    QVERIFY(loadFanPage(next));
    // Blocking takes effect again on the next load, within the same run and without a restart.
    QVERIFY(!m_server.sawRequest("/ad.png"));
    QCOMPARE(next.store->read("Blocking", "AllowedSites", "absent"), QString());
}

void TestEngineBlocking::malwareSiteIsStoppedWithAWarning()
{
    TestProgram program(TestProgram::WithEngine);
    program.window();
    m_server.requests.clear();
    QSignalSpy loaded(program.engine()->view(), &QWebEngineView::loadFinished);
    program.engine()->navigate(site("malware.example", "/"));
    // The warning replaces the page some time after navigate returns, so its text is polled for up
    // to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(pageText(program).contains("URLhaus malware"), 30000);
    QVERIFY(pageText(program).contains("malware.example"));
    // Not even the document itself was requested: the site is stopped before anything is sent, not
    // covered up after loading.
    QVERIFY(m_server.requests.isEmpty());
}

void TestEngineBlocking::eachWindowHearsOfItsOwnPage()
{
    TestProgram program(TestProgram::WithEngine);
    WebEngineBrowser *first = browserIn(program, false);
    WebEngineBrowser *second =
        TestProgram::engineOf(program.program->openWindow(QStringLiteral("about:blank"), false));
    QVERIFY(TestProgram::load(second, site("fansite.test", "/")));
    QVERIFY(loadFanPage(first));
    // Both windows show the same host, so the counts must be kept by page and not by site or for
    // the whole program.
    QCOMPARE(blockedOnPage(first), 3);
    QCOMPARE(blockedOnPage(second), 0);

    // The other window's new page neither resets the count nor adds to it.
    QVERIFY(TestProgram::load(second, site("fansite.test", "/")));
    QCOMPARE(blockedOnPage(first), 3);
    QCOMPARE(blockedOnPage(second), 0);
    // The added query gives this window a page address different from the first one's, so its
    // three blocked requests can be told from theirs.
    QVERIFY(loadFanPage(second, "?second"));
    QCOMPARE(blockedOnPage(first), 3);
    QCOMPARE(blockedOnPage(second), 3);

    // A malware site stopped in one window shows the warning there only.
    second->navigate(site("malware.example", "/"));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(second).contains("URLhaus malware"), 30000);
    // A warning sent to the wrong window could arrive late, so half a second passes before the
    // first window is checked for being unchanged.
    QTest::qWait(500);
    QCOMPARE(first->view()->url(), QUrl(site("fansite.test", "/page")));
    QVERIFY(!pageText(first).contains("URLhaus malware"));
}

void TestEngineBlocking::restoredPageStillStopsMalware()
{
    TestProgram program(TestProgram::WithEngine);
    WebEngineBrowser *first = browserIn(program, false);
    QVERIFY(TestProgram::load(first, site("fansite.test", "/")));
    WebEngineBrowser *restored =
        TestProgram::engineOf(program.program->openWindow(QStringLiteral("about:blank"), false));
    // The new window must finish its blank page first; otherwise the end of that load could be
    // taken for the end of the restored one.
    QTRY_VERIFY_WITH_TIMEOUT(!restored->view()->page()->isLoading(), 15000);
    // The engine restores a history into a page of its own: the page's filter, which
    // alone decides the documents it shows, must come along.
    restored->restorePage(first->savedPage());
    // The spy is set up before the load is started, so a quick finish cannot be missed.
    QSignalSpy loaded(restored, &BrowserControl::loadFinished);
    QVERIFY(restored->loadRestoredPage());
    QVERIFY(loaded.wait(15000));
    // Makes sure the saved page really came back before the malware check, which would otherwise
    // test an ordinary new window.
    QCOMPARE(restored->address(), site("fansite.test", "/"));
    m_server.requests.clear();
    restored->navigate(site("malware.example", "/"));
    QTRY_VERIFY_WITH_TIMEOUT(pageText(restored).contains("URLhaus malware"), 30000);
    QVERIFY(m_server.requests.isEmpty());
}

void TestEngineBlocking::whatAWorkerFetchesIsChecked()
{
    // A service worker fetches for no page: an ad first, then something of its own.
    LocalServer::Reply worker;
    // Browsers accept a service worker only from a script with a JavaScript type, so the reply has
    // to state it.
    worker.contentType = "text/javascript";
    // The catch swallows the failure of the stopped ad, so the worker's own fetch follows in
    // either case. Because it comes second, its arrival shows that the ad request has already been
    // decided. The no-cors mode keeps the ad from failing merely for coming from another host.
    worker.body = "self.addEventListener('install', event => event.waitUntil(fetch('"
        + site("ads.example", "/worker-ad.png").toUtf8()
        + "', {mode: 'no-cors'}).catch(() => 0).then(() => fetch('/worker-own.png'))));";
    m_server.route("/worker.js", worker);
    m_server.page("/worker", "Worker", "<script>navigator.serviceWorker.register('/worker.js')</script>");
    TestProgram program(TestProgram::WithEngine);
    program.window();
    // Service workers need a secure origin, which this machine's own address is.
    program.engine()->navigate(m_server.url("/worker"));
    // Waits for the second fetch, since the worker installs in the background, after the page
    // itself may long be finished.
    QVERIFY(m_server.waitForRequest("/worker-own.png"));
    QVERIFY(!m_server.sawRequest("/worker-ad.png"));
}

void TestEngineBlocking::helpListsTheRuleFiles_data()
{
    QTest::addColumn<bool>("isPrivate");
    QTest::newRow("normal window") << false;
    QTest::newRow("private window") << true;
}

void TestEngineBlocking::helpListsTheRuleFiles()
{
    QFETCH(bool, isPrivate);
    TestProgram program(TestProgram::WithEngine);
    WebEngineBrowser *browser = browserIn(program, isPrivate);
    // The page is the program's own, shown through its internal address scheme, and must open in
    // private windows too.
    QVERIFY(TestProgram::load(browser, "fernwick://home/turnbuckle/rules.htm"));
    const QString text = pageText(browser);
    // Three names belong to the lists written by initTestCase and the last to the user's own file,
    // so a rule file that was not picked up is noticed here.
    for (const char *label : {"EasyList", "EasyPrivacy", "URLhaus malware", "My filters"})
        QVERIFY2(text.contains(QLatin1String(label)), qPrintable(text));
    // The page-hiding rule of the privacy list is reported as skipped.
    QVERIFY2(text.contains("cosmetic", Qt::CaseInsensitive), qPrintable(text));
}

// The engine's own switch maps every host name to this machine; it must be on the
// command line the engine reads, after its marker.
int main(int argc, char *argv[])
{
    // Declared first and so destroyed last: the folder outlives the application and the tests that
    // still use files in it.
    QTemporaryDir home;
    // The environment is set before QApplication exists, so the engine and the program find these
    // folders from the start and the real user's files stay untouched.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    qputenv("TURNBUCKLE_FILTER_ROOT", (home.path() + "/lists").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt WebEngine wants custom address schemes registered before it starts up, so this must stay
    // ahead of the application.
    makersite::registerMakerScheme();
    // Named variables, not temporaries: appArgs keeps bare pointers into these buffers, and
    // QApplication refers to its arguments for as long as it lives.
    QByteArray engineArgs = "--webEngineArgs";
    QByteArray resolver = "--host-resolver-rules=MAP * 127.0.0.1";
    std::vector<char *> appArgs(argv, argv + argc);
    appArgs.push_back(engineArgs.data());
    appArgs.push_back(resolver.data());
    // QApplication takes the count by reference, so this variable too must live as long as the
    // application.
    int appArgc = int(appArgs.size());
    QApplication app(appArgc, appArgs.data());
    QApplication::setOrganizationName(QStringLiteral("Turnbuckle"));
    QApplication::setApplicationName(QStringLiteral("Turnbuckle"));
    TestEngineBlocking test;
    // The test library gets the original arguments, because it would not recognise the engine's
    // switches added above.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_engine_blocking.moc"
