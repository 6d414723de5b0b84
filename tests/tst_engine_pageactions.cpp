// What the keys and the status bar ask of a page on the real engine: find with its
// count, the link under the mouse, a question before a posted form is sent again,
// the page's own beforeunload on close, the developer tools and the page's source.
#include "browser/devtools/devtoolswindow.h"
#include "browser/engine/engineprofiles.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/findbar/findbar.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/scripteddialogs.h"
#include "support/testmain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

// Drives one browser control at a time against a local server and checks what it asks the user,
// what it reports and which requests reach the server. The profiles, the server and the record of
// dialogs last for the whole run, while init() and cleanup() make and destroy a window with a
// fresh browser around each test row, so no history carries over. Since the records outlive a row,
// tests take a count before a step and compare with it afterwards. An answer has to be queued in
// m_dialogs before the action that raises its question.
class TestEnginePageActions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void findBarCountsTheMatches();
    void linkUnderTheMouse();
    void reloadAsksBeforeSendingAFormAgain_data();
    void reloadAsksBeforeSendingAFormAgain();
    void closeAsksThePageFirst_data();
    void closeAsksThePageFirst();
    void developerToolsOpenAndClose();
    void sourceInANewWindow();

private:
    bool load(const QString &path);
    QWebEngineView *view() const { return m_browser->view(); }
    int requests(const QByteArray &method, const QByteArray &path) const;

    LocalServer m_server;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<EngineProfiles> m_profiles;
    std::unique_ptr<QWidget> m_window;
    // Valid only between init() and cleanup(), because it belongs to the window of the running
    // test.
    WebEngineBrowser *m_browser = nullptr;
};

void TestEnginePageActions::initTestCase()
{
    m_profiles = std::make_unique<EngineProfiles>();
    // The word stands here four times, twice all in small letters. The find bar test relies on
    // that: 4 matches when case is ignored, 2 when it counts.
    m_server.page("/card", "Card", "<p>champion Champion champion CHAMPION</p>");
    m_server.page("/links", "Links",
                  "<a id=match href='/title-match' style='font-size:40px'>Title match</a>"
                  "<p id=plain style='font-size:40px'>No link here</p>");
    m_server.page("/form-post", "Form",
                  "<form method=post action=/posted><input name=belt value=gold></form>");
    m_server.page("/form-post-redirect", "Form",
                  "<form method=post action=/posted-then-moved><input name=belt value=gold></form>");
    // Same target as the posted form, but a GET form puts its value into the address, so the
    // answer is found under "/posted?belt=gold".
    m_server.page("/form-get", "Form", "<form method=get action=/posted><input name=belt value=gold></form>");
    m_server.page("/posted", "Posted");
    LocalServer::Reply moved;
    // Status 303 makes the browser fetch the Location with GET, even after a POST. The page in
    // view is then no longer the answer to a form, and reloading it sends nothing again.
    moved.status = 303;
    moved.headers << qMakePair(QByteArray("Location"), QByteArray("/thanks"));
    m_server.route("/posted-then-moved", moved);
    m_server.page("/thanks", "Thanks");
    // A page can ask to be kept either by preventDefault() or by setting returnValue; this one
    // does both.
    m_server.page("/unsaved", "Unsaved",
                  "<textarea id=note></textarea>"
                  "<script>addEventListener('beforeunload', e => { e.preventDefault(); e.returnValue = ''; });</script>");
}

void TestEnginePageActions::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_browser = m_profiles->makeBrowser(m_dialogs, m_window.get(), false);
    layout->addWidget(m_browser->widget());
    m_window->resize(800, 600);
    m_window->show();
    // Mouse and key events sent by the tests need a window that is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestEnginePageActions::cleanup()
{
    // Takes the browser along, and whatever a test added to the window, such as the find bar,
    // while the profiles still exist.
    m_window.reset();
}

void TestEnginePageActions::cleanupTestCase()
{
    // The last window went in cleanup(), so no page outlives the profile it uses.
    m_profiles.reset();
}

// Success means that loadFinished came within 20 seconds and that the browser then shows exactly
// the address asked for. The value carried by the signal plays no part.
bool TestEnginePageActions::load(const QString &path)
{
    QSignalSpy finished(m_browser, &BrowserControl::loadFinished);
    m_browser->navigate(m_server.url(path));
    return finished.wait(20000) && m_browser->address() == m_server.url(path);
}

// Counts the requests in which both method and path match. The path includes the query, so
// "/posted" and "/posted?belt=gold" are counted apart. Each comparison is a bool and adds 1 or 0.
int TestEnginePageActions::requests(const QByteArray &method, const QByteArray &path) const
{
    int n = 0;
    for (const LocalServer::Request &r : m_server.requests)
        n += r.method == method && r.path == path;
    return n;
}

void TestEnginePageActions::findBarCountsTheMatches()
{
    auto *bar = new FindBar(m_window.get());
    m_window->layout()->addWidget(bar);
    bar->setPage(m_browser);
    QVERIFY(load(QStringLiteral("/card")));
    auto *field = bar->findChild<QLineEdit *>(QStringLiteral("findText"));
    auto *count = bar->findChild<QLabel *>(QStringLiteral("findCount"));

    bar->open();
    QTest::keyClicks(field, QStringLiteral("champion"));
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("1 of 4"), 20000);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("2 of 4"), 20000);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("3 of 4"), 20000);
    // Shift+Return walks backwards, from the third match to the second.
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("2 of 4"), 20000);
    // From "Champion", on screen now, the next match of the case is the third word.
    bar->findChild<QCheckBox *>(QStringLiteral("findMatchCase"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("2 of 2"), 20000);
    // The field now holds "champions", which the page does not contain.
    QTest::keyClicks(field, QStringLiteral("s"));
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("No matches"), 20000);
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(bar->isHidden());
}

void TestEnginePageActions::linkUnderTheMouse()
{
    QVERIFY(load(QStringLiteral("/links")));
    QSignalSpy hovered(m_browser, &BrowserControl::linkHovered);
    const QRect link = pageinput::box(view(), QStringLiteral("#match"));
    const QRect plain = pageinput::box(view(), QStringLiteral("#plain"));
    // An empty box has no useful centre, and the mouse moves below would miss their element.
    QVERIFY(!link.isEmpty() && !plain.isEmpty());
    // The renderer takes input once it has shown a frame.
    pageinput::clickAt(view(), plain.center());
    // The view passes its input to an inner widget, which focusProxy() gives; mouse events have to
    // be sent there to reach the page.
    QTest::mouseMove(view()->focusProxy(), link.center());
    // last() must not be called on an empty spy, so the test first waits for any signal at all.
    QTRY_VERIFY_WITH_TIMEOUT(!hovered.isEmpty(), 20000);
    QCOMPARE(hovered.last().first().toString(), m_server.url(QStringLiteral("/title-match")));
    QTest::mouseMove(view()->focusProxy(), plain.center());
    // Leaving a link is reported as well, with an empty address.
    QTRY_COMPARE_WITH_TIMEOUT(hovered.last().first().toString(), QString(), 20000);
}

void TestEnginePageActions::reloadAsksBeforeSendingAFormAgain_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("answerPath");
    QTest::addColumn<bool>("pastCache");
    // Whether the question comes, and the user's answer.
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("sendAgain");

    QTest::newRow("posted, sent again") << "/form-post" << QByteArray("/posted") << false << true << true;
    QTest::newRow("posted, kept") << "/form-post" << QByteArray("/posted") << false << true << false;
    QTest::newRow("posted, past the cache, kept") << "/form-post" << QByteArray("/posted") << true << true << false;
    // The answer moved to a page of its own: loading that sends nothing.
    QTest::newRow("posted, then moved") << "/form-post-redirect" << QByteArray("/thanks") << false << false << true;
    QTest::newRow("a GET form") << "/form-get" << QByteArray("/posted?belt=gold") << false << false << true;
}

void TestEnginePageActions::reloadAsksBeforeSendingAFormAgain()
{
    QFETCH(QString, form);
    QFETCH(QByteArray, answerPath);
    QFETCH(bool, pastCache);
    QFETCH(bool, asked);
    QFETCH(bool, sendAgain);
    QVERIFY(load(form));
    QSignalSpy finished(m_browser, &BrowserControl::loadFinished);
    pageinput::js(view(), QStringLiteral("document.forms[0].submit()"));
    QVERIFY(finished.wait(20000));
    QCOMPARE(m_browser->address(), m_server.url(QString::fromLatin1(answerPath)));
    // Rows with a question end on the answer to a POST, the others on a page fetched by GET, so
    // this is the kind of request that a reload would repeat.
    const QByteArray method = asked ? "POST" : "GET";
    const int before = requests(method, answerPath);
    // Shows that the server really saw this method and path. With a misspelt path both counts
    // would be 0, and the "kept" rows would prove nothing.
    QCOMPARE_GT(before, 0);
    const int questions = m_dialogs.questions.size();
    // The answer must be waiting before the reload, because the question is put and answered
    // inside that call: the count below is checked without any wait.
    if (asked)
        m_dialogs.questionAnswers << sendAgain;

    if (pastCache)
        m_browser->reloadPastCache();
    else
        m_browser->reload();
    QCOMPARE(m_dialogs.questions.size(), questions + (asked ? 1 : 0));
    if (asked)
        QVERIFY(m_dialogs.questions.last().text.startsWith(QLatin1String("This page is the answer to a form.")));
    if (sendAgain) {
        // The spy still holds the load of the form's answer, but wait() heeds only signals that
        // arrive from now on.
        QVERIFY(finished.wait(20000));
        QCOMPARE(requests(method, answerPath), before + 1);
    } else {
        // Long enough for a load the answer should not have started.
        QVERIFY(!finished.wait(1500));
        QCOMPARE(requests(method, answerPath), before);
    }
}

void TestEnginePageActions::closeAsksThePageFirst_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("typeFirst");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("mayClose");

    QTest::newRow("nothing to lose") << "/card" << true << false << true;
    // A window closed before its first page: nothing to ask, and the answer still comes.
    QTest::newRow("never loaded") << "" << false << false << true;
    QTest::newRow("unsaved, the user closes") << "/unsaved" << true << true << true;
    QTest::newRow("unsaved, the user stays") << "/unsaved" << true << true << false;
    // The engine lets a page ask only after the user did something in it.
    QTest::newRow("never touched") << "/unsaved" << false << false << true;
}

void TestEnginePageActions::closeAsksThePageFirst()
{
    QFETCH(QString, path);
    QFETCH(bool, typeFirst);
    QFETCH(bool, asked);
    QFETCH(bool, mayClose);
    if (!path.isEmpty())
        QVERIFY(load(path));
    if (typeFirst) {
        // The text area takes the typing on "/unsaved". The card has only a paragraph to click,
        // and there the touch alone matters.
        pageinput::click(view(), path == QLatin1String("/unsaved") ? QStringLiteral("#note") : QStringLiteral("p"));
        QTest::keyClicks(view()->focusProxy(), QStringLiteral("Cena wins"));
    }
    const int questions = m_dialogs.questions.size();
    if (asked)
        m_dialogs.questionAnswers << mayClose;
    // A list rather than a flag, so that a second call of the callback would show.
    std::vector<bool> answers;
    m_browser->askToClose([&answers](bool may) { answers.push_back(may); });
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), std::size_t(1), 20000);
    QCOMPARE(answers.front(), mayClose);
    QCOMPARE(m_dialogs.questions.size(), questions + (asked ? 1 : 0));
    // Answered once.
    QTest::qWait(300);
    QCOMPARE(answers.size(), std::size_t(1));
    if (mayClose)
        return;
    // Kept, the page is as it was, and asks again next time.
    QCOMPARE(m_browser->address(), m_server.url(path));
    // This time the user lets the page go, so answers ends up holding false and then true.
    m_dialogs.questionAnswers << true;
    m_browser->askToClose([&answers](bool may) { answers.push_back(may); });
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), std::size_t(2), 20000);
    QVERIFY(answers.back());
}

void TestEnginePageActions::developerToolsOpenAndClose()
{
    QVERIFY(load(QStringLiteral("/card")));
    QVERIFY(!m_browser->developerTools());
    m_browser->showDeveloperTools();
    // Turns null when the window is deleted, which is what the wait after close() looks for; a
    // plain pointer would keep the old address.
    QPointer<DevToolsWindow> tools = m_browser->developerTools();
    QVERIFY(tools);
    QVERIFY(tools->isVisible());
    QVERIFY(tools->isWindow());
    QCOMPARE(tools->windowTitle(), QStringLiteral("Developer tools - Card"));
    QCOMPARE(view()->page()->devToolsPage(), tools->toolsPage());
    QTRY_COMPARE_WITH_TIMEOUT(tools->toolsPage()->url().scheme(), QStringLiteral("devtools"), 20000);
    QSignalSpy toolsLoaded(tools->toolsPage(), &QWebEnginePage::loadFinished);
    QVERIFY(toolsLoaded.wait(20000));
    QVERIFY(toolsLoaded.first().first().toBool());

    // Asked again, the same window comes forward.
    m_browser->showDeveloperTools();
    QCOMPARE(m_browser->developerTools(), tools.data());

    tools->close();
    // The deletion may come only once the event loop runs, so it is polled.
    QTRY_VERIFY(tools.isNull());
    QVERIFY(!m_browser->developerTools());
    // The inspected page must let go of the tools page as well, not just the browser of its
    // window.
    QCOMPARE(view()->page()->devToolsPage(), nullptr);
    // The page goes on as before, and the tools open again.
    QVERIFY(load(QStringLiteral("/links")));
    m_browser->showDeveloperTools();
    QVERIFY(m_browser->developerTools());
    QCOMPARE(view()->page()->devToolsPage(), m_browser->developerTools()->toolsPage());
    // Left open, they go with the page's window (cleanup).
}

void TestEnginePageActions::sourceInANewWindow()
{
    QVERIFY(load(QStringLiteral("/card")));
    QSignalSpy asked(m_browser, &BrowserControl::openRequested);
    m_browser->viewSource();
    // The request comes out of viewSource() itself, so it is counted without a wait. The browser
    // only asks for a window: the first argument is the address, the last one how to open it. The
    // test then plays the new window by sending the same browser to that address.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().last().value<BrowserControl::Opening>(), BrowserControl::Opening::Window);
    const QString source = asked.first().first().toString();
    QCOMPARE(source, QStringLiteral("view-source:") + m_server.url(QStringLiteral("/card")));

    // The window it opens shows the page's markup.
    QSignalSpy finished(m_browser, &BrowserControl::loadFinished);
    m_browser->navigate(source);
    QVERIFY(finished.wait(20000));
    // The tags are searched in innerText, which holds only what is shown as text. A page displayed
    // the normal way would have no "<title>" in it.
    QTRY_VERIFY_WITH_TIMEOUT(pageinput::js(view(), QStringLiteral("document.body.innerText"))
                                 .toString()
                                 .contains(QLatin1String("<title>Card</title>")),
                             20000);
}

TURNBUCKLE_TEST_MAIN(TestEnginePageActions)
#include "tst_engine_pageactions.moc"
