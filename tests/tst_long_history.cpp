// The history killed during a burst of visits: every page recorded more than a
// second before the kill is there afterwards, the file passes SQLite's own
// integrity check, and the next start takes it as it is (nothing set aside).
#include "history/historystore.h"
#include "support/burstchild.h"
#include "support/runsize.h"
#include "support/sqlitefile.h"
#include "support/testmain.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr quint32 kSeed = 20260314;
constexpr qint64 kGraceMs = 1000;

} // namespace

class TestLongHistory : public QObject
{
    Q_OBJECT
private slots:
    void killDuringBurstLosesNothingOlderThanASecond();
};

void TestLongHistory::killDuringBurstLosesNothingOlderThanASecond()
{
    const int kills = runsize::pick(4, 30);
    QTemporaryDir dir;
    const QString path = dir.filePath("Turnbuckle/history.sqlite");
    QRandomGenerator rng(kSeed);
    qint64 first = 0;
    int lost = 0, kept = 0;
    for (int run = 0; run < kills; ++run) {
        // Killed 1.5 to 3 s into the burst.
        BurstChild child;
        const qint64 killAt = child.runAndKill(qEnvironmentVariable("HISTORYBURST"), {path, QString::number(first)},
                                               1500 + rng.bounded(1500));
        QVERIFY2(killAt > 0, "the child did not write until it was killed");
        const QList<BurstLine> recorded = child.lines();
        QVERIFY(!recorded.isEmpty());

        QCOMPARE(sqlitefile::integrity(path), QString("ok"));
        const QStringList urls = sqlitefile::column(path, QStringLiteral("SELECT url FROM visits"));
        for (const BurstLine &r : recorded) {
            if (r.atMs >= killAt - kGraceMs)
                continue;
            const bool there = urls.contains(QStringLiteral("https://burst.test/page-%1").arg(r.n));
            ++(there ? kept : lost);
            if (!there)
                qWarning("run %d: page %lld, recorded %lld ms before the kill, is missing", run, r.n,
                         killAt - r.atMs);
        }
        first = recorded.last().n + 1;
    }
    std::printf("history kills: %d, pages recorded more than %lld ms before a kill: %d, kept: %d, lost: %d\n", kills,
                static_cast<long long>(kGraceMs), kept + lost, kept, lost);
    std::fflush(stdout);
    QCOMPARE(lost, 0);
    QVERIFY(kept > 0);

    // The next start finds its own file, whole.
    {
        history::HistoryStore store(path);
        store.recordVisit("https://burst.test/after", "After the kills");
        QVERIFY(store.flush()); // lands after the file was opened and checked
        QVERIFY(store.isUsable());
    }
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({"*.damaged-*"}, QDir::Files), QStringList());
    QCOMPARE(sqlitefile::integrity(path), QString("ok"));
}

TURNBUCKLE_TEST_MAIN(TestLongHistory)
#include "tst_long_history.moc"
