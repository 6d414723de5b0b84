// The user's own pages on the real engine: a download's row follows it to its end,
// the history page's recently closed windows and the session page's offered ones
// come back with a click, and no web page can frame, open, link to or read any of
// these pages, or clear, remove, import or open anything through them.
#include "app/program.h"
#include "browser/engine/browsercontrol.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "history/historystore.h"
#include "sessions/sessionkeeper.h"
#include "support/bookmarkrows.h"
#include "support/historyrows.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/stalleddownload.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QWebEngineView>

// Stands in for the desktop's file manager.
class FolderOpener : public QObject
{
    Q_OBJECT
public:
    // Kept as a list so that a test can compare the whole of it: a second opening, or one of the
    // file instead of its folder, would show.
    QList<QUrl> opened;
public slots:
    // Has to stay a slot with this name and a single QUrl: QDesktopServices finds it at run time
    // by the string "open".
    void open(const QUrl &url) { opened << url; }
};

// Each test gets a new program from init(), while the server and the target folder last for the
// whole run. Results are mostly checked from two sides: what the page shows, read by script, and
// what the program's own stores hold.
class TestEngineUsersPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void downloadRowShowsItsEnd();
    void runningDownloadCancelledFromThePage();
    void closedWindowComesBackFromTheHistoryPage();
    void offeredWindowsOpenFromTheSessionPage();
    void webPageGetsNothing_data();
    void webPageGetsNothing();

private:
    QWebEngineView *view() const { return m_program->engine()->view(); }
    QVariant js(const QString &script) const { return pageinput::js(view(), script); }
    // Gives one "name: state" per row, joined with '|', as in "replay.mp4: Cancelled", and an
    // empty string when there are no rows. One string lets a waiting macro compare the whole list
    // at once.
    QString downloadRows() const
    {
        return js(QStringLiteral("[...document.querySelectorAll('.download')].map(d => "
                                 "d.querySelector('.name').textContent + ': ' + "
                                 "d.querySelector('.state').textContent).join('|')"))
            .toString();
    }

    // The selector lands between single quotes in the script, so it must hold none itself.
    // textContent also reads hidden elements, so visibility has to be checked apart from this.
    QString texts(const QString &selector) const
    {
        return js(QStringLiteral("[...document.querySelectorAll('%1')].map(e => e.textContent).join('|')")
                      .arg(selector))
            .toString();
    }
    // A window on the pages at `paths` of the server, the last one current.
    sessions::SavedWindow windowOn(const QStringList &paths) const;
    // Windows as the program's session keeps them: `open` stays open, `closed` are
    // closed one after another.
    void openAndClose(const sessions::SavedWindow &open, const QList<sessions::SavedWindow> &closed);

    std::unique_ptr<TestProgram> m_program;
    // Belongs to m_program and is valid only between init() and cleanup(); init() sets it again
    // for each test.
    frmBrowser *m_window = nullptr;
    QTemporaryDir m_target;
    LocalServer m_server;
};

void TestEngineUsersPages::init()
{
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    m_window = &m_program->window();
    QVERIFY(m_program->startAndWaitForHome());
    LocalServer::Reply card;
    // The generic type and the attachment header make the engine download the answer instead of
    // showing it, under the name card.txt.
    card.contentType = "application/octet-stream";
    card.body = QByteArray(100 * 1024, 'x');
    card.headers << qMakePair(QByteArray("Content-Disposition"), QByteArray("attachment; filename=\"card.txt\""));
    m_server.route("/card", card);
}

void TestEngineUsersPages::cleanup()
{
    m_program.reset();
}

void TestEngineUsersPages::downloadRowShowsItsEnd()
{
    // The answer must be queued before the navigation, since the download asks where to save on
    // its own once it starts.
    m_program->dialogs.saveAnswers << m_target.filePath(QStringLiteral("card.txt"));
    m_program->engine()->navigate(m_server.url(QStringLiteral("/card")));
    // Waits on the store, so the downloads page is first opened on a finished row. value(0) gives
    // a default record while the list is still empty, which makes polling early harmless.
    QTRY_COMPARE_WITH_TIMEOUT(historyrows::downloads(*m_program->history).value(0).state,
                              history::DownloadState::Finished, 30000);

    QTest::keyClick(m_window, Qt::Key_J, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->windowTitle(), QStringLiteral("Turnbuckle - Downloads"), 30000);
    // Only the start is compared, because the text after "Finished, " is not fixed by this test.
    // The wait is needed as the rows may come after the title.
    QTRY_VERIFY_WITH_TIMEOUT(downloadRows().startsWith(QLatin1String("card.txt: Finished, ")), 10000);
    QCOMPARE(js(QStringLiteral("document.querySelector('.download .folder').textContent")).toString(),
             m_target.path());

    // Show in folder opens the folder, never the file.
    FolderOpener opener;
    // The handler counts for the whole process and takes over file: addresses, so no real file
    // manager starts. It is removed again below, before `opener` goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    pageinput::click(view(), QStringLiteral(".download .show"));
    QTRY_COMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(m_target.path())});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    pageinput::click(view(), QStringLiteral(".download .forget"));
    QTRY_COMPARE(js(QStringLiteral("document.getElementById('status').textContent")).toString(),
                 QStringLiteral("No downloads."));
    // The page's message alone would not show that the record is gone, so the store is asked too.
    QTRY_VERIFY(historyrows::downloads(*m_program->history).isEmpty());
}

void TestEngineUsersPages::runningDownloadCancelledFromThePage()
{
    StalledDownload stalling;
    QVERIFY(!stalling.url().isEmpty());
    m_program->dialogs.saveAnswers << m_target.filePath(QStringLiteral("replay.mp4"));
    m_program->engine()->navigate(stalling.url());
    // The download must have its row before the next load takes the engine to another page; from
    // there on it runs without the page that started it.
    QTRY_VERIFY_WITH_TIMEOUT(!historyrows::downloads(*m_program->history).isEmpty(), 30000);

    // The page follows the download live: its bar and count, without a reload.
    QVERIFY(m_program->load(QStringLiteral("fernwick://downloads/")));
    QTRY_VERIFY_WITH_TIMEOUT(downloadRows().contains(QLatin1String("replay.mp4: ")), 10000);
    // toInt() rounds to a whole number, so a value below one half would still count as no
    // progress.
    QTRY_VERIFY_WITH_TIMEOUT(js(QStringLiteral("document.querySelector('.download progress').value")).toInt() > 0,
                             10000);
    QVERIFY(downloadRows().contains(QLatin1String(" of ")));
    // A mark on the window object is lost with its document. Finding it after the cancel shows
    // that the row changed in place and the page was not loaded again.
    js(QStringLiteral("window.sameDocument = true"));

    pageinput::click(view(), QStringLiteral(".download .cancel"));
    // An exact match: the amounts shown while it ran are gone from the state, and there is no
    // other row.
    QTRY_COMPARE_WITH_TIMEOUT(downloadRows(), QStringLiteral("replay.mp4: Cancelled"), 10000);
    QVERIFY(js(QStringLiteral("window.sameDocument === true")).toBool());
    QCOMPARE(historyrows::downloads(*m_program->history).value(0).state, history::DownloadState::Cancelled);
}

// Builds only the record and loads nothing. "/raw" becomes an address on the server with the title
// "Page raw", as mid(1) drops the slash. Two paths give currentPage 1; an empty list would give
// -1.
sessions::SavedWindow TestEngineUsersPages::windowOn(const QStringList &paths) const
{
    sessions::SavedWindow window;
    for (const QString &path : paths)
        window.pages.append({m_server.url(path), QStringLiteral("Page ") + path.mid(1), QByteArray(), 1.0});
    window.currentPage = int(paths.size()) - 1;
    return window;
}

// The keeper is started before any window is added. It gets a function that returns each window's
// state, and the lambdas hold copies so that they do not depend on the arguments. windowClosed()
// takes what addWindow() returned, so the windows close in list order and the last of `closed` is
// the most recent.
void TestEngineUsersPages::openAndClose(const sessions::SavedWindow &open, const QList<sessions::SavedWindow> &closed)
{
    sessions::SessionKeeper &keeper = *m_program->sessionKeeper;
    keeper.start(false);
    keeper.addWindow([open] { return open; });
    for (const sessions::SavedWindow &window : closed)
        keeper.windowClosed(keeper.addWindow([window] { return window; }));
}

void TestEngineUsersPages::closedWindowComesBackFromTheHistoryPage()
{
    openAndClose(windowOn({"/stays"}), {windowOn({"/raw", "/smackdown"}), windowOn({"/nxt"})});
    QSignalSpy reopened(m_program->sessionKeeper.get(), &sessions::SessionKeeper::openRequested);
    QVERIFY(m_program->load(QStringLiteral("fernwick://history/")));
    // The window closed last comes first, and each goes by its current page: the one on /raw and
    // /smackdown is listed as "Page smackdown".
    QTRY_COMPARE_WITH_TIMEOUT(texts("#closed-windows .title"), QStringLiteral("Page nxt|Page smackdown"), 10000);
    QVERIFY(!js(QStringLiteral("document.getElementById('closed').hidden")).toBool());
    // section('|', 1) drops the first row, /nxt, and leaves the second. That window has two pages,
    // so its current address is followed by " and 1 more".
    QCOMPARE(texts("#closed-windows .address").section('|', 1),
             m_server.url("/smackdown") + QStringLiteral(" and 1 more"));

    pageinput::click(view(), QStringLiteral("#closed-windows .reopen"));
    QTRY_COMPARE_WITH_TIMEOUT(reopened.size(), 1, 10000);
    // The signal carries a list even for one window; the /nxt window, first on the page, is the
    // one expected.
    const QList<sessions::SavedWindow> windows = reopened.first().first().value<QList<sessions::SavedWindow>>();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.first().pages.first().address, m_server.url("/nxt"));
    QTRY_COMPARE_WITH_TIMEOUT(texts("#closed-windows .title"), QStringLiteral("Page smackdown"), 10000);
}

void TestEngineUsersPages::offeredWindowsOpenFromTheSessionPage()
{
    // Two runs that ended at once, the second on what the first left.
    const QString path = m_program->dir.filePath(QStringLiteral("session"));
    const QList<sessions::SavedWindow> last{windowOn({"/raw", "/smackdown"}), windowOn({"/nxt"}),
                                            windowOn({"/dynamite"})};
    // The first run adds the windows of `last`, the second those its own plan returns from the
    // first. Each keeper is flushed and then destroyed at the end of its turn, with its windows
    // still open, so the next one reads a session that was cut short.
    for (int run = 0; run < 2; ++run) {
        sessions::SessionKeeper crashing(path);
        const sessions::StartPlan plan = crashing.start(false);
        for (const sessions::SavedWindow &window : run == 0 ? last : plan.windows)
            crashing.addWindow([window] { return window; });
        QVERIFY(crashing.flush());
    }
    // After two such runs the windows are offered on the session page, which is what the rest of
    // the test works on.
    QCOMPARE(m_program->sessionKeeper->start(false).kind, sessions::StartKind::Offer);
    QSignalSpy opened(m_program->sessionKeeper.get(), &sessions::SessionKeeper::openRequested);

    QVERIFY(m_program->load(QStringLiteral("fernwick://session/")));
    QTRY_COMPARE_WITH_TIMEOUT(texts(".window h2"), QStringLiteral("Window 1 of 3|Window 2 of 3|Window 3 of 3"), 10000);
    QCOMPARE(texts(".window .current .title"), QStringLiteral("Page smackdown|Page nxt|Page dynamite"));
    // The first address is /raw, though /smackdown is current there: pages keep their order within
    // a window.
    QCOMPARE(texts(".window .page .address").section('|', 0, 0), m_server.url("/raw"));

    // One window on its own, then the others together.
    pageinput::click(view(), QStringLiteral(".window:nth-child(2) button"));
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
    // The second block on the page answers to last[1], the window on /nxt.
    QCOMPARE(opened.first().first().value<QList<sessions::SavedWindow>>(), QList<sessions::SavedWindow>{last[1]});
    // The remaining windows are numbered anew. Waiting for this before the next click makes sure
    // the button acts on two windows, not three.
    QTRY_COMPARE_WITH_TIMEOUT(texts(".window h2"), QStringLiteral("Window 1 of 2|Window 2 of 2"), 10000);
    pageinput::click(view(), QStringLiteral("#all"));
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 2, 10000);
    // The window already opened is not sent again, and the other two keep their order.
    QCOMPARE(opened.last().first().value<QList<sessions::SavedWindow>>(), (QList<sessions::SavedWindow>{last[0], last[2]}));
    QTRY_COMPARE_WITH_TIMEOUT(js(QStringLiteral("document.getElementById('status').textContent")).toString(),
                              QStringLiteral("No windows are waiting here."), 10000);
    QVERIFY(js(QStringLiteral("document.getElementById('all').hidden")).toBool());
}

void TestEngineUsersPages::webPageGetsNothing_data()
{
    // `click` is empty when loading the page is the whole attempt, a selector for a plain click,
    // or a selector after "ctrl " for a click with Ctrl held.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("click");

    // Whatever reaches the page is reported in its title, which must never say "leaked".
    const QByteArray listen =
        "<script>window.fernwick = {answer: (n, v) => { document.title = 'leaked ' + JSON.stringify(v); }};"
        "addEventListener('message', e => { document.title = 'leaked ' + e.data; });</script>";
    for (const char *page : {"history", "downloads", "session", "bookmarks"}) {
        const QByteArray address = QByteArray("fernwick://") + page + "/";
        QTest::addRow("%s in a frame", page)
            << listen + "<iframe id='f' src='" + address + "'></iframe>" << QString();
        QTest::addRow("%s linked", page) << "<a id='go' href='" + address + "'>go</a>" << QStringLiteral("#go");
        QTest::addRow("%s opened from a click", page)
            << "<button id='go' onclick=\"window.open('" + address + "')\">go</button>" << QStringLiteral("#go");
        QTest::addRow("%s opened by Ctrl+click", page)
            << "<a id='go' href='" + address + "'>go</a>" << QStringLiteral("ctrl #go");
    }
    // ID and MARK are placeholders: the real ids exist only once the test has added its download
    // and bookmark, and are put in there.
    const QByteArray probes[] = {"fernwick://history/visits.js?n=1",   "fernwick://history/clear.js?n=2",
                                 "fernwick://downloads/list.js?n=3",  "fernwick://downloads/forget.js?n=4&id=ID",
                                 "fernwick://history/closed.js?n=5",  "fernwick://history/reopen.js?n=6&id=1",
                                 "fernwick://session/windows.js?n=7", "fernwick://session/open.js?n=8",
                                 "fernwick://bookmarks/tree.js?n=9",  "fernwick://bookmarks/remove.js?n=10&id=MARK",
                                 "fernwick://bookmarks/import.js?n=11&source=0", "fernwick://bookmarks/sources.js?n=12"};
    QByteArray scripts = listen;
    QByteArray fetches = listen + "<script>";
    // A sandboxed frame without allow-same-origin cannot reach its parent's title, so it posts
    // what it gets and the parent's listener reports it. The srcdoc value stands in double quotes,
    // so everything inside uses single ones; the closing quote is added with the row below.
    QByteArray sandboxed = listen + "<iframe sandbox='allow-scripts' srcdoc=\"<script>window.fernwick = {answer: "
                                    "(n, v) => parent.postMessage(JSON.stringify(v), '*')};</script>";
    for (const QByteArray &probe : probes) {
        scripts += "<script src='" + probe + "'></script>";
        // A refused fetch rejects its promise and leaves the title as it was; only text that
        // arrives is reported.
        fetches += "fetch('" + probe + "').then(r => r.text()).then(t => { document.title = 'leaked ' + t; });";
        sandboxed += "<script src='" + probe + "'></script>";
    }
    QTest::newRow("rows and actions as scripts") << scripts << QString();
    QTest::newRow("rows and actions fetched") << fetches + "</script>" << QString();
    QTest::newRow("rows and actions from a sandboxed frame") << sandboxed + "\"></iframe>" << QString();
}

// Puts one visit, download, closed window and bookmark in place first, so that each kind of
// request has something to show or remove, then checks that all of them are still there and
// nothing was added.
void TestEngineUsersPages::webPageGetsNothing()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, click);
    m_server.page("/visited", "Kept Page");
    QVERIFY(m_program->load(m_server.url(QStringLiteral("/visited"))));
    history::DownloadRecord download;
    download.url = m_server.url(QStringLiteral("/kept.bin"));
    download.fileName = QStringLiteral("kept.bin");
    download.reason = QLatin1String("");
    download.folder = m_target.path();
    download.state = history::DownloadState::Finished;
    const QString id = m_program->history->addDownload(download);
    openAndClose(windowOn({"/visited"}), {windowOn({"/closed"})});
    // Set up after openAndClose(), so that only requests made from the hostile page on are
    // counted.
    QSignalSpy opened(m_program->sessionKeeper.get(), &sessions::SessionKeeper::openRequested);
    const QString mark = m_program->bookmarks->addBookmark(m_server.url(QStringLiteral("/visited")), "Kept Mark");
    // replace() matches case, so the "id" attributes and parameters stay as they are. It also
    // changes every match, so a new body must not contain ID or MARK for another purpose.
    m_server.page("/hostile", "Hostile", body.replace("ID", id.toUtf8()).replace("MARK", mark.toUtf8()));
    QVERIFY(m_program->load(m_server.url(QStringLiteral("/hostile"))));

    // mid(5) cuts off "ctrl ", so "ctrl #go" clicks "#go".
    if (click.startsWith(QLatin1String("ctrl ")))
        pageinput::click(view(), click.mid(5), Qt::LeftButton, Qt::ControlModifier);
    else if (!click.isEmpty())
        pageinput::click(view(), click);
    // Time for any of it to arrive.
    QTest::qWait(2000);

    QVERIFY2(!view()->title().startsWith(QLatin1String("leaked")), qPrintable(view()->title()));
    // Every window is looked at, as window.open or a Ctrl+click may lead outside the one that was
    // clicked.
    for (const frmBrowser *window : m_program->program->windows()) {
        const QString title = controls::page(*window)->title();
        QVERIFY2(title != QLatin1String("History") && title != QLatin1String("Downloads")
                     && title != QLatin1String("Last Session") && title != QLatin1String("Bookmarks"),
                 qPrintable(title));
    }
    // A frame never left its empty start: the page's own, so its parent can see into it.
    if (body.contains("id='f'"))
        QCOMPARE(js(QStringLiteral("frames[0].location.href")).toString(), QStringLiteral("about:blank"));
    // The newest visit comes first. Exactly two, /visited and /hostile, means that the history was
    // not cleared and that none of the user's own pages was recorded as a visit.
    QCOMPARE(historyrows::titles(historyrows::visits(*m_program->history)).value(0), QStringLiteral("Hostile"));
    QCOMPARE(historyrows::visits(*m_program->history).size(), 2);
    QCOMPARE(historyrows::downloads(*m_program->history).size(), 1);
    QCOMPARE(opened.size(), 0);
    QCOMPARE(m_program->sessionKeeper->closedWindows().size(), 1);
    // Comparing the full list catches an import as well as a removal.
    QCOMPARE(bookmarkrows::titles(bookmarkrows::tree(*m_program->bookmarks)), QStringList({"Kept Mark"}));
}

// The moc file has to be included here because both classes with Q_OBJECT are declared in this
// source and not in a header.
TURNBUCKLE_TEST_MAIN(TestEngineUsersPages)
#include "tst_engine_userspages.moc"
