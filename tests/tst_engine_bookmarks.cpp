// The bookmarks on the real engine: a local page bookmarked with Ctrl+D, listed on the
// bookmarks page and found from the address bar; the page's folders and bookmarks
// listed with their titles as text, the search, rename, move, delete and its undo,
// opening in a new window, and import and export through the dialogs, with the
// question about bookmarklets. That no web page can open, frame or read it is tested
// with the history's pages (tst_engine_userspages).
#include "app/program.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/importfile.h"
#include "browser/addressbar/addressbar.h"
#include "browser/addressbar/addresscompletion.h"
#include "browser/bookmarking/bookmarkpanel.h"
#include "browser/bookmarking/pagebookmark.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "support/bookmarkfixtures.h"
#include "support/bookmarkrows.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/testmain.h"
#include "support/testprogram.h"
#include "support/windowcontrols.h"

#include <QDir>
#include <QMenu>
#include <QTreeWidget>
#include <QWebEngineView>

using bookmarkrows::outline;

// Drives the bookmarks page in a running browser and checks each action twice over: in the page's
// DOM, read through scripts, and in the bookmark store behind it. A test usually fills the store,
// calls openPage(), clicks with pageinput, and then compares rows() or status() with the outline
// of the store's tree. Page and store don't change in the same moment, so most checks after a
// click retry until they hold. Qt Test runs init() and cleanup() around each test, so each one
// starts with a new program, while the local server and the temporary folder are shared by all of
// them.
class TestEngineBookmarks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlDBookmarksALocalPage();
    void pageShowsTheTreeAsText();
    void renameMoveDeleteAndUndo();
    void openInANewWindow();
    void importAndExportThroughTheDialogs();
    void importFromABrowserFoundByName();

private:
    QWebEngineView *view() const { return m_program->engine()->view(); }
    QVariant js(const QString &script) const { return pageinput::js(view(), script); }
    // The reference belongs to the current program, so it must not be kept past cleanup().
    bookmarks::BookmarkStore &store() const { return *m_program->bookmarks; }
    // Opens the page as the user does, typed, and waits for its list.
    bool openPage();
    // The page's rows as "title" lines, indented two spaces a folder.
    QStringList rows() const;
    QString status() const { return js(QStringLiteral("document.getElementById('status').textContent")).toString(); }
    void search(const QString &text) const
    {
        // Setting the value from a script fires no event, so the input event is sent by hand to
        // make the page filter. The text goes between single quotes unescaped, so it must hold no
        // quote, backslash or line break.
        js(QStringLiteral("{ const f = document.getElementById('filter'); f.value = %1;"
                          " f.dispatchEvent(new Event('input')); }")
               .arg(QStringLiteral("'") + text + QStringLiteral("'")));
    }

    std::unique_ptr<TestProgram> m_program;
    LocalServer m_server;
    QTemporaryDir m_files;
};

void TestEngineBookmarks::init()
{
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    QVERIFY(m_program->startAndWaitForHome());
}

void TestEngineBookmarks::cleanup()
{
    // Destroyed here rather than by the assignment in init(), which would build the next program
    // while the old one was still alive.
    m_program.reset();
}

bool TestEngineBookmarks::openPage()
{
    // Flushed first, so that what a test has just added is not still pending in the store when the
    // page is asked for.
    store().flush();
    // A failed load returns false at once, without the wait. What is awaited is the document being
    // complete, for at most ten seconds; tests that go on to compare rows() still do so with a
    // retry.
    return m_program->load(QStringLiteral("fernwick://bookmarks/"))
           && QTest::qWaitFor([this] { return js(QStringLiteral("document.readyState === 'complete'")).toBool(); },
                              10000);
}

QStringList TestEngineBookmarks::rows() const
{
    // Depth is the number of "contents" elements between a row and #tree, so a bookmark in Weekly,
    // itself in Shows, passes two and gets four spaces. The first .title inside a folder's li is
    // the folder's own, ahead of those of its children. With no rows the result is an empty list.
    return js(QStringLiteral("[...document.querySelectorAll('#tree li')].map(li => {"
                             " let depth = 0; for (let p = li.parentElement; p.id !== 'tree'; p = p.parentElement)"
                             "   if (p.classList.contains('contents')) ++depth;"
                             " return '  '.repeat(depth) + li.querySelector('.title').textContent; })"))
        .toStringList();
}

void TestEngineBookmarks::ctrlDBookmarksALocalPage()
{
    m_server.page("/classics", "Cage Match Classics", "<p>Hell in a Cell, 1998</p>");
    const QString address = m_server.url("/classics");
    QVERIFY(m_program->load(address));
    frmBrowser &window = m_program->window();
    PageBookmark &bookmarking = *window.pageBookmark();
    // The page's own menu offers it too.
    std::unique_ptr<QMenu> menu(m_program->engine()->pageMenu());
    // Found by object name, so the check does not depend on the wording of the entry.
    QAction *entry = menu->findChild<QAction *>(QStringLiteral("bookmarkThisPage"));
    QVERIFY(entry);
    QVERIFY(entry->isEnabled());

    // The focus is put in the page, where it would be for someone reading it; the key itself is
    // sent to the window.
    view()->setFocus();
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(bookmarking.panel().isVisible());
    QVERIFY(bookmarking.mark()->isVisible());
    QCOMPARE(controls::named<QLineEdit>(bookmarking.panel(), "bookmarkTitle")->text(),
             QStringLiteral("Cage Match Classics"));
    controls::named<QPushButton>(bookmarking.panel(), "bookmarkDone")->click();
    // Compared without a retry: the click on the button must have stored the bookmark by the time
    // it returns.
    QCOMPARE(outline(bookmarkrows::tree(store())), QStringList{"Cage Match Classics <" + address + ">"});

    // Listed on the bookmarks page, and the mark goes with the page.
    QVERIFY(openPage());
    QTRY_COMPARE(rows(), QStringList{"Cage Match Classics"});
    QTRY_VERIFY(!bookmarking.mark()->isVisible());

    // Found from the address bar by a word of its title, and opened from there.
    QComboBox *field = controls::addressBar(window);
    field->setFocus();
    // Emptied first, so that "cage" is all the field holds and not an addition to the address
    // shown there.
    field->setEditText(QString());
    QTest::keyClicks(field, QStringLiteral("cage"));
    QTreeWidget *list = window.addressBar().completion()->list();
    QTRY_VERIFY(list->isVisible());
    // Column 1 of a suggestion holds its address. The bookmark must come first, since a single
    // Down followed by Return opens the top row.
    QCOMPARE(list->topLevelItem(0)->text(1), address);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(view()->title(), QStringLiteral("Cage Match Classics"), 30000);
    QTRY_VERIFY(bookmarking.mark()->isVisible());
}

void TestEngineBookmarks::pageShowsTheTreeAsText()
{
    const QString shows = store().addFolder("Shows");
    // If this title were inserted as markup, the broken image would run its handler and rename the
    // document to "ran". The checks below look for both traces: an img element in the tree and a
    // changed title.
    store().addBookmark("https://raw.test/", "<img src=x onerror=\"document.title='ran'\">Raw", shows);
    store().addBookmark("https://ringside.test/", "Ringside News");
    store().addBookmark("javascript:alert(1)", "Bookmarklet");
    QVERIFY(openPage());
    QTRY_COMPARE(rows(), QStringList({"Shows", "  <img src=x onerror=\"document.title='ran'\">Raw", "Ringside News",
                                      "Bookmarklet"}));
    QCOMPARE(js(QStringLiteral("document.querySelectorAll('#tree img').length")).toInt(), 0);
    QCOMPARE(view()->title(), QStringLiteral("Bookmarks"));
    // A bookmarklet is listed, but never opened from here.
    QCOMPARE(js(QStringLiteral("[...document.querySelectorAll('#tree a')].map(a => a.getAttribute('href'))")).toStringList(),
             QStringList({"https://raw.test/", "https://ringside.test/", QString()}));

    // The search finds word starts, and says in which folder.
    search("raw");
    // Matches are listed flat: Raw loses the indent it had under Shows, which is why its address
    // line has to name the folder.
    QTRY_COMPARE(rows(), QStringList({"<img src=x onerror=\"document.title='ran'\">Raw"}));
    QVERIFY(js(QStringLiteral("document.querySelector('#tree .address').textContent")).toString().endsWith("in Shows"));
    search("nothing");
    QTRY_COMPARE(js(QStringLiteral("document.getElementById('note').textContent")).toString(),
                 QStringLiteral("No bookmark matches."));

    // A bookmark made elsewhere (another window, the address bar) shows up by itself.
    search("");
    QTRY_COMPARE(rows().size(), 4);
    // Added straight to the store with the page already open and no reload. Without a folder it
    // goes to the end of the top level, hence the last row.
    store().addBookmark("https://later.test/", "Added later");
    QTRY_COMPARE_WITH_TIMEOUT(rows().last(), QStringLiteral("Added later"), 10000);
}

void TestEngineBookmarks::renameMoveDeleteAndUndo()
{
    const QString shows = store().addFolder("Shows");
    const QString weekly = store().addFolder("Weekly", shows);
    store().addBookmark("https://raw.test/", "Raw", weekly);
    const QString ringside = store().addBookmark("https://ringside.test/", "Ringside");
    QVERIFY(openPage());
    QTRY_COMPARE(rows(), QStringList({"Shows", "  Weekly", "    Raw", "Ringside"}));

    // Rename: the title becomes a field, Enter keeps what was typed.
    pageinput::click(view(), QStringLiteral("li[data-id=\"%1\"] > .line .rename").arg(weekly));
    // The field must have the focus before the next script runs, as that script types into
    // whatever element is active.
    QTRY_VERIFY(js(QStringLiteral("document.activeElement.className === 'renaming'")).toBool());
    js(QStringLiteral("{ const i = document.activeElement; i.value = 'Weekly TV';"
                      " i.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter'})); }"));
    QTRY_COMPARE(rows(), QStringList({"Shows", "  Weekly TV", "    Raw", "Ringside"}));
    QTRY_COMPARE(outline(bookmarkrows::tree(store())).at(1), QStringLiteral("  Weekly TV/"));

    // Move: a folder is offered every folder but itself and those inside it.
    pageinput::click(view(), QStringLiteral("li[data-id=\"%1\"] > .line .move").arg(shows));
    QTRY_VERIFY(js(QStringLiteral("document.querySelector('select.moving') !== null")).toBool());
    // Shows is itself excluded and Weekly lies inside it, so no folder is left to offer: only the
    // prompt and the top level remain.
    QCOMPARE(js(QStringLiteral("[...document.querySelectorAll('select.moving option')].map(o => o.textContent)"))
                 .toStringList(),
             QStringList({"Move to…", "Top of the bookmarks"}));
    // Leaves the first list before the second is opened, because the steps below find a list by
    // its class alone and would take whichever came first.
    js(QStringLiteral("document.querySelector('select.moving').blur()"));
    pageinput::click(view(), QStringLiteral("li[data-id=\"%1\"] > .line .move").arg(ringside));
    QTRY_VERIFY(js(QStringLiteral("document.querySelector('select.moving') !== null")).toBool());
    // The options' values are folder ids, so the id from addFolder selects Weekly. As with the
    // search field, the change event has to be sent by hand.
    js(QStringLiteral("{ const s = document.querySelector('select.moving'); s.value = '%1';"
                      " s.dispatchEvent(new Event('change')); }").arg(weekly));
    QTRY_COMPARE(rows(), QStringList({"Shows", "  Weekly TV", "    Raw", "    Ringside"}));

    // Delete a folder with all in it, then undo.
    pageinput::click(view(), QStringLiteral("li[data-id=\"%1\"] > .line .delete").arg(shows));
    QTRY_COMPARE(rows(), QStringList());
    QCOMPARE(js(QStringLiteral("document.getElementById('undotext').textContent")).toString(),
             QStringLiteral("Deleted \"Shows\" and everything in it."));
    QTRY_COMPARE(bookmarkrows::tree(store()).size(), 0);
    pageinput::click(view(), QStringLiteral("#undobutton"));
    // Undo has to restore the whole subtree, with its nesting, its order, the new name and the
    // bookmark moved in, not just the folder that was clicked.
    QTRY_COMPARE(rows(), QStringList({"Shows", "  Weekly TV", "    Raw", "    Ringside"}));
    QVERIFY(js(QStringLiteral("document.getElementById('undo').hidden")).toBool());
}

void TestEngineBookmarks::openInANewWindow()
{
    m_server.page("/card", "Tonight's Card");
    store().addBookmark(m_server.url("/card"), "Card");
    QVERIFY(openPage());
    QTRY_COMPARE(rows(), QStringList({"Card"}));
    pageinput::click(view(), QStringLiteral(".bookmark .newwindow"));
    frmBrowser *opened = m_program->waitForWindows(2);
    // Checked before the window is dereferenced below, as the wait can end without a second one.
    QVERIFY(opened);
    QTRY_COMPARE_WITH_TIMEOUT(TestProgram::engineOf(*opened)->view()->title(), QStringLiteral("Tonight's Card"), 30000);
    // The bookmarks page stays where it is.
    QCOMPARE(view()->title(), QStringLiteral("Bookmarks"));
}

void TestEngineBookmarks::importAndExportThroughTheDialogs()
{
    QByteArray file = bookmarkfixtures::html(bookmarkfixtures::sample());
    // Inserted before the last closing list tag, so the bookmarklet sits in the outermost list,
    // beside the sample's own entries.
    file.insert(file.lastIndexOf("</DL>"), "    <DT><A HREF=\"javascript:alert(document.cookie)\">Peek</A>\n");
    // The .txt name gives no hint of the format, yet the status must still call it a bookmarks
    // HTML file.
    const QString path = m_files.filePath("from a friend.txt");
    QVERIFY(bookmarkfixtures::writeFile(path, file));
    QVERIFY(openPage());

    // The bookmarklet is asked about and, refused, left out.
    m_program->dialogs.openAnswers << path;
    m_program->dialogs.questionAnswers << false;
    pageinput::click(view(), QStringLiteral("#import"));
    // Once the browsers found are listed, the buttons stay where they are.
    QTRY_VERIFY(!js(QStringLiteral("document.getElementById('sourcesnote').textContent")).toString().isEmpty());
    pageinput::click(view(), QStringLiteral("#importfile"));
    QTRY_VERIFY_WITH_TIMEOUT(status().startsWith("Took 6 bookmarks and 4 folders from "), 10000);
    QVERIFY2(status().endsWith(" (a bookmarks HTML file). Left out: 1 bookmarklet (javascript: address)."),
             qPrintable(status()));
    QCOMPARE(m_program->dialogs.questions.size(), 1);
    QVERIFY(m_program->dialogs.questions.at(0).text.contains("1 bookmarklet(s)"));
    // Six bookmarks and four folders make ten rows; the refused bookmarklet adds none.
    QTRY_COMPARE(rows().size(), 10);

    // Again, kept this time: only the bookmarklet is new.
    m_program->dialogs.openAnswers << path;
    m_program->dialogs.questionAnswers << true;
    pageinput::click(view(), QStringLiteral("#importfile"));
    QTRY_VERIFY_WITH_TIMEOUT(status().startsWith("Took 1 bookmark and 0 folders from "), 10000);
    // The six bookmarks from the first import are recognised and skipped, and no folder is created
    // twice, so the list grows from ten rows to eleven.
    QVERIFY(status().contains("Left out: 6 bookmarks already there."));
    QTRY_COMPARE(rows().size(), 11);

    // Cancelled: nothing said, nothing taken.
    m_program->dialogs.openAnswers << QString();
    pageinput::click(view(), QStringLiteral("#importfile"));
    QTRY_COMPARE(m_program->dialogs.opensOffered.size(), 3);
    QCOMPARE(m_program->dialogs.opensOffered.at(2), QStringLiteral("Import Bookmarks"));

    const QString exported = m_files.filePath("exported.html");
    m_program->dialogs.saveAnswers << exported;
    pageinput::click(view(), QStringLiteral("#export"));
    // Seven is the six from the sample plus the bookmarklet kept the second time.
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Exported 7 bookmark(s) to %1.").arg(exported), 10000);
    const bookmarks::ImportFile back = bookmarks::readImportFile(exported);
    QCOMPARE(back.error, QString());
    // Reading the export back must give the same outline as the store, so titles, addresses,
    // nesting and order all have to survive the round trip.
    QCOMPARE(outline(back.tree), outline(bookmarkrows::tree(store())));
}

void TestEngineBookmarks::importFromABrowserFoundByName()
{
    // The profile is laid out under XDG_CONFIG_HOME, where Chromium keeps its own on Linux, so
    // that the page can find it without being given a path.
    const QString profile = qEnvironmentVariable("XDG_CONFIG_HOME") + "/chromium/Default";
    QVERIFY(QDir().mkpath(profile));
    QVERIFY(bookmarkfixtures::writeFile(profile + "/Bookmarks", bookmarkfixtures::chromiumJson(bookmarkfixtures::sample())));
    QVERIFY(openPage());
    pageinput::click(view(), QStringLiteral("#import"));
    // The list must hold Chromium and nothing else, so a profile of another known browser under
    // the same folder would fail this.
    QTRY_COMPARE(js(QStringLiteral("[...document.querySelectorAll('#sources button')].map(b => b.textContent)"))
                     .toStringList(),
                 QStringList({"Chromium"}));
    pageinput::click(view(), QStringLiteral("#sources button"));
    // The same sample counts five folders here, against four when read from the HTML file.
    QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Took 6 bookmarks and 5 folders from Chromium (a Chromium Bookmarks file)."),
                              10000);
    // value(0) gives an empty string while the list is still empty, so the check retries where
    // at(0) would go out of range.
    QTRY_COMPARE(rows().value(0), QStringLiteral("Bookmarks bar"));
}

TURNBUCKLE_TEST_MAIN(TestEngineBookmarks)
#include "tst_engine_bookmarks.moc"
