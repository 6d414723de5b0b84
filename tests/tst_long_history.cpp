// The history killed during a burst of visits: every page recorded more than a
// second before the kill is there afterwards, the file passes SQLite's own
// integrity check, and the next start takes it as it is (nothing set aside).
#include "history/historystore.h"
#include "support/runsize.h"
#include "support/sqlitefile.h"
#include "support/testmain.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr quint32 kSeed = 20260314;
constexpr qint64 kGraceMs = 1000;

struct Recorded
{
    qint64 page;
    qint64 atMs;
};

// The child's "recorded N MS" lines read so far.
class BurstOutput
{
public:
    explicit BurstOutput(QProcess &child) : m_child(child) {}
    const QList<Recorded> &read()
    {
        m_pending += m_child.readAllStandardOutput();
        int end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = m_pending.left(end).split(' ');
            if (words.size() == 3 && words[0] == "recorded")
                m_recorded.append({words[1].toLongLong(), words[2].toLongLong()});
            m_pending.remove(0, end + 1);
        }
        return m_recorded;
    }

private:
    QProcess &m_child;
    QByteArray m_pending;
    QList<Recorded> m_recorded;
};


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
        QProcess child;
        child.start(qEnvironmentVariable("HISTORYBURST"), {path, QString::number(first)});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        BurstOutput output(child);
        // Killed 1.5 to 3 s into the burst, at a moment the test cannot line up
        // with the writer's batches.
        const qint64 burstMs = 1500 + rng.bounded(1500);
        qint64 killAt = 0;
        while (true) {
            QVERIFY2(child.waitForReadyRead(10000), "the child stopped recording");
            const QList<Recorded> &recorded = output.read();
            if (!recorded.isEmpty() && QDateTime::currentMSecsSinceEpoch() - recorded.first().atMs >= burstMs) {
                killAt = QDateTime::currentMSecsSinceEpoch();
                child.kill();
                break;
            }
        }
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QList<Recorded> recorded = output.read();
        QVERIFY(!recorded.isEmpty());

        QCOMPARE(sqlitefile::integrity(path), QString("ok"));
        const QStringList urls = sqlitefile::column(path, QStringLiteral("SELECT url FROM visits"));
        for (const Recorded &r : recorded) {
            if (r.atMs >= killAt - kGraceMs)
                continue;
            const bool there = urls.contains(QStringLiteral("https://burst.test/page-%1").arg(r.page));
            ++(there ? kept : lost);
            if (!there)
                qWarning("run %d: page %lld, recorded %lld ms before the kill, is missing", run, r.page,
                         killAt - r.atMs);
        }
        first = recorded.last().page + 1;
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
