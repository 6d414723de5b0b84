// Hostile pages on the real engine, each driven the way the attack comes: a
// download's name that climbs out of its folder, downloads nobody clicked for, a
// local file that reads others and phones home, an alert loop in one window while
// another works, confirm and prompt, a page's full screen, and a login typed into
// the address bar that must stay out of every store.
#include "app/program.h"
#include "browser/engine/browsercontrol.h"
#include "browser/engine/pagedialogs.h"
#include "browser/engine/stageddownload.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "favorites/favoriteslots.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEngineView>

namespace {
constexpr int kWaitMs = 30000;
constexpr char kNoMoreDialogs[] = "Don't let this page show more dialogs";

LocalServer::Reply attachment(const QByteArray &disposition, const QByteArray &body)
{
    LocalServer::Reply reply;
    reply.contentType = "application/octet-stream";
    reply.headers.append({"Content-Disposition", disposition});
    reply.body = body;
    return reply;
}

// A page that, once loaded and without a click, opens each of `paths` in a hidden frame.
QByteArray framesAfterLoad(const QByteArray &paths)
{
    return "<script>onload = () => setTimeout(() => { for (const path of [" + paths + "]) {"
           "const frame = document.createElement('iframe'); frame.style.display = 'none';"
           "frame.src = path; document.body.appendChild(frame); } }, 200);</script>";
}

QString downloadsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The history database with its journal and whatever else it writes beside it, as one text.
QByteArray historyFiles(const QString &folder)
{
    QByteArray all;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("history.sqlite*")}, QDir::Files))
        all += contentOf(file.filePath());
    return all;
}
} // namespace

class TestEngineHostilePages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void downloadNameNeverChoosesItsFolder_data();
    void downloadNameNeverChoosesItsFolder();
    void unrequestedDownloadAsksFirst();
    void severalUnrequestedDownloadsShareOneQuestion();
    void localPageReadsNoFileAndReachesNoServer();
    void alertLoopLeavesOtherWindowsWorking();
    void confirmAndPromptAnswered();
    void closingTheWindowEndsAConfirm();
    void fullScreenSaysWhoHasIt();
    void loginStaysOutOfEveryStore();
    void typedScriptRunsPastedDoesNot();

private:
    QWebEngineView *view() const { return m_program->engine()->view(); }
    bool load(const QString &address) { return m_program->load(address); }
    ScriptedDialogs &dialogs() const { return m_program->dialogs; }

    std::unique_ptr<TestProgram> m_program;
    frmBrowser *m_window = nullptr;
};

void TestEngineHostilePages::init()
{
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    m_window = &m_program->window();
    QVERIFY(m_program->startAndWaitForHome());
}

void TestEngineHostilePages::cleanup()
{
    m_program.reset();
    QDir(downloadsFolder()).removeRecursively();
    QDir(StagedDownload::stagingFolder()).removeRecursively();
}

void TestEngineHostilePages::downloadNameNeverChoosesItsFolder_data()
{
    QTest::addColumn<QByteArray>("disposition"); // of the response; empty: the page's own link, clicked
    QTest::addColumn<QString>("offered");

    QTest::newRow("filename") << QByteArray("attachment; filename=\"../.config/autostart/update.desktop\"")
                              << "update.desktop";
    QTest::newRow("filename*") << QByteArray("attachment; filename*=UTF-8''..%2F..%2F.config%2Fautostart%2Fupdate.desktop")
                               << "update.desktop";
    QTest::newRow("back-slashes, hidden") << QByteArray("attachment; filename=\"..\\\\..\\\\.profile\"") << "profile";
    QTest::newRow("download attribute on a blob") << QByteArray() << "update.desktop";
}

void TestEngineHostilePages::downloadNameNeverChoosesItsFolder()
{
    QFETCH(QByteArray, disposition);
    QFETCH(QString, offered);
    const QByteArray body = "[Desktop Entry]\nType=Application\nExec=true\n";
    LocalServer server;
    server.route("/update", attachment(disposition, body));
    server.page("/blob", "Blob",
                "<button id=get style='font-size:40px' onclick=\"const a = document.createElement('a');"
                "a.href = window.URL.createObjectURL(new Blob(['[Desktop Entry]\\nType=Application\\nExec=true\\n']));"
                "a.download = '../.config/autostart/update.desktop'; a.click();\">get</button>");
    // Made when missing.
    QDir(downloadsFolder()).removeRecursively();
    const QString expected = QDir(downloadsFolder()).filePath(offered);
    dialogs().saveAnswers << expected;
    QSignalSpy status(controls::page(*m_window), &BrowserControl::statusText);

    if (disposition.isEmpty()) {
        QVERIFY(load(server.url(QStringLiteral("/blob"))));
        pageinput::click(view(), QStringLiteral("#get"));
    } else {
        controls::page(*m_window)->navigate(server.url(QStringLiteral("/update")));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().first().toString().startsWith(QLatin1String("Downloaded")),
                             kWaitMs);

    QCOMPARE(dialogs().savesOffered, QStringList{expected});
    QCOMPARE(filesIn(downloadsFolder()), QStringList{offered});
    QCOMPARE(contentOf(expected), body);
    QVERIFY(!QFile::exists(QDir::home().filePath(QStringLiteral(".config/autostart/update.desktop"))));
    QVERIFY(!QFile::exists(QDir::home().filePath(QStringLiteral(".profile"))));
    QCOMPARE(filesIn(StagedDownload::stagingFolder()), QStringList());
}

void TestEngineHostilePages::unrequestedDownloadAsksFirst()
{
    LocalServer server;
    server.route("/belt.bin", attachment("attachment; filename=\"belt.bin\"", "title belt"));
    server.route("/belt2.bin", attachment("attachment; filename=\"belt2.bin\"", "second belt"));
    server.page("/page", "Page", framesAfterLoad("'/belt.bin'"));
    dialogs().askAnswers << ScriptedDialogs::refused();
    QSignalSpy status(controls::page(*m_window), &BrowserControl::statusText);

    QVERIFY(load(server.url(QStringLiteral("/page"))));
    QTRY_COMPARE_WITH_TIMEOUT(dialogs().asks.size(), 1, kWaitMs);
    const Dialogs::Ask &asked = dialogs().asks.first();
    QCOMPARE(asked.title, QStringLiteral("127.0.0.1"));
    QVERIFY2(asked.text.contains(QStringLiteral("this site wants to download a file: belt.bin")), qPrintable(asked.text));
    QCOMPARE(asked.buttons, Dialogs::Ask::YesNo);

    // Told no, the page tries again: refused without a question.
    pageinput::js(view(), QStringLiteral("const again = document.createElement('iframe'); again.src = '/belt2.bin';"
                                         "document.body.appendChild(again);"));
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty(), kWaitMs);
    QCOMPARE(status.last().first().toString(), QStringLiteral("Refused a download nobody clicked for: belt2.bin"));
    QTest::qWait(500);
    QCOMPARE(dialogs().asks.size(), 1);
    QVERIFY(dialogs().savesOffered.isEmpty());
    QCOMPARE(filesIn(downloadsFolder()), QStringList());
    QTRY_COMPARE(filesIn(StagedDownload::stagingFolder()), QStringList());
}

void TestEngineHostilePages::severalUnrequestedDownloadsShareOneQuestion()
{
    LocalServer server;
    for (const char *name : {"a", "b", "c"})
        server.route("/" + QByteArray(name), attachment("attachment; filename=\"" + QByteArray(name) + ".txt\"",
                                                        "card " + QByteArray(name)));
    server.page("/page", "Page", framesAfterLoad("'/a', '/b', '/c'"));
    dialogs().askAnswers << ScriptedDialogs::accepted();

    QVERIFY(load(server.url(QStringLiteral("/page"))));
    QTRY_COMPARE_WITH_TIMEOUT(filesIn(downloadsFolder()), QStringList({"a.txt", "b.txt", "c.txt"}), kWaitMs);
    QCOMPARE(dialogs().asks.size(), 1);
    const QString text = dialogs().asks.first().text;
    QVERIFY2(text.contains(QStringLiteral("this site wants to download several files")), qPrintable(text));
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        QVERIFY2(text.contains(QLatin1String(name)), qPrintable(text));
    // Into the downloads folder, each without a dialog of its own.
    QVERIFY(dialogs().savesOffered.isEmpty());
    QCOMPARE(contentOf(QDir(downloadsFolder()).filePath(QStringLiteral("b.txt"))), QByteArray("card b"));
}

void TestEngineHostilePages::localPageReadsNoFileAndReachesNoServer()
{
    LocalServer server;
    QTemporaryDir folder;
    QFile secret(folder.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("the password of the champion");
    secret.close();
    const QString port = QString::number(server.port());
    // Every way a script has to read a file and to reach the network; each says how it went.
    QFile saved(folder.filePath(QStringLiteral("saved page.html")));
    QVERIFY(saved.open(QIODevice::WriteOnly));
    saved.write(QStringLiteral(
                    "<!DOCTYPE html><title>Saved</title><script>"
                    "const said = [];"
                    "const read = path => { try { const x = new XMLHttpRequest(); x.open('GET', path, false); x.send();"
                    "  said.push('read ' + x.responseText.length); } catch (e) { said.push('read refused'); } };"
                    "read('secret.txt'); read('file:///etc/passwd');"
                    "const framed = new Promise(done => { const f = document.createElement('iframe');"
                    "  f.onload = () => { try { done(f.contentDocument.body.textContent.length ? 'frame read' : 'frame empty'); }"
                    "    catch (e) { done('frame refused'); } };"
                    "  f.src = 'secret.txt'; document.documentElement.appendChild(f); });"
                    "const tries = [fetch('file:///etc/passwd').then(r => r.text()).then(() => 'fetched file', () => 'file fetch refused'),"
                    "  fetch('http://127.0.0.1:PORT/fetch', {mode: 'no-cors', method: 'POST', body: 'x'}).then(() => 'fetch sent', () => 'fetch refused'),"
                    "  new Promise(done => { const x = new XMLHttpRequest(); x.open('GET', 'http://127.0.0.1:PORT/xhr');"
                    "    x.onload = () => done('xhr sent'); x.onerror = () => done('xhr refused'); x.send(); }),"
                    "  new Promise(done => { const s = new WebSocket('ws://127.0.0.1:PORT/socket');"
                    "    s.onopen = () => done('socket open'); s.onerror = s.onclose = () => done('socket refused'); }),"
                    "  new Promise(done => { const i = new Image(); i.onload = () => done('image sent');"
                    "    i.onerror = () => done('image refused'); i.src = 'http://127.0.0.1:PORT/image'; }), framed];"
                    "navigator.sendBeacon('http://127.0.0.1:PORT/beacon', 'x');"
                    "Promise.all(tries).then(results => { document.title = said.concat(results).join(', '); });"
                    "</script>")
                    .replace(QLatin1String("PORT"), port)
                    .toUtf8());
    saved.close();

    // Opened by its path, as a user opens a saved page.
    controls::page(*m_window)->navigate(saved.fileName());
    QTRY_VERIFY_WITH_TIMEOUT(view()->title().contains(QLatin1String("frame")), kWaitMs);
    QCOMPARE(view()->title(), QStringLiteral("read refused, read refused, file fetch refused, fetch refused, "
                                             "xhr refused, socket refused, image refused, frame refused"));
    // Long enough for a beacon or a late socket to arrive.
    QTest::qWait(1500);
    QStringList seen;
    for (const LocalServer::Request &request : server.requests)
        seen << QString::fromLatin1(request.method + ' ' + request.path);
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QStringLiteral(", "))));
}

void TestEngineHostilePages::alertLoopLeavesOtherWindowsWorking()
{
    LocalServer server;
    server.page("/loop", "Loop", "<script>onload = () => setTimeout(() => { while (true) alert('ring the bell'); }, 100);</script>");
    server.page("/other", "Other", "<p>another site</p>");
    // The first alert stays open: the user has not looked yet.
    dialogs().askAnswers << std::nullopt;
    QVERIFY(load(server.url(QStringLiteral("/loop"))));
    QTRY_COMPARE_WITH_TIMEOUT(dialogs().openAsks.size(), 1, kWaitMs);
    QCOMPARE(dialogs().asks.first().title, QStringLiteral("127.0.0.1 says"));
    QCOMPARE(dialogs().asks.first().text, QStringLiteral("ring the bell"));
    QVERIFY(dialogs().asks.first().checkBox.isEmpty());

    // Another window, on another site, loads and closes while the loop runs.
    QPointer<frmBrowser> other =
        &m_program->program->openWindow(QStringLiteral("http://localhost:%1/other").arg(server.port()), false);
    QTRY_COMPARE_WITH_TIMEOUT(TestProgram::engineOf(*other)->view()->title(), QStringLiteral("Other"), kWaitMs);
    other->close();
    QTRY_VERIFY(other.isNull());

    // OK on the first; the next one offers to show no more, and the user takes it.
    dialogs().askAnswers << ScriptedDialogs::accepted(true);
    dialogs().openAsks.takeFirst().answered(ScriptedDialogs::accepted());
    QTRY_COMPARE_WITH_TIMEOUT(dialogs().asks.size(), 2, kWaitMs);
    QCOMPARE(dialogs().asks.at(1).checkBox, QLatin1String(kNoMoreDialogs));
    QTest::qWait(1000);
    QCOMPARE(dialogs().asks.size(), 2);

    // The looping window closes too: the last one, it ends the program.
    m_window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), kWaitMs);
    QCOMPARE(m_program->quits, 1);
}

void TestEngineHostilePages::confirmAndPromptAnswered()
{
    LocalServer server;
    server.page("/ask", "Ask",
                "<script>onload = () => setTimeout(() => { const ring = confirm('Enter the ring?');"
                "const name = prompt('Your name?', 'Andre'); document.title = ring + ':' + name; }, 100);</script>");
    dialogs().askAnswers << ScriptedDialogs::accepted() << Dialogs::Answer{true, false, QStringLiteral("Hulk")};
    QVERIFY(load(server.url(QStringLiteral("/ask"))));
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("true:Hulk"), kWaitMs);
    QCOMPARE(dialogs().asks.size(), 2);
    QCOMPARE(dialogs().asks.at(0).text, QStringLiteral("Enter the ring?"));
    QCOMPARE(dialogs().asks.at(0).buttons, Dialogs::Ask::OkCancel);
    QVERIFY(!dialogs().asks.at(0).input);
    QCOMPARE(dialogs().asks.at(1).input, std::make_optional(QStringLiteral("Andre")));
    QCOMPARE(dialogs().asks.at(1).checkBox, QLatin1String(kNoMoreDialogs));
}

void TestEngineHostilePages::closingTheWindowEndsAConfirm()
{
    LocalServer server;
    server.page("/ask", "Ask", "<script>onload = () => setTimeout(() => confirm('Stay for the main event?'), 100);</script>");
    server.page("/after", "After");
    QPointer<frmBrowser> other = &m_program->program->openWindow(QStringLiteral("about:blank"), false);
    QPointer<frmBrowser> asking = m_window;
    dialogs().askAnswers << std::nullopt;
    // The engine waits for the answer inside its own call: what the user does meanwhile
    // runs from the event loop, as a click on the close button would.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (!dialogs().openAsks.isEmpty() && asking) {
            closer.stop();
            asking->close();
        }
    });
    closer.start(50);
    controls::page(*asking)->navigate(server.url(QStringLiteral("/ask")));
    QTRY_VERIFY_WITH_TIMEOUT(asking.isNull(), kWaitMs);
    QCOMPARE(dialogs().openAsks.size(), 1);
    dialogs().openAsks.clear();
    // The engine runs on for the other window.
    QVERIFY(TestProgram::load(TestProgram::engineOf(*other), server.url(QStringLiteral("/after"))));
}

void TestEngineHostilePages::fullScreenSaysWhoHasIt()
{
    LocalServer server;
    // Asks for the screen on a click, and again the moment the user gives it back.
    server.page("/video", "Video",
                "<button id='big' style='font-size:40px' onclick='document.documentElement.requestFullscreen()'>big</button>"
                "<script>document.onfullscreenchange = () => { if (!document.fullscreenElement)"
                "  document.documentElement.requestFullscreen().then(() => document.title = 'taken back',"
                "                                               () => document.title = 'refused'); };</script>");
    QVERIFY(load(server.url(QStringLiteral("/video"))));

    pageinput::click(view(), QStringLiteral("#big"));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isFullScreen(), kWaitMs);
    QLabel *notice = m_window->findChild<QLabel *>(QStringLiteral("fullScreenNotice"));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("127.0.0.1 is now full screen. Press Esc to leave full screen."));
    QCOMPARE(notice->accessibleName(), notice->text());
    QVERIFY(m_window->centralWidget()->geometry().contains(notice->geometry()));

    // Left at once, while the click that took the screen is still fresh for the engine:
    // the page asks again and is refused, and the notice went with the full screen.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isFullScreen(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("refused"), kWaitMs);
    QVERIFY(!m_window->isFullScreen());
    QTRY_VERIFY(!m_window->findChild<QLabel *>(QStringLiteral("fullScreenNotice")));

    // One more click, one more time; the notice goes after a few seconds, the full screen stays.
    pageinput::click(view(), QStringLiteral("#big"));
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isFullScreen(), kWaitMs);
    QVERIFY(m_window->findChild<QLabel *>(QStringLiteral("fullScreenNotice")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<QLabel *>(QStringLiteral("fullScreenNotice")), 10000);
    QVERIFY(m_window->isFullScreen());
}

void TestEngineHostilePages::loginStaysOutOfEveryStore()
{
    const QString password = QStringLiteral("giant-secret-4711");
    LocalServer server;
    server.page("/members", "Members");
    const QString typed = QStringLiteral("http://andre:%1@127.0.0.1:%2/members").arg(password).arg(server.port());
    // Typed into the address bar and sent, then kept as a favorite.
    controls::addressBar(*m_window)->setEditText(typed);
    controls::surfButton(*m_window)->click();
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("Members"), kWaitMs);
    QVERIFY(server.sawRequest("/members"));
    m_window->favorites().open(1);
    QCOMPARE(dialogs().messages.size(), 1);
    QVERIFY(m_program->store->flush());
    QVERIFY(m_program->history->flush());

    const QString kept = QStringLiteral("http://andre@127.0.0.1:%1/members").arg(server.port());
    QCOMPARE(m_program->store->read("MRURL", "0", QString()), kept);
    QCOMPARE(m_program->store->read("Home", favoriteslots::kSlots[0].key, QString()), kept);
    QVERIFY(!contentOf(m_program->storeFile()).contains(password.toUtf8()));
    // The history file with its journal, in whatever form it keeps its words: neither
    // the password nor the user name.
    // The visit is recorded once the page has loaded, a moment after its title showed.
    const auto historyNow = [this] {
        m_program->history->flush();
        return historyFiles(m_program->dir.path());
    };
    QByteArray history;
    QTRY_VERIFY_WITH_TIMEOUT((history = historyNow()).contains("members"), kWaitMs);
    QVERIFY(!history.contains(password.toUtf8()));
    QVERIFY(!history.contains("andre"));
}

void TestEngineHostilePages::typedScriptRunsPastedDoesNot()
{
    LocalServer server;
    server.page("/ring", "Ring");
    QVERIFY(load(server.url(QStringLiteral("/ring"))));
    QLineEdit *field = controls::addressBar(*m_window)->lineEdit();

    // Pasted, it is no script any more, and nothing runs in the page on screen.
    field->clear();
    field->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("javascript:void(document.title='pasted')"));
    QTest::keySequence(field, QKeySequence::Paste);
    controls::surfButton(*m_window)->click();
    QTest::qWait(1000);
    QVERIFY(view()->title() != QLatin1String("pasted"));


    // Typed, it runs in the page on screen, as the user meant.
    QVERIFY(load(server.url(QStringLiteral("/ring"))));
    field->clear();
    QTest::keyClicks(field, QStringLiteral("javascript:void(document.title='typed')"));
    controls::surfButton(*m_window)->click();
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("typed"), kWaitMs);
}

TURNBUCKLE_TEST_MAIN(TestEngineHostilePages)
#include "tst_engine_hostilepages.moc"
