// The bookmarks killed during a burst of additions, renames, moves and imports:
// every bookmark added more than a second before the kill is there afterwards, an
// import is there whole or not at all, the file and its word index pass SQLite's
// own checks, and the next start takes the file as it is (nothing set aside).
#include "bookmarks/bookmarkstore.h"
#include "support/bookmarkrows.h"
#include "support/burstchild.h"
#include "support/runsize.h"
#include "support/sqlitefile.h"
#include "support/testmain.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr quint32 kSeed = 20260315;
constexpr qint64 kGraceMs = 1000;
constexpr int kImportSize = 100;

// What FTS5 says of its index against the table it indexes.
QString wordIndexCheck(const QString &path)
{
    QString verdict = QStringLiteral("cannot open");
    sqlitefile::withConnection(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        verdict = query.exec(QStringLiteral("INSERT INTO bookmark_words(bookmark_words) VALUES('integrity-check')"))
                      ? QStringLiteral("ok")
                      : query.lastError().text();
    });
    return verdict;
}

} // namespace

class TestLongBookmarks : public QObject
{
    Q_OBJECT
private slots:
    void killDuringBurstLosesNothingOlderThanASecond();
};

void TestLongBookmarks::killDuringBurstLosesNothingOlderThanASecond()
{
    const int kills = runsize::pick(4, 30);
    QTemporaryDir dir;
    const QString path = dir.filePath("Turnbuckle/bookmarks.sqlite");
    QRandomGenerator rng(kSeed);
    qint64 first = 1;
    int lost = 0, kept = 0, torn = 0, importsKept = 0;
    for (int run = 0; run < kills; ++run) {
        // Killed 1.5 to 3 s into the burst.
        BurstChild child;
        const qint64 killAt = child.runAndKill(qEnvironmentVariable("BOOKMARKBURST"), {path, QString::number(first)},
                                               1500 + rng.bounded(1500));
        QVERIFY2(killAt > 0, "the child did not write until it was killed");
        const QList<BurstLine> steps = child.lines();
        QVERIFY(!steps.isEmpty());

        QCOMPARE(sqlitefile::integrity(path), QString("ok"));
        QCOMPARE(wordIndexCheck(path), QString("ok"));
        const QStringList urls = sqlitefile::column(path, QStringLiteral("SELECT url FROM bookmarks WHERE removed = 0"));
        const QSet<QString> there(urls.begin(), urls.end());
        for (const BurstLine &step : steps) {
            if (step.word == "imported") {
                int landed = 0;
                for (int i = 0; i < kImportSize; ++i)
                    landed += there.contains(QStringLiteral("https://import.test/%1/%2").arg(step.n).arg(i));
                if (landed != 0 && landed != kImportSize) {
                    ++torn;
                    qWarning("run %d: import %lld landed %d of %d", run, step.n, landed, kImportSize);
                }
                importsKept += landed == kImportSize;
                if (landed == 0 && step.atMs < killAt - kGraceMs) {
                    ++lost;
                    qWarning("run %d: import %lld, made %lld ms before the kill, is missing", run, step.n,
                             killAt - step.atMs);
                }
                continue;
            }
            if (step.atMs >= killAt - kGraceMs)
                continue;
            const bool isThere = there.contains(QStringLiteral("https://burst.test/%1").arg(step.n));
            ++(isThere ? kept : lost);
            if (!isThere)
                qWarning("run %d: bookmark %lld, added %lld ms before the kill, is missing", run, step.n,
                         killAt - step.atMs);
        }
        first = steps.last().n + 1;
    }
    std::printf("bookmarks kills: %d, bookmarks added more than %lld ms before a kill: %d, kept: %d, lost: %d,"
                " imports whole: %d, torn: %d\n",
                kills, static_cast<long long>(kGraceMs), kept + lost, kept, lost, importsKept, torn);
    std::fflush(stdout);
    QCOMPARE(lost, 0);
    QCOMPARE(torn, 0);
    QVERIFY(kept > 0);

    // The next start finds its own file, whole, its search and its tree in step.
    {
        bookmarks::BookmarkStore store(path);
        store.addBookmark("https://burst.test/after", "After the kills");
        QVERIFY(store.flush());
        QVERIFY(store.isUsable());
        QCOMPARE(bookmarkrows::titles(bookmarkrows::answer(store, [&] { return store.search("after kills"); })),
                 QStringList({"After the kills"}));
        QCOMPARE(bookmarkrows::tree(store).size(),
                 sqlitefile::column(path, "SELECT count(*) FROM bookmarks WHERE removed = 0 AND id <> 'root'")
                     .value(0).toInt());
    }
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({"*.damaged-*"}, QDir::Files), QStringList());
    QCOMPARE(sqlitefile::integrity(path), QString("ok"));
}

TURNBUCKLE_TEST_MAIN(TestLongBookmarks)
#include "tst_long_bookmarks.moc"
