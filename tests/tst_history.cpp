// The history store on scratch databases: visits and their counts, word-start
// matching (the index and the word functions must agree), best-first and
// newest-first order, removal and clearing, downloads, and files that are missing,
// damaged, foreign, read-only or full.
#include "history/historystore.h"
#include "storage/wordmatch.h"
#include "support/sqlitefile.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using history::DownloadRecord;
using history::DownloadState;
using history::HistoryStore;
using history::Visit;

namespace {

// Visit and download times are this instant or an offset from it, so each test chooses its own
// order and ties, and whole seconds in UTC can be compared exactly with what is read back.
const QDateTime kNow = QDateTime(QDate(2026, 3, 14), QTime(20, 0), QTimeZone::utc());

// The answer to one ticket; a visit named "(no answer)" when none came.
template<typename Answer, typename Signal, typename Ask>
Answer answerTo(HistoryStore &store, Signal signal, Ask ask)
{
    // The spy must be in place before ask() runs, or an answer sent at once would be missed.
    QSignalSpy answers(&store, signal);
    const quint64 ticket = ask();
    // Up to 20 waits of 500 ms, about ten seconds. A signal carrying another ticket also ends a
    // wait, so all the answers gathered so far are searched again each round.
    for (int waited = 0; waited < 20; ++waited) {
        for (const QList<QVariant> &args : answers) {
            // Relies on the shape shared by the signals used here: the ticket first, the answer
            // second.
            if (args.at(0).toULongLong() == ticket)
                return args.at(1).value<Answer>();
        }
        // Waiting runs the event loop, which queued signals need to be delivered.
        answers.wait(500);
    }
    qWarning("no answer to ticket %llu", ticket);
    // A default-constructed Answer, which for the three helpers below is an empty list; the
    // warning is the trace of the timeout.
    return {};
}

// Flushes first, so that what the test has just recorded is settled before the question is put.
// The default limit of 10 is what manyWordsFromOnePrefix counts on.
QList<Visit> complete(HistoryStore &store, const QString &typed, int limit = 10)
{
    store.flush();
    return answerTo<QList<Visit>>(store, &HistoryStore::completed, [&] { return store.complete(typed, limit); });
}

// With nothing typed this lists all pages, newest first; with words it lists the pages that match
// them. It flushes first, as complete() does.
QList<Visit> listed(HistoryStore &store, const QString &typed = QString())
{
    store.flush();
    return answerTo<QList<Visit>>(store, &HistoryStore::visitsListed, [&] { return store.listVisits(typed); });
}

QList<DownloadRecord> downloadList(HistoryStore &store)
{
    store.flush();
    return answerTo<QList<DownloadRecord>>(store, &HistoryStore::downloadsListed, [&] { return store.listDownloads(); });
}

// Keeps the order of the answer, so comparing with a QStringList checks the order along with the
// content.
QStringList urls(const QList<Visit> &visits)
{
    QStringList out;
    for (const Visit &v : visits)
        out.append(v.url);
    return out;
}

// The words the file's list of words holds.
QStringList listedWords(const QString &path)
{
    // Reads the database file directly instead of asking the store, so it sees only what has been
    // written. Callers go through complete() or listed() first, which flush.
    return sqlitefile::column(path, QStringLiteral("SELECT word FROM words ORDER BY word"));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. The tests share only the scratch folder and the counter, so none depends on what
// another stored.
class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void visitsAreCounted();
    void wordMatching_data();
    void wordMatching();
    void wordStartsMarkTheOriginalText();
    void bestFirstAndNewestFirst();
    void titleComesLater();
    void removeAndClear();
    void manyWordsFromOnePrefix();
    void newestFirstAmongManyMatches();
    void downloads();
    void unsetTextsLandWithTheirBatch();
    void keptAcrossRuns();
    void badFileSetAside_data();
    void badFileSetAside();
    void unwritableFolder_data();
    void unwritableFolder();
    void fullDiskDropsWrites();

private:
    QTemporaryDir m_dir;
    int m_stores = 0;
    // A new number on each call gives every test and every data row its own file. The storeN
    // folder is not made here: a store opened on this path has to create it.
    QString freshPath() { return m_dir.filePath(QStringLiteral("store%1/history.sqlite").arg(++m_stores)); }
};

void TestHistory::visitsAreCounted()
{
    HistoryStore store(freshPath());
    // Attached before the first visit, so no change signal can slip by.
    QSignalSpy changed(&store, &HistoryStore::visitsChanged);
    store.recordVisit("https://ring.test/a", "First title", kNow.addSecs(-60));
    store.recordVisit("https://ring.test/a", "", kNow.addSecs(-30));       // no title: the old one stays
    store.recordVisit("https://ring.test/a", "Second title", kNow);
    store.recordVisit("http://ring.test/b", "Plain", kNow);
    store.recordVisit("file:///home/fan/card.html", "Card", kNow);
    // None of these five may become a page; the exact list of three addresses below would show one
    // that did.
    for (const char *unrecorded : {"turnbuckle://history/", "about:blank", "data:text/html,hi", "javascript:1", ""})
        store.recordVisit(QString::fromLatin1(unrecorded), "Not a page", kNow);
    QVERIFY(store.flush());
    // The signal may arrive only once the event loop runs, hence the retrying check.
    QTRY_VERIFY(changed.count() > 0);

    const QList<Visit> all = listed(store);
    // At the same time, the page recorded last comes first.
    QCOMPARE(urls(all), QStringList({"file:///home/fan/card.html", "http://ring.test/b", "https://ring.test/a"}));
    // All three pages were last visited at kNow, so the tie puts the first one recorded at the
    // end, index 2.
    const Visit a = all.at(2);
    // The visit without a title counts as well: three visits, one row.
    QCOMPARE(a.visitCount, 3);
    QCOMPARE(a.title, QString("Second title"));
    QCOMPARE(a.lastVisit, kNow);
    QCOMPARE(all.at(1).visitCount, 1);
    QVERIFY(store.isUsable());
}

// Each row is one page, a typed text and the expected verdict. The rule: typed text is split at
// punctuation and spaces, case and accents are ignored, and every word must start some word of the
// title or the address. "royal side night" passes with two words from the title and one from the
// address.
void TestHistory::wordMatching_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    const QString side = QStringLiteral("Sideways at the Royal Rumble");
    const QString sideUrl = QStringLiteral("https://news.test/2026/story-of-the-night");
    QTest::newRow("word start in the title") << side << sideUrl << "side" << true;
    QTest::newRow("inside a word") << side << sideUrl << "ways" << false;
    QTest::newRow("word start in the address") << side << sideUrl << "story" << true;
    QTest::newRow("host in the address") << side << sideUrl << "news" << true;
    // Splits into https, news and te, which start https, news and test in the address.
    QTest::newRow("typed address") << side << sideUrl << "https://news.te" << true;
    QTest::newRow("case") << side << sideUrl << "RUMB" << true;
    QTest::newRow("several words") << side << sideUrl << "royal side night" << true;
    QTest::newRow("one word of several misses") << side << sideUrl << "royal zebra" << false;
    QTest::newRow("words from title and address") << side << sideUrl << "rumble 2026" << true;
    QTest::newRow("no match") << side << sideUrl << "cage" << false;
    QTest::newRow("accent in the title") << "Café Lucha Libre" << "https://cafe.test/" << "cafe" << true;
    QTest::newRow("accent typed") << "Cafe Lucha Libre" << "https://lucha.test/" << "CAFÉ" << true;
    // "caf" starts the word whether the escaped letter is decoded or the percent sign ends the
    // word, so this row holds under either reading.
    QTest::newRow("accent in the address") << "Lucha" << "https://lucha.test/caf%C3%A9" << "caf" << true;
    QTest::newRow("punctuation separates typed words") << side << sideUrl << "night-story" << true;
    // The hyphen splits "re-match" into re and match, so match is at a word start here, unlike
    // "ways" in Sideways.
    QTest::newRow("punctuation separates title words") << "Don't stop: the re-match" << "https://x.test/" << "match"
                                                         << true;
    QTest::newRow("quote") << side << sideUrl << "\"side" << true;
    // Nothing is left once the quote is dropped, and a text without words matches no page rather
    // than all of them. The lone percent sign and the two blank rows rest on the same rule.
    QTest::newRow("quote alone") << side << sideUrl << "\"" << false;
    // Read as r and l: r starts Royal, but nothing starts with l. As a wildcard pattern it would
    // have found "royal".
    QTest::newRow("percent is no wildcard") << side << sideUrl << "r%l" << false;
    QTest::newRow("percent beside a word") << "Give 100% tonight" << "https://x.test/" << "100%" << true;
    QTest::newRow("percent alone") << "Give 100% tonight" << "https://x.test/" << "%" << false;
    QTest::newRow("underscore is no wildcard") << side << sideUrl << "_umble" << false;
    QTest::newRow("star is no wildcard") << side << sideUrl << "s*ways" << false;
    // As an operator, OR would let "side" alone suffice. As a word, "or" starts nothing here, and
    // neither does zebra.
    QTest::newRow("OR is a word") << side << sideUrl << "side OR zebra" << false;
    QTest::newRow("NOT is a word") << side << sideUrl << "NOT cage side" << false;
    // As a filter on the title column this would find Sideways; as words it also needs one
    // starting with "title", and there is none.
    QTest::newRow("column filter is words") << side << sideUrl << "title:side" << false;
    QTest::newRow("parentheses") << side << sideUrl << "(side)" << true;
    QTest::newRow("empty") << side << sideUrl << "" << false;
    QTest::newRow("spaces only") << side << sideUrl << "   " << false;
}

// The database's index and the word functions the pages use must give the same answer.
void TestHistory::wordMatching()
{
    QFETCH(QString, title);
    QFETCH(QString, url);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    // The word functions are asked directly first, then the store on a real file, both against the
    // same expected value, so a failure shows which side strayed.
    QCOMPARE(storage::wordmatch::matches(title, url, storage::wordmatch::words(typed)), matches);

    HistoryStore store(freshPath());
    store.recordVisit(url, title, kNow);
    store.recordVisit("https://other.test/cage", "Steel cage", kNow); // matched by neither, but for "cage"
    // With two pages stored, the limit of 10 cannot hide a match. The check asks only about this
    // page because the other one may rightly be found too, as for "cage".
    const QList<Visit> found = complete(store, typed);
    QCOMPARE(urls(found).contains(url), matches);
}

void TestHistory::wordStartsMarkTheOriginalText()
{
    using storage::wordmatch::Span;
    // Folded to the words cafe and li. A span is a start and a length in the original text: in
    // "Café Lucha Libre", Libre begins at 11 and two letters of it match.
    const QStringList typed = storage::wordmatch::words("CAFE li");
    // The spans lie in the text as written, accents, a decomposed accent and all.
    QCOMPARE(storage::wordmatch::wordStarts(QString::fromUtf8("Café Lucha Libre"), typed), QList<Span>({{0, 4}, {11, 2}}));
    // The e and its combining accent are two code units, so the span runs from 2 for five units
    // and leaves out the s; ending it after four would cut the accent off its letter.
    QCOMPARE(storage::wordmatch::wordStarts(QString::fromUtf8("e-Cafe\u0301s"), typed), QList<Span>({{2, 5}}));
    QCOMPARE(storage::wordmatch::wordStarts("Sideways", storage::wordmatch::words("ways")), QList<Span>());
    // Folding lowers case and removes accents that can be split from their letter. The stroke of ł
    // is not such an accent and ß is a letter of its own, so both stay.
    QCOMPARE(storage::wordmatch::fold(QString::fromUtf8("ÉLAN Łódź straße")), QString::fromUtf8("elan łodz straße"));
}

void TestHistory::bestFirstAndNewestFirst()
{
    HistoryStore store(freshPath());
    const QString often = "https://ring.test/often", once = "https://ring.test/once",
                  latest = "https://ring.test/latest", old = "https://ring.test/old";
    // Five visits, each a second older than the one before, so the visits to a page also arrive
    // out of time order.
    for (int i = 0; i < 5; ++i)
        store.recordVisit(often, "Ring often", kNow.addSecs(-3600 - i));
    store.recordVisit(once, "Ring once", kNow.addSecs(-3600));
    store.recordVisit(latest, "Ring latest", kNow);
    for (int i = 0; i < 3; ++i)
        store.recordVisit(old, "Ring old", kNow.addDays(-60 - i));
    // As recent as the latest page but without a word starting with "ring": it must be missing
    // from the searches and present in the full list.
    store.recordVisit("https://elsewhere.test/", "Cage", kNow);

    // Many visits an hour ago beat one now; one now beats one an hour ago; three
    // two months ago count for less than one today.
    QCOMPARE(urls(complete(store, "ring")), QStringList({often, latest, once, old}));
    // The limit has to cut after the ranking, leaving the best two.
    QCOMPARE(urls(complete(store, "ring", 2)), QStringList({often, latest}));
    // The list ignores counts. With five visits, often still comes after once, because its newest
    // visit is no later and it was recorded earlier.
    QCOMPARE(urls(listed(store, "ring")), QStringList({latest, once, often, old}));
    // Eleven visits to five addresses make five rows.
    QCOMPARE(listed(store).size(), 5);
}

void TestHistory::titleComesLater()
{
    HistoryStore store(freshPath());
    store.recordVisit("https://ring.test/card", "", kNow);
    store.setTitle("https://ring.test/card", "Fight card");
    // A title for an address that was never visited must not create a page; the last two checks
    // prove it.
    store.setTitle("https://ring.test/unvisited", "Never recorded");
    QCOMPARE(urls(complete(store, "fight")), QStringList({"https://ring.test/card"}));
    store.setTitle("https://ring.test/card", "Main event");
    // A new title has to take the old title's words out of the index, not just add its own.
    QCOMPARE(complete(store, "fight").size(), 0);
    QCOMPARE(urls(complete(store, "main")), QStringList({"https://ring.test/card"}));
    QCOMPARE(complete(store, "never").size(), 0);
    QCOMPARE(listed(store).size(), 1);
}

void TestHistory::removeAndClear()
{
    const QString path = freshPath();
    HistoryStore store(path);
    store.recordVisit("https://ring.test/one", "Ring one Sideways", kNow);
    // One second later, so this page is both.at(0), the one removed below.
    store.recordVisit("https://ring.test/two", "Ring two Secretly", kNow.addSecs(1));
    const QList<Visit> both = listed(store);
    QCOMPARE(both.size(), 2);
    // Shows that the word was there at first, so that its absence after the removal means
    // something.
    QVERIFY(listedWords(path).contains("secretly"));
    store.removeVisit(both.at(0).id);
    QCOMPARE(urls(complete(store, "ring")), QStringList({"https://ring.test/one"}));
    QCOMPARE(urls(listed(store)), QStringList({"https://ring.test/one"}));
    QCOMPARE(complete(store, "secr").size(), 0);
    // Nothing of a removed page stays in the file's list of words; what another page holds does.
    QVERIFY(!listedWords(path).contains("secretly"));
    // Page one still holds this word, so removing page two must leave it in place.
    QVERIFY(listedWords(path).contains("sideways"));

    store.clearVisits();
    QCOMPARE(complete(store, "ring").size(), 0);
    QCOMPARE(listed(store).size(), 0);
    QCOMPARE(listedWords(path), QStringList());
    // The index starts again clean after a clearing.
    store.recordVisit("https://ring.test/two", "Ring two", kNow);
    QCOMPARE(urls(complete(store, "ring")), QStringList({"https://ring.test/two"}));
    // The earlier visit to this address must not be carried over, or the count would be 2.
    QCOMPARE(listed(store).at(0).visitCount, 1);
}

// A typed word that many words start with is answered as well, best first.
void TestHistory::manyWordsFromOnePrefix()
{
    HistoryStore store(freshPath());
    for (int i = 0; i < 100; ++i) {
        // The suffix counts in base 26: 0 gives aa, 25 gives az, and 99 gives d (99 / 26 = 3) and
        // v (99 % 26 = 21). The last and newest word is therefore rumbledv.
        const QString word = QStringLiteral("rumble") + QChar(u'a' + i / 26) + QChar(u'a' + i % 26);
        store.recordVisit("https://ring.test/" + word, "The " + word, kNow.addSecs(i));
    }
    // Newer than all the others, but "rum" is shorter than the typed "rumb", so it must not be
    // found.
    store.recordVisit("https://ring.test/other", "Rum and more", kNow.addSecs(200));
    const QList<Visit> found = complete(store, "rumb");
    QCOMPARE(found.size(), 10);
    QCOMPARE(found.first().url, QString("https://ring.test/rumbledv")); // the newest of them
    // 26 words start this way, from ba to bz, and the limit leaves ten.
    QCOMPARE(urls(complete(store, "rumbleb")).size(), 10);
    QCOMPARE(urls(complete(store, "rumbledv")), QStringList({"https://ring.test/rumbledv"}));
}

// Past a few thousand matches the list walks the pages newest first: the same
// answer, in the same order, ties broken by the page recorded last.
void TestHistory::newestFirstAmongManyMatches()
{
    HistoryStore store(freshPath());
    // Dividing by 2 puts pages in pairs on the same second, which makes the ties. Every fourth
    // page is a Cage page, so 6000 match "ring" and 2000 match "cage".
    for (int i = 0; i < 8000; ++i) {
        store.recordVisit(QStringLiteral("https://x.test/%1").arg(i), i % 4 ? "Ring page" : "Cage page",
                          kNow.addSecs(i / 2));
    }
    const QList<Visit> found = listed(store, "ring");
    // The list stops at 1000 pages, however many match.
    QCOMPARE(found.size(), 1000);
    // 7999 and 7998 share a second, so the later recorded one leads. 7996 divides by 4 and is a
    // Cage page, hence the step from 7997 to 7995.
    QCOMPARE(urls(found.mid(0, 4)),
             QStringList({"https://x.test/7999", "https://x.test/7998", "https://x.test/7997", "https://x.test/7995"}));
    for (int i = 1; i < found.size(); ++i) {
        QVERIFY(found.at(i).title == "Ring page");
        // Strictly descending by time, then by id, which also rules out a page listed twice.
        QVERIFY(found.at(i - 1).lastVisit > found.at(i).lastVisit
                || (found.at(i - 1).lastVisit == found.at(i).lastVisit && found.at(i - 1).id > found.at(i).id));
    }
    QCOMPARE(listed(store, "cage").size(), 1000);
}

void TestHistory::unsetTextsLandWithTheirBatch()
{
    // A record with texts never set, in the same batch as a visit: neither is lost.
    HistoryStore store(freshPath());
    // The unset texts stay null strings, which Qt's SQL module binds as NULL when they are passed
    // on as they are; a column that forbids NULL would then refuse the row.
    DownloadRecord bare;
    bare.started = kNow;
    store.addDownload(bare);
    // QString() is a null title, where the other tests pass "", which is empty but not null.
    store.recordVisit("https://ring.test/card", QString(), kNow);
    QVERIFY(store.flush());
    const QList<DownloadRecord> downloads = downloadList(store);
    QCOMPARE(downloads.size(), 1);
    QVERIFY(downloads.first().reason.isEmpty());
    QCOMPARE(listed(store).size(), 1);
}

void TestHistory::downloads()
{
    const QString path = freshPath();
    // Declared outside the block because the second store must find the same downloads by these
    // ids.
    QString finished, running;
    {
        HistoryStore store(path);
        QSignalSpy changed(&store, &HistoryStore::downloadsChanged);
        DownloadRecord r;
        r.url = "https://ring.test/poster.png";
        r.fileName = "poster.png";
        r.folder = "/home/fan/Downloads";
        r.started = kNow.addSecs(-10);
        finished = store.addDownload(r);
        r.url = "https://ring.test/match.mp4";
        r.fileName = "match.mp4";
        r.started = kNow;
        r.totalBytes = 1000;
        running = store.addDownload(r);
        QVERIFY(!finished.isEmpty() && finished != running);

        // Newest first puts the poster, started ten seconds earlier, last. The update starts from
        // the record as read back, since it hands over a whole record; the folder and start time
        // are checked afterwards to have survived.
        DownloadRecord done = downloadList(store).last();
        QCOMPARE(done.id, finished);
        done.state = DownloadState::Failed;
        done.reason = "Network error";
        done.receivedBytes = 512;
        store.updateDownload(done);
        const QList<DownloadRecord> listed = downloadList(store);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(0).id, running); // newest first
        QCOMPARE(listed.at(0).totalBytes, 1000);
        QCOMPARE(listed.at(1).state, DownloadState::Failed);
        QCOMPARE(listed.at(1).reason, QString("Network error"));
        QCOMPARE(listed.at(1).receivedBytes, 512);
        QCOMPARE(listed.at(1).folder, QString("/home/fan/Downloads"));
        QCOMPARE(listed.at(1).started, kNow.addSecs(-10));
        QVERIFY(changed.count() > 0);
    }
    // A download still running when its run ended did not finish.
    HistoryStore store(path);
    // The first store ended with its block, so this one stands for the next run. It must mark the
    // unfinished download as interrupted while leaving the failed one as it was.
    QList<DownloadRecord> after = downloadList(store);
    QCOMPARE(after.size(), 2);
    QCOMPARE(after.at(0).state, DownloadState::Interrupted);
    QCOMPARE(after.at(1).state, DownloadState::Failed);
    store.removeDownload(finished);
    after = downloadList(store);
    QCOMPARE(after.size(), 1);
    QCOMPARE(after.at(0).id, running);
}

void TestHistory::keptAcrossRuns()
{
    const QString path = freshPath();
    {
        HistoryStore store(path);
        store.recordVisit("https://ring.test/kept", "Kept page", kNow);
    } // no flush: the store lands its writes as it ends
    HistoryStore store(path);
    QCOMPARE(urls(complete(store, "kept")), QStringList({"https://ring.test/kept"}));
    // Reopening its own file must not make the store treat it as foreign or damaged.
    QVERIFY(sqlitefile::setAside(path).isEmpty());
    QCOMPARE(sqlitefile::integrity(path), QString("ok"));
}

void TestHistory::badFileSetAside_data()
{
    // The kind selects how badFileSetAside() prepares the file. "missing" has no branch there, so
    // only the folder exists.
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("not a database") << "text";
    QTest::newRow("foreign tables") << "foreign";
    QTest::newRow("damaged pages, found by the check") << "damaged";
    QTest::newRow("damaged pages, found by a write") << "damaged-write";
}

void TestHistory::badFileSetAside()
{
    QFETCH(QString, kind);
    const QString path = freshPath();
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    // Opening for writing is enough to create the empty file. The text comes to 5200 bytes (26 ×
    // 200), well beyond the length of an SQLite header.
    if (kind == "empty" || kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == "text")
            file.write(QByteArray("[Settings]\nnot=a database\n").repeated(200));
    } else if (kind == "foreign") {
        // Carries the outcome of the statements out of the callback, separately from whether the
        // connection itself worked.
        bool written = false;
        QVERIFY(sqlitefile::withConnection(path, [&](QSqlDatabase &db) {
            QSqlQuery query(db);
            written = query.exec("CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url TEXT)")
                      && query.exec("INSERT INTO moz_places(url) VALUES('https://elsewhere.test/')");
        }));
        QVERIFY(written);
    } else if (kind.startsWith("damaged")) {
        {
            // This store has to end before the damage is done, so that all its pages are in the
            // file and nothing writes over the damage.
            HistoryStore store(path);
            for (int i = 0; i < 3000; ++i)
                store.recordVisit(QStringLiteral("https://ring.test/page-%1").arg(i), QStringLiteral("Page %1").arg(i), kNow);
        }
        // Some pages in the middle, or the first pages of the visits and their
        // indexes alone, which the next visit recorded passes through.
        QList<qint64> damaged = {8, 30};
        if (kind == "damaged-write") {
            damaged.clear();
            // Page 1 belongs to the schema table, and triggers and views have root page 0, so the
            // filter leaves only the roots of the table and its indexes.
            const QStringList roots = sqlitefile::column(
                path, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = 'visits' AND rootpage > 1"));
            QVERIFY(!roots.isEmpty());
            // The list holds pairs of a first page and a number of pages. SQLite numbers pages
            // from 1 and damagePages() from 0, so root page 5 becomes the pair 4, 1.
            for (const QString &root : roots)
                damaged << root.toLongLong() - 1 << 1;
        }
        // The fixed pair 8, 30 reaches page 37 counted from 0, so a file of more than 40 pages
        // keeps the damage inside it.
        QVERIFY(QFileInfo(path).size() > 40 * 4096);
        for (int i = 0; i + 1 < damaged.size(); i += 2)
            QVERIFY(sqlitefile::damagePages(path, damaged.at(i), damaged.at(i + 1)));
    }
    // Taken after the damage and before the store opens the file, so it is exactly what the file
    // set aside must still contain.
    const QByteArray before = QFileInfo::exists(path) ? sqlitefile::bytes(path) : QByteArray();

    {
        // The whole file is checked as it opens, or long after this test.
        HistoryStore::Options options;
        // Ten minutes keeps the check out of the way, so only the write can come upon the damage;
        // with 0 the check comes first.
        options.checkDelayMs = kind == "damaged-write" ? 600000 : 0;
        HistoryStore store(path, options);
        complete(store, "page"); // the reader opens the file before the write finds its damage
        store.recordVisit("https://ring.test/new", "New start", kNow);
        // The visit must survive even if its own write is the one that hits the damage: it has to
        // land in the fresh file.
        QCOMPARE(urls(complete(store, "new")), QStringList({"https://ring.test/new"}));
        QVERIFY(store.isUsable());
    }
    const QStringList aside = sqlitefile::setAside(path);
    // An empty file holds nothing worth keeping, so it is used as a new database, just like a
    // missing one.
    if (kind == "missing" || kind == "empty") {
        QVERIFY2(aside.isEmpty(), qPrintable(aside.join(' ')));
    } else {
        QCOMPARE(aside.size(), 1);
        QCOMPARE(sqlitefile::bytes(folder + '/' + aside.at(0)), before); // never deleted, never changed
    }
    QCOMPARE(sqlitefile::integrity(path), QString("ok"));
}

void TestHistory::unwritableFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder that is a file") << "file";
    QTest::newRow("read-only folder") << "read-only";
}

void TestHistory::unwritableFolder()
{
    QFETCH(QString, kind);
    // Uses the shared counter too, so the two rows never meet on one path.
    const QString folder = m_dir.filePath(QStringLiteral("unwritable%1").arg(++m_stores));
    QString path = folder + "/history.sqlite";
    if (kind == "file") {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(folder));
        // The folder can still be entered, but nothing can be created in it.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
#ifdef Q_OS_UNIX
        // Root writes anywhere it may; /sys refuses new files even to root.
        if (geteuid() == 0)
            path = "/sys/turnbuckle-history-test/history.sqlite";
#endif
    }
    HistoryStore store(path);
    store.recordVisit("https://ring.test/lost", "Lost", kNow);
    // Flushing succeeds here although nothing can be stored: it reports that no writes are
    // pending, not that they were kept.
    QVERIFY(store.flush(2000));
    // Retried because the store may find out about the folder only after its constructor has
    // returned.
    QTRY_VERIFY(!store.isUsable());
    QCOMPARE(complete(store, "lost").size(), 0);
    QCOMPARE(listed(store).size(), 0);
    QCOMPARE(downloadList(store).size(), 0);
    // A caller still gets an id to work with, even when the record cannot be kept.
    QVERIFY(!store.addDownload(DownloadRecord()).isEmpty());
    QVERIFY(store.flush(2000));
    // Gives back the write permission before the scratch folder is removed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A cap on the file's size fails writes the way a full disk does.
void TestHistory::fullDiskDropsWrites()
{
    const QString path = freshPath();
    // The cap is 256 KiB, or 262144 bytes.
    HistoryStore store(path, HistoryStore::Options{250, 256 * 1024});
    store.recordVisit("https://ring.test/early", "Early page", kNow);
    QVERIFY(store.flush());
    // 8 + 7 × 150 = 1058 characters, so 1500 such titles need about 1.6 million bytes, several
    // times the cap.
    const QString longTitle = "Tornado " + QString("Rumble ").repeated(150);
    for (int i = 0; i < 1500; ++i)
        store.recordVisit(QStringLiteral("https://ring.test/big-%1").arg(i), longTitle, kNow);
    QVERIFY(store.flush());
    // Dropped writes must not make the store unusable: what landed before them can still be read.
    QVERIFY(store.isUsable());
    QCOMPARE(urls(complete(store, "early")), QStringList({"https://ring.test/early"}));
    // 1501 pages were recorded in all, so a smaller number proves that some were really dropped.
    QVERIFY(listed(store).size() < 1501);
    // A small page still fits, and its words are found as well as any: nothing of
    // the batches that failed is taken for written.
    store.recordVisit("https://ring.test/tag", "Tornado tag", kNow);
    // The limit of 2000 exceeds all the pages recorded, so the small page cannot be cut off by its
    // rank.
    QVERIFY(urls(complete(store, "torn", 2000)).contains("https://ring.test/tag"));
    // Once there is room again (here: after a clearing), pages are kept again.
    store.clearVisits();
    store.recordVisit("https://ring.test/later", "Later page", kNow);
    QCOMPARE(urls(complete(store, "later")), QStringList({"https://ring.test/later"}));
    // Failed batches must leave no half-written pages behind in the file.
    QCOMPARE(sqlitefile::integrity(path), QString("ok"));
}

TURNBUCKLE_TEST_MAIN(TestHistory)
#include "tst_history.moc"
