// The history on the real engine against a local server: what normal windows visit
// is kept and shown on the history page, offered in the address bar and cleared by
// the clearing dialog; private windows keep nothing.
#include "app/program.h"
#include "browser/addressbar/addresscompletion.h"
#include "browser/engine/browsercontrol.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "browser/settingkeys.h"
#include "support/historyrows.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QWebEngineView>

using historyrows::titles;

// Loads pages from a local server in a real engine window and checks the visits in three places:
// the program's history itself, the history page, which is read and driven by script, and the list
// under the address bar. Each test gets a program of its own, started and with its home page
// loaded, while the server serves them all. Recording and redrawing may lag behind a load or a
// click, so most such checks poll. Private windows are opened beside the normal one and share its
// history, which makes a visit wrongly kept show up in the same list.
class TestEngineHistory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void historyPageListsVisitsNewestFirst();
    void historyPageSearchesRemovesAndClears();
    void privateWindowRecordsNothing();
    void typedWordOffersVisitAndEnterLoadsIt();
    void clearingDialogEmptiesHistory();

private:
    // The view of the program's first window; a window that a test opens itself is reached through
    // engineOf().
    QWebEngineView *view() const { return m_program->engine()->view(); }
    QVariant js(const QString &script) const { return pageinput::js(view(), script); }
    // Reads the program's history directly, not through the page, so a test can tell what is
    // stored from what is shown. Without an argument no typed text narrows the list.
    QList<history::Visit> visits(const QString &typed = QString()) const
    {
        return historyrows::visits(*m_program->history, typed);
    }
    // Opens the history page as the user does, and waits for its rows.
    bool openHistoryPage();
    // Types `text` into the history page's search field.
    void search(const QString &text) const
    {
        // Setting a field's value from a script fires no event, so the input event is sent by hand
        // to make the page filter. The braces keep `f` local; without them a second call would
        // declare the same constant again and fail. The text goes between quotes unescaped, so it
        // must hold no apostrophe or backslash.
        js(QStringLiteral("{ const f = document.getElementById('filter'); f.value = '%1';"
                          " f.dispatchEvent(new Event('input')); }").arg(text));
    }

    std::unique_ptr<TestProgram> m_program;
    // Borrowed from m_program: valid from init() until cleanup(), then set anew for the next test.
    frmBrowser *m_window = nullptr;
    LocalServer m_server;
};

void TestEngineHistory::init()
{
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    m_window = &m_program->window();
    QVERIFY(m_program->startAndWaitForHome());
    m_server.page("/cena", "John Cena Returns");
    m_server.page("/sideways", "Sideways Suplex Story");
    m_server.page("/bell", "The Final Bell");
}

void TestEngineHistory::cleanup()
{
    m_program.reset();
}

bool TestEngineHistory::openHistoryPage()
{
    // Listens before the key press, so the end of the load cannot slip by.
    QSignalSpy loaded(view(), &QWebEngineView::loadFinished);
    QTest::keyClick(m_window, Qt::Key_H, Qt::ControlModifier);
    // The load must succeed, and the document must then be complete with its status element in
    // place. The rows may still be on their way when this returns true, so callers poll for them.
    return loaded.wait(30000) && loaded.last().first().toBool()
           && QTest::qWaitFor([this] { return js(QStringLiteral("document.getElementById('status') !== null && "
                                                                "document.readyState === 'complete'"))
                                                  .toBool(); },
                              10000);
}

void TestEngineHistory::historyPageListsVisitsNewestFirst()
{
    for (const char *path : {"/cena", "/sideways", "/bell"})
        QVERIFY(m_program->load(m_server.url(QLatin1String(path))));
    // The start page (the program's own) is not kept: only the three web pages.
    QCOMPARE(titles(visits()), (QStringList{"The Final Bell", "Sideways Suplex Story", "John Cena Returns"}));

    QVERIFY(openHistoryPage());
    QCOMPARE(view()->url(), QUrl(QStringLiteral("fernwick://history/")));
    QTRY_COMPARE(m_window->windowTitle(), QStringLiteral("Turnbuckle - History"));
    // Joins the titles with bars, so one comparison covers their number, text and order.
    const QString rows = QStringLiteral("[...document.querySelectorAll('.visit .title')].map(a => a.textContent).join('|')");
    QTRY_COMPARE_WITH_TIMEOUT(js(rows).toString(),
                              QStringLiteral("The Final Bell|Sideways Suplex Story|John Cena Returns"), 10000);
    // Each is a link to its address, under today's heading.
    QCOMPARE(js(QStringLiteral("document.querySelector('.visit .title').href")).toString(),
             m_server.url(QStringLiteral("/bell")));
    QVERIFY(js(QStringLiteral("document.querySelector('.day h2').textContent")).toString().startsWith(QLatin1String("Today")));
    // Showing the history page recorded nothing.
    QCOMPARE(visits().size(), 3);

    // Clicks the first row, the newest visit, and so expects the last page loaded.
    pageinput::click(view(), QStringLiteral(".visit .title"));
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("The Final Bell"), 30000);
}

void TestEngineHistory::historyPageSearchesRemovesAndClears()
{
    for (const char *path : {"/cena", "/sideways", "/bell"})
        QVERIFY(m_program->load(m_server.url(QLatin1String(path))));
    QVERIFY(openHistoryPage());
    const QString rows = QStringLiteral("[...document.querySelectorAll('.visit .title')].map(a => a.textContent).join('|')");
    // Two bars between titles mean three rows.
    QTRY_COMPARE_WITH_TIMEOUT(js(rows).toString().count(QLatin1Char('|')), 2, 10000);

    // A word start matches; the middle of a word does not.
    search(QStringLiteral("sto"));
    // "sto" begins the word "Story", while "ways" below occurs only inside "Sideways".
    QTRY_COMPARE_WITH_TIMEOUT(js(rows).toString(), QStringLiteral("Sideways Suplex Story"), 10000);
    search(QStringLiteral("ways"));
    // The message is awaited first: it shows that the search has been carried out, so the empty
    // list can then be checked at once.
    QTRY_COMPARE_WITH_TIMEOUT(js(QStringLiteral("document.getElementById('status').textContent")).toString(),
                              QStringLiteral("No visited page matches."), 10000);
    QCOMPARE(js(rows).toString(), QString());

    // An empty search brings all three rows back.
    search(QStringLiteral(""));
    QTRY_COMPARE_WITH_TIMEOUT(js(rows).toString().count(QLatin1Char('|')), 2, 10000);
    // Removes the first row, "The Final Bell". The page and the stored history are checked apart,
    // since a row could vanish from the page and still be kept.
    pageinput::click(view(), QStringLiteral(".visit .remove"));
    QTRY_COMPARE(js(rows).toString(), QStringLiteral("Sideways Suplex Story|John Cena Returns"));
    QTRY_COMPARE(titles(visits()), (QStringList{"Sideways Suplex Story", "John Cena Returns"}));

    pageinput::click(view(), QStringLiteral("#clear"));
    QTRY_COMPARE(js(rows).toString(), QString());
    QTRY_VERIFY(visits().isEmpty());
}

void TestEngineHistory::privateWindowRecordsNothing()
{
    frmBrowser &secret = m_program->program->openWindow(QString(), true);
    QVERIFY(secret.isPrivate());
    // Lets the new window reach an address of its own before the test loads another page in it.
    QTRY_VERIFY_WITH_TIMEOUT(!TestProgram::engineOf(secret)->address().isEmpty(), 30000);
    QVERIFY(TestProgram::load(TestProgram::engineOf(secret), m_server.url(QStringLiteral("/sideways"))));
    // The same history, shown in the private window too, and nothing of it recorded.
    QVERIFY(TestProgram::load(TestProgram::engineOf(secret), QStringLiteral("fernwick://history/")));
    // A visit in the normal window comes last. Its single row shows that recording works and that
    // the private visits before it left nothing.
    QVERIFY(m_program->load(m_server.url(QStringLiteral("/cena"))));
    QCOMPARE(titles(visits()), QStringList{"John Cena Returns"});
}

void TestEngineHistory::typedWordOffersVisitAndEnterLoadsIt()
{
    // The page to be found is loaded first and another after it, so choosing it from the list
    // needs a real load and the title check cannot pass by itself.
    QVERIFY(m_program->load(m_server.url(QStringLiteral("/sideways"))));
    QVERIFY(m_program->load(m_server.url(QStringLiteral("/cena"))));
    QVERIFY(!visits().isEmpty());
    m_window->activateWindow();
    controls::addressBar(*m_window)->setFocus();
    // Removes the current page's address, so that the typed letters are the whole text.
    controls::addressBar(*m_window)->setEditText(QString());
    QTreeWidget *list = m_window->addressBar().completion()->list();

    // "suplex" starts a word in just one of the two visited titles, hence a single row.
    QTest::keyClicks(controls::addressBar(*m_window), QStringLiteral("suplex"));
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Sideways Suplex Story"));
    QCOMPARE(list->topLevelItem(0)->text(1), m_server.url(QStringLiteral("/sideways")));

    QSignalSpy loaded(view(), &QWebEngineView::loadFinished);
    // Down moves into the list and selects its only row; Return then loads that row's address, not
    // the typed word.
    QTest::keyClick(controls::addressBar(*m_window), Qt::Key_Down);
    QTest::keyClick(controls::addressBar(*m_window), Qt::Key_Return);
    QVERIFY(!list->isVisible());
    // The title may show before the load is reported finished.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
    QCOMPARE(view()->title(), QStringLiteral("Sideways Suplex Story"));
    // Recorded as a typed address is, and sent once.
    QCOMPARE(controls::addressBar(*m_window)->itemText(controls::addressBar(*m_window)->count() - 1), m_server.url(QStringLiteral("/sideways")));
    QTRY_COMPARE(settingkeys::read(*m_program->store, settingkeys::kRecentAddress),
                 m_server.url(QStringLiteral("/sideways")));
    // Checked at the very end, after the polling above, so that a second load has had some time to
    // show itself.
    QCOMPARE(loaded.size(), 1);
}

void TestEngineHistory::clearingDialogEmptiesHistory()
{
    QVERIFY(m_program->load(m_server.url(QStringLiteral("/bell"))));
    QCOMPARE(visits().size(), 1);
    // Only the last of the three choices is switched on, and that alone must empty the history.
    m_program->dialogs.clearAnswers << ClearChoice{false, false, true};
    QTest::keyClick(m_window, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    // Not polled: the history must be empty as soon as the key press returns.
    QVERIFY(visits().isEmpty());
}

TURNBUCKLE_TEST_MAIN(TestEngineHistory)
#include "tst_engine_history.moc"
