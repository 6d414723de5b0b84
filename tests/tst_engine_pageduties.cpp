// What a page may ask of the browser, on the real engine against local servers:
// new windows, pop-ups, permissions, certificates, logins, a crashed renderer,
// full screen, printing and links for other programs.
#include "browser/engine/browsercontrol.h"
#include "browser/engine/engineprofiles.h"
#include "browser/window/frmbrowser.h"
#include "browser/engine/sitepermissions.h"
#include "browser/engine/webenginebrowser.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"
#include "support/tlsserver.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QWebEngineProfile>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QToolBar>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>

using Credentials = std::optional<QPair<QString, QString>>;

// Each test runs the whole program on the real engine: init() starts it and waits for the home
// page, cleanup() ends it. The tests act as a user would, with clicks, keys and menu entries, and
// then read the outcome from the view, the program's windows, the recorded dialogs and the
// requests a local server received. Answers are queued in m_program->dialogs before the step that
// asks for them. The desktop's helper programs are replaced once for the whole run, so a link for
// another program ends up as a line in a file.
class TestEnginePageDuties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newWindowOpensBesideTheFirst_data();
    void newWindowOpensBesideTheFirst();
    void popUpWithoutClickStaysClosed();
    void permissionAskedOncePerSite_data();
    void permissionAskedOncePerSite();
    void grantedPermissionLastsTheRunOnly();
    void permissionQuestionHoldsUpItsWindowAlone();
    void selfSignedCertificateRefused();
    void basicAuthentication_data();
    void basicAuthentication();
    void killedRendererComesBackOnRefresh();
    void fullScreenAndEscBack();
    void zoomAndFind();
    void printThroughDialog_data();
    void printThroughDialog();
    void otherSchemesGoToTheDesktop_data();
    void otherSchemesGoToTheDesktop();
    void otherProgramAnswerRememberedForTheSite();

private:
    // Looked up at each call, because the program behind it is replaced between tests and once in
    // the middle of one.
    QWebEngineView *view() const { return m_program->engine()->view(); }
    bool load(const QString &address) { return m_program->load(address); }
    QVariant js(const QString &script) { return pageinput::js(view(), script); }
    void click(const QString &selector, Qt::MouseButton button = Qt::LeftButton)
    {
        pageinput::click(view(), selector, button);
    }
    void pressToolbar(const char *key);
    // The page's menu, once it is on screen.
    static QMenu *openMenu();

    // What the stand-in xdg-open was given, a line per start.
    QStringList handedOut() const;

    std::unique_ptr<TestProgram> m_program;
    // Points into m_program, so it has to be set again whenever that is replaced.
    frmBrowser *m_window = nullptr;
    // A scratch bin first on PATH, with an xdg-open that only writes down its arguments.
    QTemporaryDir m_bin;
};

void TestEnginePageDuties::initTestCase()
{
    QFile standIn(m_bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(standIn.open(QIODevice::WriteOnly));
    // Each start adds its arguments as one line to "handed-out" in the script's own folder, which
    // it finds through $0.
    standIn.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/handed-out\"\n");
    // Closing writes out the buffered text, and Linux refuses to run a file that is still open for
    // writing.
    standIn.close();
    QVERIFY(standIn.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // The desktop's table of handlers names one program for every scheme, by its entry.
    QFile table(m_bin.filePath(QStringLiteral("xdg-mime")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    // The answer is the same whatever scheme is asked about, so even an invented one such as
    // "ringside:" has a program.
    table.write("#!/bin/sh\necho ringside.desktop\n");
    table.close();
    QVERIFY(table.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
    QVERIFY(QDir().mkpath(applications));
    QFile entry(applications + QStringLiteral("/ringside.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    // The name to show is the one in the main group, "Ringside Seats". A reader that took the last
    // Name line of the file would come up with "Other".
    entry.write("[Desktop Entry]\nType=Application\nName=Ringside Seats\nExec=true %u\n[Desktop Action x]\nName=Other\n");
    entry.close();
    qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + qgetenv("PATH"));
}

QStringList TestEnginePageDuties::handedOut() const
{
    QFile log(m_bin.filePath(QStringLiteral("handed-out")));
    // The file appears with the first hand-out, so a missing one simply means an empty list.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // Each line ends in a newline; skipping empty parts drops the empty piece after the last one.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestEnginePageDuties::init()
{
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    m_window = &m_program->window();
    QVERIFY(m_program->startAndWaitForHome());
}

void TestEnginePageDuties::cleanup()
{
    m_program.reset();
}

// An open menu is a top-level widget of its own and not part of the page's view, so it is searched
// among all of them. Menus that exist but are hidden are passed over; with none in sight the
// result is null, and callers poll.
QMenu *TestEnginePageDuties::openMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// Buttons are found by the key in their data, not by the text a user sees. A key that no button
// has triggers nothing.
void TestEnginePageDuties::pressToolbar(const char *key)
{
    for (QAction *button : controls::toolbar(*m_window)->actions()) {
        if (button->data().toString() == QLatin1String(key))
            (button)->trigger();
    }
}

void TestEnginePageDuties::newWindowOpensBesideTheFirst_data()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("opens"); // "tab in front", "tab behind", "window"

    const QByteArray link("<a id='go' href='/second'>go</a>");
    QTest::newRow("target=_blank link") << QByteArray("<a id='go' target='_blank' href='/second'>go</a>")
                                        << Qt::LeftButton << Qt::KeyboardModifiers() << "tab in front";
    QTest::newRow("window.open on click")
        << QByteArray("<button id='go' onclick=\"window.open('/second')\">go</button>") << Qt::LeftButton
        << Qt::KeyboardModifiers() << "tab in front";
    // With a size among its features, window.open() asks for a window of its own; the row before,
    // without features, gets a tab.
    QTest::newRow("pop-up with features on click")
        << QByteArray("<button id='go' onclick=\"window.open('/second', '', 'width=300,height=200')\">go</button>")
        << Qt::LeftButton << Qt::KeyboardModifiers() << "window";
    QTest::newRow("middle-click") << link << Qt::MiddleButton << Qt::KeyboardModifiers() << "tab behind";
    QTest::newRow("Ctrl+click") << link << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "tab behind";
    QTest::newRow("Ctrl+Shift+click") << link << Qt::LeftButton
                                      << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                      << "tab in front";
    QTest::newRow("Shift+click") << link << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << "window";
    // The right button stands for the page's menu and its entries.
    QTest::newRow("Open Link in New Window") << link << Qt::RightButton << Qt::KeyboardModifiers() << "window";
    QTest::newRow("Open Link in New Tab") << link << Qt::RightButton << Qt::KeyboardModifiers() << "tab in front";
}

void TestEnginePageDuties::newWindowOpensBesideTheFirst()
{
    QFETCH(QByteArray, opener);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, opens);
    LocalServer server;
    server.page("/first", "First", "<p style='font-size:40px'>" + opener + "</p>");
    server.page("/second", "Second");
    QVERIFY(load(server.url(QStringLiteral("/first"))));
    // Kept from before the click, so it remains the first page's view whatever view() gives once a
    // second page is open.
    QWebEngineView *first = view();

    pageinput::click(first, QStringLiteral("#go"), button, modifiers);
    if (button == Qt::RightButton) {
        const auto action = opens == QLatin1String("window") ? QWebEnginePage::OpenLinkInNewWindow
                                                              : QWebEnginePage::OpenLinkInNewTab;
        QAction *entry = first->pageAction(action);
        QMenu *menu = nullptr;
        // The right click only brings up the menu, so the test waits until a visible menu holds
        // the engine's own entry for the wanted action. The menu is assigned inside the condition,
        // so each poll looks for it afresh.
        QTRY_VERIFY_WITH_TIMEOUT((menu = openMenu()) && menu->actions().contains(entry), 20000);
        // The row's name is the expected text of the entry, so renaming one of the two menu rows
        // changes what is checked.
        QCOMPARE(entry->text(), QString::fromLatin1(QTest::currentDataTag()));
        entry->trigger();
        // Triggering an entry from code does not close the menu the way a user's click does.
        menu->close();
    }

    QWebEngineView *secondView = nullptr;
    if (opens == QLatin1String("window")) {
        frmBrowser *second = m_program->waitForWindows(2);
        QVERIFY(second);
        QVERIFY(second->isVisible());
        // The new window must also be the active one, and the first window must not have gained a
        // tab besides.
        QCOMPARE(m_program->program->lastActiveWindow(), second);
        secondView = TestProgram::engineOf(*second)->view();
        QCOMPARE(m_window->pages().count(), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_window->pages().count(), 2, 20000);
        // The new page has index 1 in both cases. What differs is the current one: 1 when the tab
        // opens in front, 0 when it stays behind.
        QCOMPARE(m_window->pages().currentIndex(), opens == QLatin1String("tab in front") ? 1 : 0);
        secondView = qobject_cast<WebEngineBrowser *>(m_window->pages().page(1))->view();
        QCOMPARE(m_program->program->windows().size(), 1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(secondView->url(), QUrl(server.url(QStringLiteral("/second"))), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(secondView->title(), QStringLiteral("Second"), 20000);
    // The first page keeps its address and its history; nothing more opened.
    QCOMPARE(first->url(), QUrl(server.url(QStringLiteral("/first"))));
    // The home page was loaded before "/first", so there is a step back; nothing came after it, so
    // there is none forward.
    QVERIFY(first->history()->canGoBack());
    QVERIFY(!first->history()->canGoForward());
    QVERIFY(m_program->dialogs.messages.isEmpty());
}

void TestEnginePageDuties::popUpWithoutClickStaysClosed()
{
    LocalServer server;
    // Two attempts without a click, one while the page loads and one from a timer after 100 ms.
    // The title changes after 300 ms, when both are over.
    server.page("/opener", "Opener",
                "<script>window.open('/popup'); setTimeout(() => window.open('/popup'), 100);"
                "setTimeout(() => document.title = 'Tried', 300);</script>");
    server.page("/popup", "Pop-up");
    QVERIFY(load(server.url(QStringLiteral("/opener"))));
    // Proves that the script ran to its end. If it had not run at all, no pop-up would have opened
    // either, and the test would pass for the wrong reason.
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("Tried"), 20000);
    // A pop-up that got through would be fetched and shown in a window of its own.
    QTest::qWait(1000);
    QCOMPARE(view()->url(), QUrl(server.url(QStringLiteral("/opener"))));
    QCOMPARE(m_program->program->windows().size(), 1);
    // The server's record would also give away a pop-up that was fetched without ever being shown.
    for (const LocalServer::Request &request : server.requests)
        QVERIFY(request.path != "/popup");
}

void TestEnginePageDuties::permissionAskedOncePerSite_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("wants");

    const QString notify = QStringLiteral("Notification.requestPermission()");
    // Only PERMISSION_DENIED counts as a no. Where the permission is given but no position can be
    // found, the engine reports a different error, and that still means "granted".
    const QString locate = QStringLiteral(
        "new Promise(done => navigator.geolocation.getCurrentPosition(() => done('granted'), "
        "e => done(e.code === e.PERMISSION_DENIED ? 'denied' : 'granted')))");
    QTest::newRow("notifications, no") << notify << false << "denied" << "show notifications";
    QTest::newRow("notifications, yes") << notify << true << "granted" << "show notifications";
    QTest::newRow("location, no") << locate << false << "denied" << "know your location";
}

void TestEnginePageDuties::permissionAskedOncePerSite()
{
    QFETCH(QString, request);
    QFETCH(bool, answer);
    QFETCH(QString, outcome);
    QFETCH(QString, wants);
    LocalServer server;
    server.page("/page", "Asking");
    QVERIFY(load(server.url(QStringLiteral("/page"))));
    m_program->dialogs.askAnswers << (answer ? ScriptedDialogs::accepted() : ScriptedDialogs::refused());

    // A single arg() fills both places, so the page asks, waits for the outcome and asks again.
    // The title then reads, for example, "denied denied".
    const QString twice = QStringLiteral("(async () => [await %1, await %1].join(' '))()").arg(request);
    // The outcome travels through the title, because runJavaScript() does not wait for a promise
    // to settle.
    js(QStringLiteral("%1.then(r => document.title = r)").arg(twice));
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), outcome + QLatin1Char(' ') + outcome, 20000);

    // Two requests but one question: the second was settled by the answer to the first. Only one
    // answer was queued.
    QCOMPARE(m_program->dialogs.asks.size(), 1);
    const QString site = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    QCOMPARE(m_program->dialogs.asks.first().text, QStringLiteral("Allow %1 to %2?").arg(site, wants));
}

void TestEnginePageDuties::grantedPermissionLastsTheRunOnly()
{
    // Lives through both starts of the program, so the page keeps its port and with it its origin,
    // which is what a permission belongs to.
    LocalServer server;
    server.page("/page", "Asking");
    const QString page = server.url(QStringLiteral("/page"));
    const QString ask = QStringLiteral("Notification.requestPermission().then(r => document.title = r)");
    QVERIFY(load(page));
    m_program->dialogs.askAnswers << ScriptedDialogs::accepted();
    js(ask);
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("granted"), 20000);

    // For the run, every window of the profile has it without a question.
    frmBrowser &other = m_program->program->openWindow(page, false);
    QWebEngineView *otherView = TestProgram::engineOf(other)->view();
    QTRY_COMPARE_WITH_TIMEOUT(otherView->title(), QStringLiteral("Asking"), 20000);
    // Reading Notification.permission asks nobody, so the single question counted below is the one
    // from the first window.
    QCOMPARE(pageinput::js(otherView, QStringLiteral("Notification.permission")).toString(), QStringLiteral("granted"));
    // Read now, since the profile goes away with the program; the path is needed after the
    // restart.
    const QString storage = m_program->profiles()->profile()->persistentStoragePath();
    QCOMPARE(m_program->dialogs.asks.size(), 1);

    // The next start, on the same profile, asks again.
    m_program.reset();
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    m_window = &m_program->window();
    QVERIFY(m_program->startAndWaitForHome());
    QVERIFY(load(page));
    // "default" is what a page reads while the user has decided nothing for its origin.
    QCOMPARE(js(QStringLiteral("Notification.permission")).toString(), QStringLiteral("default"));
    m_program->dialogs.askAnswers << ScriptedDialogs::refused();
    js(ask);
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("denied"), 20000);
    // The dialogs are new along with the program, so this one question belongs to the second run.
    QCOMPARE(m_program->dialogs.asks.size(), 1);
    // Nor is it in the profile's folder, where Qt 6.8 and later would keep it.
    QFile kept(storage + QStringLiteral("/permissions.json"));
    // The file may be missing altogether. If it is there, it must not contain the server's port,
    // the part of the address that marks this site.
    QVERIFY(!kept.open(QIODevice::ReadOnly) || !kept.readAll().contains(QByteArray::number(server.port())));
}

void TestEnginePageDuties::permissionQuestionHoldsUpItsWindowAlone()
{
    LocalServer server;
    server.page("/ask", "Asking");
    server.page("/other", "Other window");
    // The question stays open until the test answers it, as a user who waits.
    m_program->dialogs.askAnswers << std::nullopt;
    QVERIFY(load(server.url(QStringLiteral("/ask"))));
    js(QStringLiteral("Notification.requestPermission().then(r => document.title = r)"));
    // openAsks holds the questions that wait for an answer, asks all that were put. The page's
    // request is now pending on this one.
    QTRY_COMPARE_WITH_TIMEOUT(m_program->dialogs.openAsks.size(), 1, 20000);
    QCOMPARE(m_program->dialogs.openAsks.first().question.buttons, Dialogs::Ask::YesNo);

    // While it waits for an answer, another window opens and loads its page.
    frmBrowser &other = m_program->program->openWindow(server.url(QStringLiteral("/other")), false);
    QTRY_COMPARE_WITH_TIMEOUT(TestProgram::engineOf(other)->view()->title(), QStringLiteral("Other window"), 20000);
    // The first page sets its title only when its request is settled, so the old title shows that
    // it is still waiting.
    QCOMPARE(view()->title(), QStringLiteral("Asking"));

    // The answer reaches the engine when it is given.
    m_program->dialogs.openAsks.takeFirst().answered(ScriptedDialogs::accepted());
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("granted"), 20000);
    QCOMPARE(m_program->dialogs.asks.size(), 1);
}

void TestEnginePageDuties::selfSignedCertificateRefused()
{
    TlsServer server;
    QVERIFY(server.start(QFINDTESTDATA("data/selfsigned.crt"), QFINDTESTDATA("data/selfsigned.key"),
                         "<html><head><title>Behind the curtain</title></head></html>"));
    // Set up before the load, because the error is reported while the load is under way.
    QSignalSpy errors(view()->page(), &QWebEnginePage::certificateError);

    QVERIFY(!load(server.url()));
    QVERIFY(!errors.isEmpty());
    QVERIFY(view()->title() != QStringLiteral("Behind the curtain"));
    // Hiding the page would not be enough: the refusal has to come before the server has served
    // it.
    QCOMPARE(server.served, 0);
}

void TestEnginePageDuties::basicAuthentication_data()
{
    QTest::addColumn<Credentials>("credentials");
    QTest::addColumn<QString>("title");

    QTest::newRow("answered") << std::make_optional(qMakePair(QStringLiteral("andre"), QStringLiteral("giant")))
                              << "Locker room";
    // An empty optional stands for a user who cancels the login.
    QTest::newRow("cancelled") << Credentials() << "Unauthorized";
}

void TestEnginePageDuties::basicAuthentication()
{
    QFETCH(Credentials, credentials);
    QFETCH(QString, title);
    LocalServer server;
    LocalServer::Reply members;
    members.body = "<html><head><title>Locker room</title></head></html>";
    // Basic authentication sends name and password, joined by a colon, in Base64. The expected
    // header is therefore built from the same pair that the "answered" row types in.
    members.authorization = "Basic " + QByteArray("andre:giant").toBase64();
    server.route("/members", members);
    m_program->dialogs.credentialAnswers << credentials;

    // The title decides in both rows, so the result of the load itself is not compared.
    load(server.url(QStringLiteral("/members")));
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), title, 20000);
    // A single entry means that the login was asked for once. It names the site with its port and
    // leaves out the path.
    QCOMPARE(m_program->dialogs.credentialSites,
             QStringList{QStringLiteral("http://127.0.0.1:%1").arg(server.port())});
}

void TestEnginePageDuties::killedRendererComesBackOnRefresh()
{
#ifdef Q_OS_UNIX
    LocalServer server;
    server.page("/ring", "In the ring");
    const QString address = server.url(QStringLiteral("/ring"));
    QVERIFY(load(address));
    const qint64 renderer = view()->page()->renderProcessPid();
    // kill() with a process id of 0 would signal the test's own process group, so the test must
    // stop here if the engine gives no real id.
    QVERIFY(renderer > 0);

    ::kill(static_cast<pid_t>(renderer), SIGKILL);
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("Page stopped"), 20000);
    QVERIFY(js(QStringLiteral("document.body.innerText")).toString().contains("Press Refresh"));
    // The address bar and the status bar keep the page's address.
    QCOMPARE(m_program->engine()->address(), address);
    QTRY_COMPARE(controls::panel(*m_window, 2)->text(), address);

    // Counts only requests for "/ring", so anything else the engine asks the server for cannot
    // disturb the comparison.
    const auto fetches = [&server] {
        return std::count_if(server.requests.cbegin(), server.requests.cend(),
                             [](const LocalServer::Request &r) { return r.path == "/ring"; });
    };
    const auto fetched = fetches();
    pressToolbar("refresh");
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("In the ring"), 20000);
    // Exactly one more fetch: Refresh gets the page from the server again and does not reload the
    // notice that took its place.
    QCOMPARE(fetches(), fetched + 1);
    QCOMPARE(view()->url(), QUrl(address));
#else
    QSKIP("kills the renderer by its Unix process id");
#endif
}

void TestEnginePageDuties::fullScreenAndEscBack()
{
    LocalServer server;
    server.page("/video", "Video",
                "<button id='big' style='font-size:40px' "
                "onclick='document.documentElement.requestFullscreen()'>big</button>");
    QVERIFY(load(server.url(QStringLiteral("/video"))));
    const QRect before = m_window->geometry();
    // Remembered so that the same widget, and not a copy, can be recognised after full screen.
    QWidget *client = m_window->centralWidget();

    click(QStringLiteral("#big"));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isFullScreen(), 20000);
    // In full screen the page's view itself is the central widget, taken out of the frame where it
    // normally sits, while the usual contents stay alive but hidden.
    QCOMPARE(m_window->centralWidget(), view());
    QVERIFY(!m_window->menuBar()->isVisible());
    QVERIFY(!client->isVisible());
    // The page may learn of the change a little later than the window, so its side is polled.
    QTRY_VERIFY(js(QStringLiteral("document.fullscreenElement !== null")).toBool());

    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isFullScreen(), 20000);
    // A QMainWindow deletes a central widget that is simply replaced. Finding the same one here
    // means that it was set aside and put back.
    QCOMPARE(m_window->centralWidget(), client);
    // The view has to return to its frame, or the window would show its usual contents without the
    // page.
    QCOMPARE(view()->parentWidget(), controls::frame(*m_window));
    QVERIFY(view()->isVisible());
    QVERIFY(m_window->menuBar()->isVisible());
    QCOMPARE(m_window->geometry(), before);
    QTRY_VERIFY(js(QStringLiteral("document.fullscreenElement === null")).toBool());
    // Esc in full screen leaves it and stops nothing: the page stays.
    QCOMPARE(view()->url(), QUrl(server.url(QStringLiteral("/video"))));
}

void TestEnginePageDuties::zoomAndFind()
{
    LocalServer server;
    server.page("/card", "Card", "<p>Main event: champion against challenger</p>");
    QVERIFY(load(server.url(QStringLiteral("/card"))));
    BrowserControl *browser = controls::page(*m_window);

    // The argument is a direction, not an amount. Two steps up lead from 1.0 over 1.1 to 1.25, one
    // step down leads back to 1.1, and 0 restores 1.0.
    browser->zoom(+1);
    browser->zoom(+1);
    QCOMPARE(view()->zoomFactor(), 1.25);
    browser->zoom(-1);
    QCOMPARE(view()->zoomFactor(), 1.1);
    browser->zoom(0);
    QCOMPARE(view()->zoomFactor(), 1.0);

    // The engine searches in the background and reports the count through this signal, so the spy
    // must be there before find().
    QSignalSpy found(view()->page(), &QWebEnginePage::findTextFinished);
    browser->find(QStringLiteral("champion"), BrowserControl::FindDirection::Forward, Qt::CaseInsensitive);
    QVERIFY(found.wait(20000));
    QCOMPARE(found.last().first().value<QWebEngineFindTextResult>().numberOfMatches(), 1);
}

void TestEnginePageDuties::printThroughDialog_data()
{
    QTest::addColumn<bool>("cancel");

    QTest::newRow("print to file") << false;
    QTest::newRow("cancel") << true;
}

void TestEnginePageDuties::printThroughDialog()
{
    QFETCH(bool, cancel);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed to read the printed file");
    LocalServer server;
    server.page("/card", "Card", "<p>Main event: champion against challenger</p>");
    QVERIFY(load(server.url(QStringLiteral("/card"))));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("card.pdf"));
    // An empty path stands for Cancel, any other is the file to print to. It must be queued before
    // Ctrl+P, because the dialog is offered and answered while the key press is handled: the next
    // check does not wait.
    m_program->dialogs.printAnswers << (cancel ? QString() : pdf);
    QSignalSpy status(controls::page(*m_window), &BrowserControl::statusText);
    QSignalSpy finished(controls::page(*m_window), &BrowserControl::printFinished);

    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m_program->dialogs.printsOffered, QStringList{QStringLiteral("Card")});
    if (cancel) {
        // Long enough for a print the engine had started to write its file.
        QTest::qWait(2000);
        // A cancelled print leaves no trace: no status line, no finished signal and no file in the
        // folder.
        QVERIFY(status.isEmpty());
        QVERIFY(finished.isEmpty());
        QVERIFY(QDir(folder.path()).isEmpty());
        return;
    }
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), true);
    QStringList lines;
    for (const QList<QVariant> &line : status)
        lines << line.first().toString();
    const QString target = QDir::toNativeSeparators(pdf);
    // The whole list is compared, so the two lines must come in this order with nothing before,
    // between or after them.
    QCOMPARE(lines, QStringList({QStringLiteral("Printing to %1…").arg(target), QStringLiteral("Printed to %1").arg(target)}));
    QCOMPARE(controls::panel(*m_window, 2)->text(), lines.last());

    QProcess reader;
    // The "-" makes pdftotext write to standard output, so no second file is needed.
    reader.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.exitCode(), 0);
    // simplified() turns line breaks and runs of spaces from the page layout into single spaces,
    // so the sentence is found even when it was broken over two lines.
    QVERIFY2(QString::fromUtf8(reader.readAllStandardOutput()).simplified().contains(
                 QStringLiteral("Main event: champion against challenger")),
             qPrintable(pdf));
}

void TestEnginePageDuties::otherSchemesGoToTheDesktop_data()
{
    QTest::addColumn<QString>("how"); // "click" an element, "type" into the address bar, or "wait"
    QTest::addColumn<QString>("what"); // the element's selector, or the typed address
    QTest::addColumn<QStringList>("handedOut");
    QTest::addColumn<int>("answer"); // to "Open this link with ...?": 1 yes, 0 no, -1 not asked

    const QStringList none;
    QTest::newRow("clicked mailto:") << "click" << "#mail" << QStringList{"mailto:champ@example.org"} << 1;
    QTest::newRow("clicked tel:") << "click" << "#phone" << QStringList{"tel:+15551234"} << 1;
    QTest::newRow("clicked magnet:") << "click" << "#magnet" << QStringList{"magnet:?xt=urn:btih:belt"} << 1;
    QTest::newRow("clicked unknown scheme") << "click" << "#unknown" << QStringList{"ringside:seat/12"} << 1;
    QTest::newRow("clicked smb:, said no") << "click" << "#share" << none << 0;
    QTest::newRow("clicked javascript:") << "click" << "#script" << none << -1;
    QTest::newRow("clicked file:") << "click" << "#file" << none << -1;
    // Typing an address is the user's own decision, so it is handed out without a question.
    QTest::newRow("typed mailto:") << "type" << "mailto:typed@example.org" << QStringList{"mailto:typed@example.org"} << -1;
    // What stands before the colon is a host here, though it is written just like a scheme, so
    // nothing may be handed out.
    QTest::newRow("typed host and port") << "type" << "127.0.0.1:9" << none << -1;
    QTest::newRow("script at load, no click") << "wait" << "" << none << -1;
}

void TestEnginePageDuties::otherSchemesGoToTheDesktop()
{
    QFETCH(QString, how);
    QFETCH(QString, what);
    QFETCH(QStringList, handedOut);
    QFETCH(int, answer);
    // The folder serves all rows, so the lines of an earlier one have to go first.
    QFile::remove(m_bin.filePath(QStringLiteral("handed-out")));
    // With -1 nothing is queued, since no question is expected.
    if (answer >= 0)
        m_program->dialogs.askAnswers << (answer ? ScriptedDialogs::accepted() : ScriptedDialogs::refused());
    LocalServer server;
    server.page("/links", "Links",
                "<p style='font-size:40px'><a id='mail' href='mailto:champ@example.org'>mail</a> "
                "<a id='phone' href='tel:+15551234'>phone</a> <a id='magnet' href='magnet:?xt=urn:btih:belt'>magnet</a> "
                "<a id='unknown' href='ringside:seat/12'>seat</a> <a id='share' href='smb://fileserver/belts'>share</a> "
                "<a id='script' href=\"javascript:void(document.title='Ran here')\">script</a> "
                "<a id='file' href='file:///etc/hostname'>file</a></p>");
    // Without a click, by every way a script has: the location, a link's click(), a frame.
    server.page("/pushy", "Pushy",
                "<a id='mail' href='mailto:clicked-by-script@example.org'>mail</a>"
                "<iframe src='tel:+15550000'></iframe>"
                // After the load, so the refused addresses cannot end it first.
                "<script>onload = () => setTimeout(() => {"
                "document.getElementById('mail').click();"
                "setTimeout(() => { location = 'mailto:script@example.org'; }, 100);"
                "setTimeout(() => { window.open('magnet:?xt=urn:btih:popup'); }, 200);"
                "setTimeout(() => { document.title = 'Pushed'; }, 300); }, 100);</script>");
    const QString page = server.url(how == QLatin1String("wait") ? QStringLiteral("/pushy") : QStringLiteral("/links"));
    QVERIFY(load(page));
    // Made after the load, so that only messages caused by the step below are collected.
    QSignalSpy status(controls::page(*m_window), &BrowserControl::statusText);

    if (how == QLatin1String("click")) {
        click(what);
    } else if (how == QLatin1String("type")) {
        controls::addressBar(*m_window)->setEditText(what);
        controls::surfButton(*m_window)->click();
    }
    // The page waits 100 ms after its load and then tries at once, after 100 and after 200 ms
    // more. "Pushed" is set 400 ms after the load, when all of these attempts have been made.
    if (how == QLatin1String("wait"))
        QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("Pushed"), 20000);
    // The variable fetched from the table hides the method of the same name, hence the "this->".
    if (!handedOut.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(!this->handedOut().isEmpty(), 20000);
    if (answer >= 0) {
        QTRY_COMPARE_WITH_TIMEOUT(m_program->dialogs.asks.size(), 1, 20000);
        const Dialogs::Ask &asked = m_program->dialogs.asks.first();
        QVERIFY2(asked.text.startsWith(QStringLiteral("Open this link with Ringside Seats?")), qPrintable(asked.text));
        QCOMPARE(asked.checkBox, QStringLiteral("Remember for this site"));
    }
    // Long enough for a second hand-out, or a refused one, to show.
    QTest::qWait(1500);
    QCOMPARE(this->handedOut(), handedOut);
    // A typed host and port is a real navigation away from the page, so the address and status
    // checks below do not apply to that row.
    if (how == QLatin1String("type") && handedOut.isEmpty())
        return;
    QCOMPARE(view()->url(), QUrl(page));
    // A javascript: link runs inside the page: the title changes while the address, checked just
    // before, stays.
    if (what == QLatin1String("#script"))
        QTRY_COMPARE(view()->title(), QStringLiteral("Ran here"));
    QStringList said;
    for (const QList<QVariant> &line : status)
        said << line.first().toString();
    // Each hand-out must be reported in the status line. Lines are removed as they are found, so
    // what is left for the next comparison is whatever nobody expected.
    for (const QString &address : handedOut)
        QVERIFY2(said.removeOne(QStringLiteral("Opened %1 in another program").arg(address)), qPrintable(said.join('|')));
    QCOMPARE(said, QStringList());
    // "none" is the fallback given to read(), so getting it back means that an answer without the
    // check box has stored nothing.
    QCOMPARE(m_program->store->read("OtherPrograms", "Remembered", "none"), QStringLiteral("none"));
}

void TestEnginePageDuties::otherProgramAnswerRememberedForTheSite()
{
    QFile::remove(m_bin.filePath(QStringLiteral("handed-out")));
    LocalServer server;
    server.page("/links", "Links", "<p style='font-size:40px'><a id='seat' href='ringside:seat/12'>seat</a> "
                                   "<a id='share' href='smb://fileserver/belts'>share</a> "
                                   "<a id='ticket' href='ringfan:ticket/7'>ticket</a></p>");
    QVERIFY(load(server.url(QStringLiteral("/links"))));
    // Yes, remembered; then no, remembered.
    m_program->dialogs.askAnswers << ScriptedDialogs::accepted(true) << ScriptedDialogs::refused(true);
    click(QStringLiteral("#seat"));
    QTRY_COMPARE_WITH_TIMEOUT(handedOut(), QStringList{"ringside:seat/12"}, 20000);
    click(QStringLiteral("#share"));
    QTRY_COMPARE_WITH_TIMEOUT(m_program->dialogs.asks.size(), 2, 20000);
    // Both answers share one text: "+" for yes or "-" for no, then scheme@host. The port is left
    // out, although the server's address has one.
    QTRY_COMPARE(m_program->store->read("OtherPrograms", "Remembered", QString()),
                 QStringLiteral("+ringside@127.0.0.1 -smb@127.0.0.1"));

    // Either link again, in another window too: no question, and the same answer.
    for (frmBrowser *window : {m_window, &m_program->program->openWindow(server.url(QStringLiteral("/links")), false)}) {
        QWebEngineView *shown = TestProgram::engineOf(*window)->view();
        QTRY_COMPARE_WITH_TIMEOUT(shown->title(), QStringLiteral("Links"), 20000);
        pageinput::click(shown, QStringLiteral("#share"));
        pageinput::click(shown, QStringLiteral("#seat"));
    }
    // One hand-out from the beginning and one for each of the two windows make 3. The smb: links
    // add none, as their remembered answer is no.
    QTRY_COMPARE_WITH_TIMEOUT(handedOut().size(), 3, 20000);
    QTest::qWait(1000);
    QCOMPARE(handedOut(), QStringList({"ringside:seat/12", "ringside:seat/12", "ringside:seat/12"}));
    QCOMPARE(m_program->dialogs.asks.size(), 2);

    // A private window knows those answers; one remembered there is kept for it alone,
    // never in the store.
    frmBrowser &hidden = m_program->program->openWindow(server.url(QStringLiteral("/links")), true);
    QWebEngineView *privateView = TestProgram::engineOf(hidden)->view();
    QTRY_COMPARE_WITH_TIMEOUT(privateView->title(), QStringLiteral("Links"), 20000);
    // Only the "ringfan:" link needs an answer; the one for "ringside:" is already known from the
    // store.
    m_program->dialogs.askAnswers << ScriptedDialogs::accepted(true);
    pageinput::click(privateView, QStringLiteral("#seat"));
    pageinput::click(privateView, QStringLiteral("#ticket"));
    // 3 from before, the seat without a question and the ticket after its question make 5. The
    // second click on the ticket uses the answer just remembered and makes 6.
    QTRY_COMPARE_WITH_TIMEOUT(handedOut().size(), 5, 20000);
    pageinput::click(privateView, QStringLiteral("#ticket"));
    QTRY_COMPARE_WITH_TIMEOUT(handedOut().size(), 6, 20000);
    // mid(3) leaves out the three hand-outs already compared above.
    QCOMPARE(handedOut().mid(3), QStringList({"ringside:seat/12", "ringfan:ticket/7", "ringfan:ticket/7"}));
    // The two questions from the first window and the one for the ticket; the repeated clicks
    // asked nothing.
    QCOMPARE(m_program->dialogs.asks.size(), 3);
    QCOMPARE(m_program->store->read("OtherPrograms", "Remembered", QString()),
             QStringLiteral("+ringside@127.0.0.1 -smb@127.0.0.1"));
}

TURNBUCKLE_TEST_MAIN(TestEnginePageDuties)
#include "tst_engine_pageduties.moc"
