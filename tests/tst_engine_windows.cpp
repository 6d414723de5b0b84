// Several main windows on the real engine: a new window on the home page, and the
// private window, which opens on the private start page, and its profile, which keeps its cookies from every other window and
// from the disk, and goes with the last private window. A window that closes asks the
// page of each of its tabs first.
#include "app/program.h"
#include "browser/engine/engineprofiles.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/pages/pageholder.h"
#include "browser/window/frmbrowser.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QWebEngineProfile>
#include <QWebEngineView>

class TestEngineWindows : public QObject
{
    Q_OBJECT

private slots:
    void ctrlNOpensTheHomePage();
    void privateCookiesStayPrivate();
    void closingAsksThePageOfEveryTab();

private:
    // Loads `path` in `window` and returns the cookie header the server got.
    QByteArray cookieSentFrom(frmBrowser &window, const char *path);
    // Opens a private window beside `from` and waits for its private start page.
    frmBrowser *openPrivateWindow(TestProgram &program, frmBrowser &from);

    LocalServer m_server;
};

QByteArray TestEngineWindows::cookieSentFrom(frmBrowser &window, const char *path)
{
    if (!TestProgram::load(TestProgram::engineOf(window), m_server.url(QLatin1String(path))))
        return "(not loaded)";
    return m_server.requests.last().headers.value("cookie");
}

frmBrowser *TestEngineWindows::openPrivateWindow(TestProgram &program, frmBrowser &from)
{
    const int open = int(program.program->windows().size());
    from.activateWindow();
    if (!QTest::qWaitForWindowActive(&from))
        return nullptr;
    QTest::keySequence(&from, QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    frmBrowser *window = program.waitForWindows(open + 1);
    if (!window || !window->isPrivate())
        return nullptr;
    // The built-in page comes from the private profile's own scheme handler.
    QWebEngineView *view = TestProgram::engineOf(*window)->view();
    if (!QTest::qWaitFor([view] { return view->title() == QLatin1String("Private Window"); }, 30000))
        return nullptr;
    return window;
}

void TestEngineWindows::ctrlNOpensTheHomePage()
{
    m_server.page("/first", "First");
    m_server.page("/home", "Home");
    TestProgram program(TestProgram::WithEngine);
    QVERIFY(program.startAndWaitForHome());
    frmBrowser &first = program.window();
    QVERIFY(program.load(m_server.url("/first")));
    program.store->write("Home", "Address", m_server.url("/home"));
    first.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&first));

    QTest::keySequence(&first, QKeySequence(QStringLiteral("Ctrl+N")));
    frmBrowser *second = program.waitForWindows(2);
    QVERIFY(second);
    QVERIFY(!second->isPrivate());
    QTRY_COMPARE_WITH_TIMEOUT(second->windowTitle(), QStringLiteral("Turnbuckle - Home"), 30000);
    QCOMPARE(TestProgram::engineOf(*second)->view()->url(), QUrl(m_server.url("/home")));
    QCOMPARE(program.engine()->view()->url(), QUrl(m_server.url("/first")));
    // Both windows on the one named profile.
    QCOMPARE(TestProgram::engineOf(*second)->view()->page()->profile(), program.profiles()->profile());
}

void TestEngineWindows::privateCookiesStayPrivate()
{
    LocalServer::Reply setter;
    setter.body = "<html><head><title>Set</title></head></html>";
    setter.headers << qMakePair(QByteArray("Set-Cookie"), QByteArray("ringside=secret; Max-Age=86400; Path=/"));
    m_server.route("/set", setter);
    m_server.page("/check", "Check");
    {
        TestProgram program(TestProgram::WithEngine);
        QVERIFY(program.startAndWaitForHome());
        frmBrowser &normal = program.window();
        QPointer<frmBrowser> privateWindow = openPrivateWindow(program, normal);
        QVERIFY(privateWindow);
        QTRY_COMPARE(privateWindow->windowTitle(), QStringLiteral("Turnbuckle (Private) - Private Window"));
        QWebEngineProfile *privateProfile = program.profiles()->privateProfile();
        QVERIFY(privateProfile && privateProfile->isOffTheRecord());
        QCOMPARE(TestProgram::engineOf(*privateWindow)->view()->page()->profile(), privateProfile);

        QVERIFY(TestProgram::load(TestProgram::engineOf(*privateWindow), m_server.url("/set")));
        QCOMPARE(cookieSentFrom(*privateWindow, "/check"), QByteArray("ringside=secret"));
        QCOMPARE(cookieSentFrom(normal, "/check"), QByteArray());

        // Every private window shares the one private profile, while one is open.
        QPointer<frmBrowser> another = openPrivateWindow(program, *privateWindow);
        QVERIFY(another);
        QCOMPARE(cookieSentFrom(*another, "/check"), QByteArray("ringside=secret"));
        privateWindow->close();
        QTRY_VERIFY(privateWindow.isNull());
        QCOMPARE(program.profiles()->privateProfile(), privateProfile);

        // After the last one, the profile and its cookie are gone.
        another->close();
        QTRY_VERIFY(another.isNull());
        QTRY_VERIFY(!program.profiles()->privateProfile());
        QCOMPARE(program.quits, 0);
        frmBrowser *fresh = openPrivateWindow(program, normal);
        QVERIFY(fresh);
        QCOMPARE(cookieSentFrom(*fresh, "/check"), QByteArray());
    }

    // Nor did it reach the disk: the next process on the named profile has none.
    QProcess next;
    QSignalSpy finished(&next, &QProcess::finished);
    next.start(qEnvironmentVariable("PROFILEVISITOR"), {m_server.url("/check")});
    QVERIFY2(finished.wait(60000), qPrintable(next.errorString()));
    QCOMPARE(next.readAllStandardOutput().trimmed(), QByteArray("loaded"));
    QCOMPARE(m_server.requests.last().path, QByteArray("/check"));
    QVERIFY(!m_server.requests.last().headers.contains("cookie"));
}

void TestEngineWindows::closingAsksThePageOfEveryTab()
{
    m_server.page("/plain", "Plain");
    m_server.page("/unsaved", "Unsaved",
                  "<textarea id=note></textarea>"
                  "<script>addEventListener('beforeunload', e => { e.preventDefault(); e.returnValue = ''; });</script>");
    TestProgram program(TestProgram::WithEngine);
    QVERIFY(program.startAndWaitForHome());
    QPointer<frmBrowser> window = &program.window();
    QVERIFY(program.load(m_server.url("/plain")));
    // The page with unsaved input in a tab behind the one in front.
    window->openTab(m_server.url("/unsaved"));
    WebEngineBrowser *unsaved = TestProgram::engineOf(*window);
    QTRY_COMPARE_WITH_TIMEOUT(unsaved->title(), QStringLiteral("Unsaved"), 30000);
    pageinput::click(unsaved->view(), QStringLiteral("#note"));
    QTest::keyClicks(unsaved->view()->focusProxy(), QStringLiteral("Cena wins"));
    window->pages().select(0);

    // The page asks through the engine's question, and the window stays.
    program.dialogs.questionAnswers << false;
    window->close();
    QTRY_COMPARE_WITH_TIMEOUT(program.dialogs.questions.size(), 1, 20000);
    QTest::qWait(500);
    QVERIFY(window && window->isVisible());
    QCOMPARE(program.quits, 0);
    QCOMPARE(unsaved->address(), m_server.url("/unsaved"));

    // Asked again and let go, the window closes.
    program.dialogs.questionAnswers << true;
    window->close();
    QTRY_COMPARE_WITH_TIMEOUT(program.quits, 1, 20000);
    QCOMPARE(program.dialogs.questions.size(), 2);
    QVERIFY(!window->isVisible());
}

TURNBUCKLE_TEST_MAIN(TestEngineWindows)
#include "tst_engine_windows.moc"
