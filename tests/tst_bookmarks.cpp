// The bookmarks store on scratch databases: the tree and its order, moves, renames
// and keywords, removal with undo, the search the address bar will ask (word
// starts, title first, newest first), look-ups by address and keyword, merging
// imports, two stores writing one file, and files that are damaged, foreign or
// cannot be written.
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/importedtree.h"
#include "history/historystore.h"
#include "support/bookmarkrows.h"
#include "support/sqlitefile.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using bookmarks::Bookmark;
using bookmarks::BookmarkStore;
using bookmarks::ImportedTree;
using bookmarkrows::outline;
using bookmarkrows::titles;

namespace {

QList<Bookmark> searchFor(BookmarkStore &store, const QString &typed, int limit = 10)
{
    return bookmarkrows::answer(store, [&] { return store.search(typed, limit); });
}

} // namespace

class TestBookmarks : public QObject
{
    Q_OBJECT
private slots:
    void treeKeepsFoldersAndOrder();
    void moveRenameAndKeywords();
    void removeAndUndo();
    void removedLongAgoIsGoneAtTheNextStart();
    void search_data();
    void search();
    void lookUpByAddressAndKeyword();
    void importMerges();
    void twoStoresOnOneFile();
    void badFileSetAside_data();
    void badFileSetAside();
    void unwritableFolder();

private:
    QTemporaryDir m_dir;
    int m_stores = 0;
    QString freshPath() { return m_dir.filePath(QStringLiteral("store%1/bookmarks.sqlite").arg(++m_stores)); }
};

void TestBookmarks::treeKeepsFoldersAndOrder()
{
    BookmarkStore store(freshPath());
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    // Ids come at once: the folder takes items before it has landed.
    const QString shows = store.addFolder("Shows");
    const QString weekly = store.addFolder("Weekly", shows);
    store.addBookmark("https://raw.test/", "Monday Night Raw", weekly);
    store.addBookmark("https://ringside.test/", "Ringside");
    store.addBookmark("https://ppv.test/mania", "WrestleMania", shows);
    store.addFolder("  Empty\tone\n ");
    QVERIFY(store.flush());
    const QList<Bookmark> tree = bookmarkrows::tree(store);
    QCOMPARE(outline(tree), QStringList({"Shows/", "  Weekly/", "    Monday Night Raw <https://raw.test/>",
                                         "  WrestleMania <https://ppv.test/mania>", "Ringside <https://ringside.test/>",
                                         "Empty one/"}));
    QCOMPARE(tree.at(0).id, shows);
    QCOMPARE(tree.at(3).position, 1);
    QVERIFY(tree.at(2).added >= before && tree.at(2).added <= QDateTime::currentDateTimeUtc());
    QVERIFY(tree.at(0).isFolder && !tree.at(2).isFolder);
}

void TestBookmarks::moveRenameAndKeywords()
{
    BookmarkStore store(freshPath());
    const QString shows = store.addFolder("Shows");
    const QString weekly = store.addFolder("Weekly", shows);
    const QString raw = store.addBookmark("https://raw.test/", "Raw", weekly);
    const QString smack = store.addBookmark("https://smackdown.test/", "SmackDown", weekly);
    const QString dynamite = store.addBookmark("https://dynamite.test/", "Dynamite", weekly);
    store.move(dynamite, weekly, 0);
    store.move(raw, bookmarks::kRootId);
    // A folder never goes into itself or a folder inside it, nor anything into a folder that is not there.
    store.move(shows, weekly);
    store.move(shows, shows);
    store.move(smack, "no-such-folder");
    store.rename(weekly, "Weekly TV\nshows");
    store.rename(bookmarks::kRootId, "Not renamed");
    store.setKeyword(raw, " RAW ");
    store.setKeyword(smack, "raw"); // taken from Raw
    store.setKeyword(dynamite, "two words");
    store.setKeyword(weekly, "folders have none");
    QCOMPARE(outline(bookmarkrows::tree(store)),
             QStringList({"Shows/", "  Weekly TV shows/", "    Dynamite <https://dynamite.test/>",
                          "    SmackDown <https://smackdown.test/> [raw]", "Raw <https://raw.test/>"}));
}

void TestBookmarks::removeAndUndo()
{
    BookmarkStore store(freshPath());
    const QString shows = store.addFolder("Shows");
    const QString weekly = store.addFolder("Weekly", shows);
    const QString raw = store.addBookmark("https://raw.test/", "Monday Night Raw", weekly);
    store.setKeyword(raw, "raw");
    store.addBookmark("https://ppv.test/mania", "WrestleMania", shows);
    store.addBookmark("https://ringside.test/", "Ringside");
    const QStringList whole = outline(bookmarkrows::tree(store));

    store.remove(shows);
    QCOMPARE(outline(bookmarkrows::tree(store)), QStringList({"Ringside <https://ringside.test/>"}));
    // What is removed is found by nothing, and its keyword is free for another.
    QCOMPARE(searchFor(store, "raw").size(), 0);
    QCOMPARE(bookmarkrows::answer(store, [&] { return store.findByAddress("https://raw.test/"); }).size(), 0);
    QCOMPARE(bookmarkrows::answer(store, [&] { return store.findByKeyword("raw"); }).size(), 0);

    store.restore(shows);
    QCOMPARE(outline(bookmarkrows::tree(store)), whole);
    QCOMPARE(titles(searchFor(store, "raw")), QStringList({"Monday Night Raw"}));

    // Undone after its keyword went to another bookmark: the keyword stays there.
    store.remove(raw);
    const QString other = store.addBookmark("https://other.test/", "Other");
    store.setKeyword(other, "raw");
    store.restore(raw);
    QCOMPARE(titles(bookmarkrows::answer(store, [&] { return store.findByKeyword("raw"); })), QStringList({"Other"}));
    QVERIFY(outline(bookmarkrows::tree(store)).contains("    Monday Night Raw <https://raw.test/>"));

    // Undone after its folder was removed: it comes back at the top.
    store.remove(raw);
    store.remove(weekly);
    store.restore(raw);
    QCOMPARE(outline(bookmarkrows::tree(store)).last(), QString("Monday Night Raw <https://raw.test/>"));
}

void TestBookmarks::removedLongAgoIsGoneAtTheNextStart()
{
    const QString path = freshPath();
    {
        BookmarkStore store(path);
        store.remove(store.addBookmark("https://old.test/", "Removed two days ago"));
        store.remove(store.addBookmark("https://new.test/", "Removed just now"));
        store.addBookmark("https://kept.test/", "Kept");
    }
    QVERIFY(sqlitefile::withConnection(path, [](QSqlDatabase &db) {
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("UPDATE bookmarks SET removed = removed - 2 * 86400000"
                                          " WHERE url = 'https://old.test/'")));
    }));
    {
        BookmarkStore store(path);
        QCOMPARE(titles(bookmarkrows::tree(store)), QStringList({"Kept"}));
    }
    QCOMPARE(sqlitefile::column(path, "SELECT title FROM bookmarks WHERE removed > 0"),
             QStringList({"Removed just now"}));
    QCOMPARE(sqlitefile::integrity(path), QString("ok"));
}

void TestBookmarks::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // Added in this order: the newest come first among equals.
    QTest::newRow("a word start, title before address") << "ring"
                                                         << QStringList({"Ringside News", "Ring of Honor", "Tickets"});
    QTest::newRow("every word must start a word") << "ring news" << QStringList({"Ringside News"});
    QTest::newRow("not inside a word") << "side" << QStringList();
    QTest::newRow("case and accents folded") << "CAFE elan" << QStringList({"Café Élan"});
    QTest::newRow("a word of the address") << "honor" << QStringList({"Ring of Honor"});
    QTest::newRow("punctuation alone") << "-- !" << QStringList();
    QTest::newRow("quotes are only characters") << "\"ring" << QStringList({"Ringside News", "Ring of Honor", "Tickets"});
    QTest::newRow("folders are not bookmarks") << "federations" << QStringList();
    QTest::newRow("removed ones are not found") << "gone" << QStringList();
}

void TestBookmarks::search()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    BookmarkStore store(freshPath());
    const QString federations = store.addFolder("Federations");
    store.addBookmark("https://tickets.test/ringside-seats", "Tickets", federations);
    store.addBookmark("https://roh.test/honor", "Ring of Honor", federations);
    store.addBookmark("https://news.test/", "Ringside News");
    store.addBookmark("https://cafe.test/", QString::fromUtf8("Café Élan"));
    store.remove(store.addBookmark("https://gone.test/", "Gone"));
    QCOMPARE(titles(searchFor(store, typed)), found);
    if (found.size() > 1)
        QCOMPARE(titles(searchFor(store, typed, 1)), found.mid(0, 1));
}

void TestBookmarks::lookUpByAddressAndKeyword()
{
    BookmarkStore store(freshPath());
    const QString folder = store.addFolder("Elsewhere");
    store.addBookmark("https://ring.test", "Ring, as a file had it");
    store.addBookmark("https://ring.test/", "Ring again", folder);
    store.addBookmark("https://ring.test/card", "Card");
    store.setKeyword(store.addBookmark("https://kw.test/", "Keyworded"), "Kw");
    const auto byAddress = [&](const QString &url) {
        return titles(bookmarkrows::answer(store, [&] { return store.findByAddress(url); }));
    };
    QCOMPARE(byAddress("https://ring.test/"), QStringList({"Ring, as a file had it", "Ring again"}));
    QCOMPARE(byAddress("https://ring.test"), QStringList({"Ring, as a file had it", "Ring again"}));
    QCOMPARE(byAddress("https://ring.test/card"), QStringList({"Card"}));
    QCOMPARE(byAddress("https://ring.test/card/"), QStringList());
    const auto byKeyword = [&](const QString &keyword) {
        return titles(bookmarkrows::answer(store, [&] { return store.findByKeyword(keyword); }));
    };
    // A login's password is never kept, whichever way the bookmark came; the page
    // still finds its bookmark by the address it shows.
    store.addBookmark("https://taker:secret@members.test/", "Members");
    ImportedTree tree;
    tree.addBookmark(ImportedTree::kTop, "Vault", "https://taker:secret@vault.test/", {});
    QVERIFY(bookmarkrows::import(store, tree));
    QCOMPARE(byAddress("https://taker:secret@members.test/"), QStringList({"Members"}));
    for (const bookmarks::Bookmark &item : bookmarkrows::tree(store))
        QVERIFY2(!item.url.contains(QLatin1String("secret")), qPrintable(item.url));
    QCOMPARE(titles(bookmarkrows::answer(store, [&] { return store.findByAddress("https://taker@vault.test/"); })),
             QStringList({"Vault"}));
    QCOMPARE(byKeyword("KW"), QStringList({"Keyworded"}));
    QCOMPARE(byKeyword("k"), QStringList());
    QCOMPARE(byKeyword(""), QStringList());
}

void TestBookmarks::importMerges()
{
    BookmarkStore store(freshPath());
    const QString shows = store.addFolder("Shows");
    store.addBookmark("https://raw.test/", "Raw", shows);
    ImportedTree tree;
    const int imported = tree.addFolder(ImportedTree::kTop, "Shows", {});
    tree.addBookmark(imported, "Raw, again", "https://raw.test/", {});
    tree.addBookmark(imported, "Collision", "https://collision.test/", {}, "coll");
    // Two folders of one name in one file stay two.
    tree.addFolder(imported, "Twice", {});
    tree.addBookmark(tree.addFolder(imported, "Twice", {}), "Inside", "https://inside.test/", {});
    tree.addBookmark(ImportedTree::kTop, "Top", "https://top.test/", QDateTime::fromSecsSinceEpoch(1000000000));

    bookmarks::ImportCounts counts;
    QVERIFY(bookmarkrows::import(store, tree, &counts));
    QCOMPARE(counts.bookmarks, 3);
    QCOMPARE(counts.folders, 2);
    QCOMPARE(counts.alreadyThere, 1);
    const QStringList once = outline(bookmarkrows::tree(store));
    QCOMPARE(once, QStringList({"Shows/", "  Raw <https://raw.test/>", "  Collision <https://collision.test/> [coll]",
                                "  Twice/", "  Twice/", "    Inside <https://inside.test/>", "Top <https://top.test/>"}));
    QCOMPARE(bookmarkrows::tree(store).last().added, QDateTime::fromSecsSinceEpoch(1000000000));

    QVERIFY(bookmarkrows::import(store, tree, &counts));
    QCOMPARE(counts.bookmarks, 0);
    QCOMPARE(counts.folders, 0);
    QCOMPARE(counts.alreadyThere, 4);
    QCOMPARE(outline(bookmarkrows::tree(store)), once);
}

void TestBookmarks::twoStoresOnOneFile()
{
    // As the program and an import from the command line would: both make the file
    // at once and write into one folder.
    const QString path = freshPath();
    BookmarkStore first(path, BookmarkStore::Options{0, 15000});
    BookmarkStore second(path, BookmarkStore::Options{0, 15000});
    for (int i = 0; i < 200; ++i) {
        first.addBookmark(QStringLiteral("https://first.test/%1").arg(i), QStringLiteral("First %1").arg(i));
        second.addBookmark(QStringLiteral("https://second.test/%1").arg(i), QStringLiteral("Second %1").arg(i));
    }
    QVERIFY(first.flush(20000));
    QVERIFY(second.flush(20000));
    QVERIFY(first.isUsable() && second.isUsable());
    const QList<Bookmark> tree = bookmarkrows::tree(first);
    QCOMPARE(tree.size(), 400);
    QSet<int> positions;
    for (const Bookmark &b : tree)
        positions.insert(b.position);
    QCOMPARE(positions.size(), 400);
    QCOMPARE(titles(searchFor(second, "first 199")), QStringList({"First 199"}));
    QCOMPARE(sqlitefile::setAside(path), QStringList());
}

void TestBookmarks::badFileSetAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("not a database") << "text";
    QTest::newRow("the history's database") << "history";
    QTest::newRow("damaged pages") << "damaged";
}

void TestBookmarks::badFileSetAside()
{
    QFETCH(QString, kind);
    const QString path = freshPath();
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    if (kind == "empty" || kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == "text")
            file.write(QByteArray("<DL><DT><A HREF=x>not a database</A>\n").repeated(200));
    } else if (kind == "history") {
        history::HistoryStore history(path);
        history.recordVisit("https://ring.test/", "A visit");
    } else if (kind == "damaged") {
        {
            BookmarkStore store(path);
            for (int i = 0; i < 3000; ++i)
                store.addBookmark(QStringLiteral("https://ring.test/%1").arg(i), QStringLiteral("Page %1").arg(i));
        }
        QVERIFY(sqlitefile::damagePages(path, 8, 30));
    }
    const QByteArray before = QFileInfo::exists(path) ? sqlitefile::bytes(path) : QByteArray();
    {
        BookmarkStore store(path, BookmarkStore::Options{100, 0});
        store.addBookmark("https://ring.test/new", "New start");
        QCOMPARE(titles(searchFor(store, "new")), QStringList({"New start"}));
        QVERIFY(store.isUsable());
    }
    const QStringList aside = sqlitefile::setAside(path);
    if (kind == "missing" || kind == "empty") {
        QVERIFY2(aside.isEmpty(), qPrintable(aside.join(' ')));
    } else {
        QCOMPARE(aside.size(), 1);
        QCOMPARE(sqlitefile::bytes(folder + '/' + aside.at(0)), before); // never deleted, never changed
    }
    QCOMPARE(sqlitefile::integrity(path), QString("ok"));
}

void TestBookmarks::unwritableFolder()
{
    const QString folder = m_dir.filePath(QStringLiteral("unwritable"));
    QFile blocker(folder); // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    BookmarkStore store(folder + "/bookmarks.sqlite");
    QVERIFY(!store.addBookmark("https://ring.test/lost", "Lost").isEmpty());
    QVERIFY(store.flush(2000));
    QTRY_VERIFY(!store.isUsable());
    QCOMPARE(bookmarkrows::tree(store).size(), 0);
    QCOMPARE(searchFor(store, "lost").size(), 0);
    QVERIFY(!bookmarkrows::import(store, ImportedTree()));
}

TURNBUCKLE_TEST_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
