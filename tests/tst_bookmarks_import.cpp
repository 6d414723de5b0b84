// The importers on files shaped as the other browsers write them: each format found
// from what the file holds, whatever its name; export then import gives the same
// tree; hostile and damaged files give a clear reason and take nothing, or only
// what was sound; the other browsers' files found where they keep them.
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/htmlexport.h"
#include "bookmarks/importfile.h"
#include "bookmarks/importreport.h"
#include "bookmarks/importsources.h"
#include "history/historystore.h"
#include "support/bookmarkfixtures.h"
#include "support/bookmarkrows.h"
#include "support/sqlitefile.h"
#include "support/testmain.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using bookmarks::ImportFile;
using bookmarks::ImportedTree;
using bookmarkrows::outline;

namespace {

// The sample as each format files it: under the root folder the browser puts it in.
QStringList sampleOutline(const QString &rootFolder, bool keywords)
{
    // The folder list gets an entry for each sample node, -1 for a bookmark, so a node's parent
    // number can index it directly. This needs a folder to come before what it holds, or
    // folders.at() would run past the end.
    QStringList lines = outline([] {
        ImportedTree tree;
        QList<int> folders;
        for (const bookmarkfixtures::Node &node : bookmarkfixtures::sample()) {
            const int parent = node.parent < 0 ? ImportedTree::kTop : folders.at(node.parent);
            folders.append(node.folder ? tree.addFolder(parent, node.title, {}) : -1);
            if (!node.folder)
                tree.addBookmark(parent, node.title, node.url, {}, node.keyword);
        }
        return tree;
    }());
    for (QString &line : lines) {
        if (!keywords)
            line.remove(QRegularExpression(QStringLiteral(" \\[.*\\]$")));
        // Two spaces are one level of depth in an outline, so this moves each line one folder
        // down.
        if (!rootFolder.isEmpty())
            line.prepend(QStringLiteral("  "));
    }
    // Added after the loop, so that the root folder's own line is not indented with the others.
    if (!rootFolder.isEmpty())
        lines.prepend(rootFolder + QLatin1Char('/'));
    return lines;
}

// Joins the report's reasons into one line, so a row can state them as a single text and an empty
// text means nothing was reported.
QString leftOutText(const ImportFile &file)
{
    return bookmarks::importreport::leftOut(file.tree, {}, 0).join(QLatin1String("; "));
}

} // namespace

// Each format is written by the fixtures, read by readImportFile and compared as an outline: one
// line for each item, indented by depth, with a folder ending in a slash. The functions whose
// names end in _data supply the rows that the test of the same name then fetches. The tests share
// only the scratch folder and the counter that keeps their files apart.
class TestBookmarksImport : public QObject
{
    Q_OBJECT
private slots:
    void eachFormat_data();
    void eachFormat();
    void exportThenImportGivesTheSameTree();
    void bookmarkletsOnlyWhenKept();
    void hostileFiles_data();
    void hostileFiles();
    void otherBrowsersFoundWhereTheyKeepThem();

private:
    // One folder for the whole run, removed with everything in it when the test object goes.
    QTemporaryDir m_dir;
    int m_files = 0;
    // The counter goes up on each call, so asking twice for "bookmarks.sqlite" gives two different
    // files, such as "4-bookmarks.sqlite" and "5-bookmarks.sqlite". Call it once and keep the
    // result when the same file is needed again.
    QString freshPath(const QString &name) { return m_dir.filePath(QStringLiteral("%1-%2").arg(++m_files).arg(name)); }
};

// An empty rootFolder means the items stand at the top of the tree; otherwise they are expected
// inside one extra folder of that name. The keywords column says whether the format brings the
// keywords through; the Chromium row expects them gone.
void TestBookmarksImport::eachFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rootFolder");
    QTest::addColumn<bool>("keywords");
    // Each under a name that says another format: what the file holds decides.
    QTest::newRow("bookmarks HTML") << "html" << "Bookmarks" << "" << true;
    QTest::newRow("Chromium Bookmarks") << "json" << "places.sqlite" << "Bookmarks bar" << false;
    QTest::newRow("places.sqlite") << "places" << "bookmarks.html" << "Bookmarks Toolbar" << true;
}

// Writes the sample in the row's format, reads it back, then imports it twice into one store. The
// file's bytes are taken before the read and again after it, which shows that reading changed
// nothing.
void TestBookmarksImport::eachFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, name);
    QFETCH(QString, rootFolder);
    QFETCH(bool, keywords);
    const QString path = freshPath(name);
    const bookmarkfixtures::Tree sample = bookmarkfixtures::sample();
    if (format == "html")
        QVERIFY(bookmarkfixtures::writeFile(path, bookmarkfixtures::html(sample)));
    else if (format == "json")
        QVERIFY(bookmarkfixtures::writeFile(path, bookmarkfixtures::chromiumJson(sample)));
    else
        QVERIFY(bookmarkfixtures::writePlaces(sample, path));
    const auto bytesOf = [](const QString &name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray original = bytesOf(path);
    const ImportFile file = bookmarks::readImportFile(path);
    QCOMPARE(file.error, QString());
    QCOMPARE(bytesOf(path), original); // read from a copy: the original is never touched
    // SQLite makes a file with this ending beside a database in write-ahead mode when it opens it.
    // Finding none shows that the database was not opened in place.
    QVERIFY(!QFileInfo::exists(path + "-shm"));
    QCOMPARE(outline(file.tree), sampleOutline(rootFolder, keywords));
    QCOMPARE(leftOutText(file), QString());
    // The time each was added, to the second.
    const QList<bookmarks::ImportedNode> &nodes = file.tree.nodes();
    // With a root folder, node 0 is that folder and the sample's first item is node 1. The last
    // item is expected 9 * 60 = 540 seconds after the first.
    QCOMPARE(nodes.at(rootFolder.isEmpty() ? 0 : 1).added, QDateTime::fromSecsSinceEpoch(1700000000));
    QCOMPARE(nodes.last().added, QDateTime::fromSecsSinceEpoch(1700000000 + 9 * 60));

    // Into a store twice: the second time adds nothing.
    bookmarks::BookmarkStore store(freshPath("bookmarks.sqlite"));
    // The same counts are passed to both imports, and import has to set them afresh: if it added
    // to them, the 6 bookmarks from the first time would still be there at the check for 0.
    bookmarks::ImportCounts counts;
    QVERIFY(bookmarkrows::import(store, file.tree, &counts));
    QCOMPARE(counts.bookmarks, 6);
    // The sample has four folders, and the root folder, where the format has one, makes the fifth.
    QCOMPARE(counts.folders, rootFolder.isEmpty() ? 4 : 5);
    // The file is read again for the second import. All 6 bookmarks must be recognised as present,
    // and the folders must be matched too, or the sum below would not be 0.
    QVERIFY(bookmarkrows::import(store, bookmarks::readImportFile(path).tree, &counts));
    QCOMPARE(counts.bookmarks + counts.folders, 0);
    QCOMPARE(counts.alreadyThere, 6);
    QCOMPARE(outline(bookmarkrows::tree(store)), sampleOutline(rootFolder, keywords));
}

// Fills a store from a places.sqlite and by hand, exports it to HTML, reads that into an empty
// store and compares the two. Only then is the same file imported into the first store, where each
// item must be found again, the untitled one included.
void TestBookmarksImport::exportThenImportGivesTheSameTree()
{
    const QString source = freshPath("places.sqlite");
    QVERIFY(bookmarkfixtures::writePlaces(bookmarkfixtures::sample(), source));
    bookmarks::BookmarkStore store(freshPath("bookmarks.sqlite"));
    QVERIFY(bookmarkrows::import(store, bookmarks::readImportFile(source).tree));
    // Hand-made items too: an empty title, markup and quotes in titles and addresses.
    store.addBookmark("https://quote.test/?q=\"a\"&b=<c>", "<b>\"Quoted\"</b> & 'more'");
    store.addBookmark("https://untitled.test/", "");
    const QList<bookmarks::Bookmark> before = bookmarkrows::tree(store);

    const QString exported = freshPath("exported.html");
    // The spy has to exist before exportTo is called, so that the signal cannot be missed. The
    // outcome comes only through that signal: the ticket that exportTo returned, the number of
    // bookmarks written, and an error text that is empty on success.
    QSignalSpy done(&store, &bookmarks::BookmarkStore::exported);
    const quint64 ticket = store.exportTo(exported);
    // Runs the event loop until the next signal. It counts only signals raised after this call, so
    // the export has to report later and not from within exportTo.
    QVERIFY(done.wait());
    QCOMPARE(done.at(0).at(0).toULongLong(), ticket);
    // Six bookmarks from the sample and the two added by hand; folders are not in this count.
    QCOMPARE(done.at(0).at(1).toInt(), 8);
    QCOMPARE(done.at(0).at(2).toString(), QString());

    const ImportFile file = bookmarks::readImportFile(exported);
    QCOMPARE(file.format, QString("a bookmarks HTML file"));
    // The name is the same as the first store's, but freshPath puts a new number before it, so
    // this store starts empty.
    bookmarks::BookmarkStore fresh(freshPath("bookmarks.sqlite"));
    QVERIFY(bookmarkrows::import(fresh, file.tree));
    const QList<bookmarks::Bookmark> after = bookmarkrows::tree(fresh);
    // A failed comparison leaves the test here, so the loop below runs only when both stores list
    // the same items in the same order, and one index serves both lists.
    QCOMPARE(outline(after), outline(before));
    // Compared in whole seconds, so a fraction of a second in a store's own times makes no
    // difference.
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(after.at(i).added.toSecsSinceEpoch(), before.at(i).added.toSecsSinceEpoch());
    // And back into the store it came from: nothing new.
    bookmarks::ImportCounts counts;
    QVERIFY(bookmarkrows::import(store, file.tree, &counts));
    QCOMPARE(counts.bookmarks + counts.folders, 0);

    // An export that cannot be written leaves what was there and says why.
    const quint64 refused = store.exportTo(m_dir.filePath("no-such-folder/bookmarks.html"));
    QVERIFY(done.wait());
    QCOMPARE(done.at(1).at(0).toULongLong(), refused);
    QVERIFY(!done.at(1).at(2).toString().isEmpty());
}

// The reader keeps javascript: addresses in the tree and counts them; taking them out is a
// separate call for whoever imports. Both steps are checked here, on one such link in a folder and
// another in a folder inside it.
void TestBookmarksImport::bookmarkletsOnlyWhenKept()
{
    const QString path = freshPath("bookmarks.html");
    QVERIFY(bookmarkfixtures::writeFile(
        path, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Tools</H3>\n<DL><p>\n"
              "<DT><A HREF=\"javascript:(function(){alert('hi')})()\">Say hi</A>\n"
              "<DT><A HREF=\"https://ring.test/\">Ring</A>\n"
              "<DT><H3>Inner</H3>\n<DL><p>\n<DT><A HREF=\"JavaScript:void(0)\">Nothing</A>\n"
              "<DT><A HREF=\"https://inner.test/\">Inner page</A>\n</DL><p>\n</DL><p>\n</DL>\n"));
    ImportFile file = bookmarks::readImportFile(path);
    // The second one is written "JavaScript:", so the scheme has to be matched whatever its case.
    QCOMPARE(file.tree.bookmarklets(), 2);
    QCOMPARE(outline(file.tree).at(1), QString("  Say hi <javascript:(function(){alert('hi')})()>"));
    file.tree.dropBookmarklets();
    QCOMPARE(file.tree.bookmarklets(), 0);
    // Only the two links are gone. The folders that held them stay, and so do the other links at
    // their depth.
    QCOMPARE(outline(file.tree),
             QStringList({"Tools/", "  Ring <https://ring.test/>", "  Inner/", "    Inner page <https://inner.test/>"}));
}

void TestBookmarksImport::hostileFiles_data()
{
    // How hostileFiles makes the file: "bytes" are written as they stand, "huge" ones are then
    // stretched, and the kinds "history", "damaged places" and "looped places" build a database
    // and leave the bytes column empty. "missing" matches no branch there, so nothing is written.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");     // a part of the reason; empty: read
    QTest::addColumn<QStringList>("taken"); // the outline, when read
    QTest::addColumn<QString>("leftOut");

    const QByteArray head = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<DL><p>\n";
    // Entities are decoded exactly once: "&amp;amp;" must come out as "&amp;" and not as a bare
    // "&". Tags inside a link's text are kept as plain characters of the title.
    QTest::newRow("titles with markup stay text")
        << "bytes"
        << head + "<DT><A HREF=\"https://x.test/\">&lt;script&gt;alert(1)&lt;/script&gt;</A>\n"
                  "<DT><A HREF=\"https://y.test/\"><b onmouseover=\"steal()\">Bold</b> &amp;amp; <img src=x></A>\n"
                  "<DT><H3>&lt;iframe src=&quot;evil&quot;&gt;</H3>\n<DL><p>\n</DL><p>\n</DL>\n"
        << "" << QStringList({"<script>alert(1)</script> <https://x.test/>",
                              "<b onmouseover=\"steal()\">Bold</b> &amp; <img src=x> <https://y.test/>",
                              "<iframe src=\"evil\">/"})
        << "";
    // Addresses are judged by their scheme and counted for each one. The expected text has chrome:
    // before data:, though data: comes first in the file, so the reasons do not follow the file's
    // order. Text with no scheme is counted apart.
    QTest::newRow("data: and other browsers' own addresses left out")
        << "bytes"
        << head + "<DT><A HREF=\"data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==\">Looks safe</A>\n"
                  "<DT><A HREF=\"place:sort=8&amp;maxResults=10\">Most visited</A>\n"
                  "<DT><A HREF=\"chrome://settings/\">Settings</A>\n<DT><A HREF=\"not an address\">Nothing</A>\n"
                  "<DT><A HREF=\"https://kept.test/\">Kept</A>\n</DL>\n"
        << "" << QStringList({"Kept <https://kept.test/>"})
        << "1 address (chrome:); 1 address (data:); 1 address (place:); 1 entry that is not an address";
    // No folder is ever closed, and the one bookmark lies in the deepest. The empty outline in
    // this row is not compared: hostileFiles checks this row by its counts, finding it by its
    // name, so the two must be changed together.
    QByteArray nested = head;
    for (int i = 0; i < 100000; ++i)
        nested += "<DT><H3>Deeper</H3>\n<DL><p>\n";
    nested += "<DT><A HREF=\"https://bottom.test/\">Bottom</A>\n";
    QTest::newRow("100,000 nested folders") << "bytes" << nested << "" << QStringList() << "";
    // The brackets all match, so it is the depth that gets the file refused. Unlike the HTML
    // above, nothing of it is taken.
    QTest::newRow("100,000 nested folders in JSON")
        << "bytes"
        << "{\"roots\": {\"bookmark_bar\": " + QByteArray("{\"type\": \"folder\", \"children\": [").repeated(100000)
               + QByteArray("]}").repeated(100000) + "}}"
        << "cannot be read as JSON" << QStringList() << "";
    const QByteArray sample = bookmarkfixtures::html(bookmarkfixtures::sample());
    // The cut comes 20 bytes before the title, within the link's tag, so that link is dropped. The
    // folders still open at that point count as closed, which leaves Japan in the outline with
    // nothing in it.
    QTest::newRow("HTML cut off inside a tag")
        << "bytes" << sample.left(sample.indexOf("Wrestle Kingdom") - 20) << ""
        << QStringList({"Ringside News <https://ringside.test/> [rs]", "Federations/",
                        "  Lucha Libre Mundial <https://lucha.test/mundial>", "  Japan/"})
        << "";
    // An address whose quote never closes ends at the first space or ">". So the first link stops
    // before ">Open" and the second before " ADD_DATE=1", and neither swallows the rest of the
    // file.
    QTest::newRow("a quote never closed")
        << "bytes"
        << head + "<DT><A HREF=\"https://open.test/>Open</A>\n<DT><A HREF='https://next.test/ ADD_DATE=1>Next</A>\n"
        << "" << QStringList({"Open <https://open.test/>", "Next <https://next.test/>"}) << "";
    // Half a JSON file does not parse, so it gives an error and an empty tree, where HTML cut
    // short gives what came before the cut.
    const QByteArray json = bookmarkfixtures::chromiumJson(bookmarkfixtures::sample());
    QTest::newRow("JSON cut off") << "bytes" << json.left(json.size() / 2) << "cannot be read as JSON" << QStringList()
                                  << "";
    // Sound JSON, but without the "roots" that hold the bookmarks, so the reason differs from that
    // for JSON that does not parse.
    QTest::newRow("JSON of something else") << "bytes" << QByteArray("{\"version\": 1, \"extensions\": []}")
                                            << "not a Bookmarks file" << QStringList() << "";
    // Filled by a formula and not at random, so each run tests the same bytes. 251 is prime and
    // does not divide 7919, so the values go through all of 0 to 250 before they repeat.
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) % 251);
    QTest::newRow("binary") << "bytes" << binary << "not a bookmarks file" << QStringList() << "";
    QTest::newRow("empty") << "bytes" << QByteArray() << "not a bookmarks file" << QStringList() << "";
    // Begins as a proper bookmarks file does, so that only its size can be the reason for refusing
    // it.
    QTest::newRow("a 200 MB file") << "huge" << head << "larger than 64 MB" << QStringList() << "";
    QTest::newRow("missing") << "missing" << QByteArray() << "cannot be read" << QStringList() << "";
    // A sound SQLite database with other tables: being a database is not enough to be taken for
    // places.sqlite.
    QTest::newRow("the history's database") << "history" << QByteArray() << "not the places.sqlite" << QStringList()
                                            << "";
    QTest::newRow("places.sqlite damaged") << "damaged places" << QByteArray() << "damaged" << QStringList() << "";
    // Japan and Archive, and what they hold, are missing from the outline because nothing leads to
    // them from the toolbar. The rest has to be read as usual, and the reader must come to an end.
    QTest::newRow("places.sqlite with a loop of folders")
        << "looped places" << QByteArray() << ""
        << QStringList({"Bookmarks Toolbar/", "  Ringside News <https://ringside.test/> [rs]", "  Federations/",
                        "    Lucha Libre Mundial <https://lucha.test/mundial>",
                        "    Café Élan: Catch & Lucha <https://cafe.test/elan?a=1&b=2>", "  Empty folder/",
                        "  Match Card <https://card.test/tonight>"})
        << "";
}

// Makes the file that the row's kind asks for, reads it, then checks one of three things: the
// reason and an empty tree, the counts of the deeply nested row, or the outline with what was left
// out.
void TestBookmarksImport::hostileFiles()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QStringList, taken);
    QFETCH(QString, leftOut);
    const QString path = freshPath("import");
    if (kind == "bytes" || kind == "huge") {
        QVERIFY(bookmarkfixtures::writeFile(path, bytes));
        if (kind == "huge")
            QVERIFY(QFile(path).resize(200LL * 1024 * 1024)); // sparse: no 200 MB of disk
    } else if (kind == "history") {
        // The store lives only as long as this branch, so it is gone before the file is read as an
        // import.
        history::HistoryStore history(path);
        history.recordVisit("https://ring.test/", "A visit");
    } else if (kind.endsWith("places")) {
        bookmarkfixtures::Tree tree = bookmarkfixtures::sample();
        // The kind is part of the loop's condition, so only the damaged database gets the 300
        // extra bookmarks, which make it larger before its pages are damaged. A parent of -1 puts
        // them at the top.
        for (int i = 0; kind == "damaged places" && i < 300; ++i)
            tree.append({-1, false, QStringLiteral("Filler %1").arg(i), QStringLiteral("https://fill.test/%1").arg(i), 0, {}});
        QVERIFY(bookmarkfixtures::writePlaces(tree, path));
        QVERIFY(sqlitefile::withConnection(path, [&](QSqlDatabase &db) {
            // Archive (the folder in Japan) holds Japan, which holds Archive: neither
            // is reached from the toolbar any more.
            QSqlQuery query(db);
            // The update runs only for the looped kind, since || stops at the first true side. A
            // failed check in here leaves only the lambda, not the test.
            QVERIFY(kind != "looped places"
                    || query.exec("UPDATE moz_bookmarks SET parent = (SELECT id FROM moz_bookmarks WHERE title = 'Archive')"
                                  " WHERE title = 'Japan'"));
        }));
        QVERIFY(kind != "damaged places" || sqlitefile::damagePages(path, 4, 6));
    }
    const ImportFile file = bookmarks::readImportFile(path);
    QVERIFY2(file.error.contains(error), qPrintable(file.error));
    // A file with an error gives no nodes at all, so a caller never has a part of a refused file
    // to import.
    if (!error.isEmpty()) {
        QCOMPARE(file.tree.nodes().size(), 0);
        return;
    }
    if (QTest::currentDataTag() == QLatin1String("100,000 nested folders")) {
        QCOMPARE(file.tree.folderCount(), ImportedTree::kMostDepth);
        QCOMPARE(file.tree.bookmarkCount(), 0);
        // The file holds 100,000 folders and one bookmark. The folders down to the limit are kept
        // and the rest are counted as too deep, with the + 1 for the bookmark at the bottom. With
        // a limit of 100, that would be 99,901.
        QCOMPARE(file.tree.tooDeep(), 100000 - ImportedTree::kMostDepth + 1);
        // And into a store, which lists and exports it without running out of stack.
        bookmarks::BookmarkStore store(freshPath("bookmarks.sqlite"));
        QVERIFY(bookmarkrows::import(store, file.tree));
        QCOMPARE(bookmarkrows::tree(store).size(), ImportedTree::kMostDepth);
        return;
    }
    QCOMPARE(outline(file.tree), taken);
    QCOMPARE(leftOutText(file), leftOut);
}

// Lays out profiles in the scratch home and compares the whole list that findImportSources gives,
// so names, paths and order all count.
void TestBookmarksImport::otherBrowsersFoundWhereTheyKeepThem()
{
    // In the scratch home the tests run in, as the browsers' packages lay them out.
    const QString home = QDir::homePath();
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString firefox = home + "/.mozilla/firefox";
    QVERIFY(QDir().mkpath(firefox + "/abcd1234.default-esr") && QDir().mkpath(firefox + "/efgh5678.work")
            && QDir().mkpath(home + "/elsewhere/fan"));
    // Profile1 is written before Profile0, yet the list is expected to start with default-esr.
    // IsRelative=1 means a path from the folder of profiles.ini, and 0 a full path, as for fan.
    // Profile3 names a folder that is not made, so it must not be listed, and neither the Install
    // nor the General section is a profile.
    QVERIFY(bookmarkfixtures::writeFile(firefox + "/profiles.ini",
                                        "[Install4F96D1932A9F858E]\nDefault=abcd1234.default-esr\nLocked=1\n\n"
                                        "[Profile1]\nName=work\nIsRelative=1\nPath=efgh5678.work\n\n"
                                        "[Profile0]\nName=default-esr\nIsRelative=1\nPath=abcd1234.default-esr\nDefault=1\n\n"
                                        "[Profile2]\nName=fan\nIsRelative=0\nPath=" + (home + "/elsewhere/fan").toUtf8()
                                            + "\n\n[Profile3]\nName=never used\nIsRelative=1\nPath=nothing.here\n\n"
                                              "[General]\nStartWithLastProfile=1\nVersion=2\n"));
    // These hold no bookmarks of their own; a profile is listed even so.
    for (const QString &profile : {firefox + "/abcd1234.default-esr", firefox + "/efgh5678.work", home + "/elsewhere/fan"})
        QVERIFY(bookmarkfixtures::writePlaces({}, profile + "/places.sqlite"));
    const QString chromium = config + "/chromium";
    // Crashpad lies beside the profiles but gets no Bookmarks file, so it must not be taken for
    // one.
    QVERIFY(QDir().mkpath(chromium + "/Default") && QDir().mkpath(chromium + "/Profile 1")
            && QDir().mkpath(chromium + "/Crashpad") && QDir().mkpath(config + "/google-chrome/Default"));
    // Gives each profile folder the name shown to the user: "Profile 1" is listed as "Ring crew".
    // Google Chrome gets no such file here, and its entry is expected with the browser's name
    // alone.
    QVERIFY(bookmarkfixtures::writeFile(chromium + "/Local State",
                                        "{\"profile\": {\"info_cache\": {\"Default\": {\"name\": \"Person 1\"},"
                                        " \"Profile 1\": {\"name\": \"Ring crew\"}}}}"));
    for (const QString &file : {chromium + "/Default/Bookmarks", chromium + "/Profile 1/Bookmarks",
                                config + "/google-chrome/Default/Bookmarks"})
        QVERIFY(bookmarkfixtures::writeFile(file, bookmarkfixtures::chromiumJson({})));

    QStringList found;
    // Paths are made relative to the home folder, so the expected list holds wherever the scratch
    // home is.
    for (const bookmarks::ImportSource &source : bookmarks::findImportSources())
        found.append(source.name + " = " + QDir(home).relativeFilePath(source.path));
    QCOMPARE(found, QStringList({"Firefox (default-esr) = .mozilla/firefox/abcd1234.default-esr/places.sqlite",
                                 "Firefox (work) = .mozilla/firefox/efgh5678.work/places.sqlite",
                                 "Firefox (fan) = elsewhere/fan/places.sqlite",
                                 "Chromium (Person 1) = config/chromium/Default/Bookmarks",
                                 "Chromium (Ring crew) = config/chromium/Profile 1/Bookmarks",
                                 "Google Chrome = config/google-chrome/Default/Bookmarks"}));
}

// The test class is declared in a source file and not in a header, so the code that moc makes for
// it has to be included here, after the class.
TURNBUCKLE_TEST_MAIN(TestBookmarksImport)
#include "tst_bookmarks_import.moc"
