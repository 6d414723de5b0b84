// Clearing browsing data on the real engine against a local server: cookies,
// cache and history each go when ticked, and stay when not.
#include "browser/engine/browsercontrol.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "support/localserver.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include <algorithm>

// Makes the type known to Qt's meta-type system, which the table column and QFETCH below rely on.
Q_DECLARE_METATYPE(ClearChoice)

class TestEngineClearing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clearsWhatWasTicked_data();
    void clearsWhatWasTicked();

private:
    QWebEngineView *view() const { return m_program->engine()->view(); }
    bool load(const QString &address) { return m_program->load(address); }

    std::unique_ptr<TestProgram> m_program;
    // Borrowed from m_program: set in init() and valid only until cleanup() destroys the program.
    frmBrowser *m_window = nullptr;
};

// Runs before every table row, so each row clears a newly started program. If the home page does
// not come up, QtTest skips the row's test body.
void TestEngineClearing::init()
{
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    m_window = &m_program->window();
    QVERIFY(m_program->startAndWaitForHome());
}

// Also runs after a row that failed, because a failing QVERIFY or QCOMPARE only returns from the
// test function.
void TestEngineClearing::cleanup()
{
    m_program.reset();
}

void TestEngineClearing::clearsWhatWasTicked_data()
{
    QTest::addColumn<ClearChoice>("choice");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("cookieKept");
    QTest::addColumn<bool>("cacheKept");
    QTest::addColumn<bool>("historyKept");

    // The ClearChoice flags stand in the order cookies, cache, history, and the three kept columns
    // are their inverse: {true, false, false} expects false, true, true.
    QTest::newRow("cookies") << ClearChoice{true, false, false} << "Cleared cookies and site data" << false << true
                             << true;
    QTest::newRow("cache") << ClearChoice{false, true, false} << "Cleared cached files" << true << false << true;
    QTest::newRow("history") << ClearChoice{false, false, true} << "Cleared visited-page history" << true << true
                             << false;
    QTest::newRow("everything") << ClearChoice{true, true, true}
                                << "Cleared cookies and site data, cached files, visited-page history" << false
                                << false << false;
}

// Loads two pages to set up a cookie, a cached picture and a history entry, clears through the
// keyboard shortcut, then loads a third page and judges cookie and cache by what the server was
// asked for.
void TestEngineClearing::clearsWhatWasTicked()
{
    QFETCH(ClearChoice, choice);
    QFETCH(QString, status);
    QFETCH(bool, cookieKept);
    QFETCH(bool, cacheKept);
    QFETCH(bool, historyKept);
    // Each row has its own cookie, and looks for that one only: a row's profile
    // may still be reading the cookies of the rows before it from disk.
    const QByteArray cookie = "fan" + QByteArray(QTest::currentDataTag()).replace(' ', '_') + "=kayfabe";
    LocalServer server;
    const QByteArray picture = "<img src='/belt.svg'>";
    LocalServer::Reply setter;
    setter.body = "<html><head><title>Set</title></head><body>" + picture + "</body></html>";
    // Path=/ makes the cookie go out with /before and /after too, not just /set.
    setter.headers << qMakePair(QByteArray("Set-Cookie"), cookie + "; Max-Age=86400; Path=/");
    server.route("/set", setter);
    LocalServer::Reply belt;
    belt.contentType = "image/svg+xml";
    belt.body = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
    // While the picture is fresh, pages can show it without asking the server, so a second request
    // for it means the cache was emptied.
    belt.headers << qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=3600"));
    server.route("/belt.svg", belt);
    server.page("/before", "Before", picture);
    server.page("/after", "After", picture);
    // Searches from the newest request back. A path never requested gives an empty Request, in
    // which sent() finds no cookie.
    const auto last = [&server](const QByteArray &path) {
        const auto found = std::find_if(server.requests.crbegin(), server.requests.crend(),
                                        [&path](const LocalServer::Request &r) { return r.path == path; });
        return found == server.requests.crend() ? LocalServer::Request() : *found;
    };
    // One Cookie header can carry several pairs, as in "fancookies=kayfabe; fancache=kayfabe", so
    // it is split and each whole pair compared.
    const auto sent = [&last, &cookie](const QByteArray &path) {
        const QList<QByteArray> cookies = last(path).headers.value("cookie").split(';');
        return std::any_of(cookies.cbegin(), cookies.cend(),
                           [&cookie](const QByteArray &c) { return c.trimmed() == cookie; });
    };
    const auto fetches = [&server](const QByteArray &path) {
        return std::count_if(server.requests.cbegin(), server.requests.cend(),
                             [&path](const LocalServer::Request &r) { return r.path == path; });
    };

    QVERIFY(load(server.url(QStringLiteral("/set"))));
    QVERIFY(load(server.url(QStringLiteral("/before"))));
    // Both at work before clearing: the cookie is sent, the picture comes from the cache.
    QVERIFY(sent("/before"));
    QCOMPARE(fetches("/belt.svg"), 1);
    QVERIFY(view()->history()->canGoBack());

    // Queued before the key press, since the status text is compared right after it without
    // waiting.
    m_program->dialogs.clearAnswers << choice;
    QTest::keyClick(m_window, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(controls::panel(*m_window, 2)->text(), status);
    // Must come before /after is loaded: that load adds an entry, and going back would be possible
    // again even with the history cleared.
    QCOMPARE(view()->history()->canGoBack(), historyKept);
    // The engine clears on its own threads; the next page must find it done.
    QTest::qWait(500);

    QVERIFY(load(server.url(QStringLiteral("/after"))));
    QCOMPARE(sent("/after"), cookieKept);
    // Counts from the server's start: the one fetch made before clearing, plus another if the
    // cache was cleared.
    QCOMPARE(fetches("/belt.svg"), cacheKept ? 1 : 2);
}

TURNBUCKLE_TEST_MAIN(TestEngineClearing)
#include "tst_engine_clearing.moc"
