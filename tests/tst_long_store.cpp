// The store under faults: writers killed at random moments, the program killed
// right after Enter in its address bar, and two writers at once. Nothing that a
// write reported as done may go missing, and no reader may ever see a value
// nobody wrote.
#include "browser/seams/settingsstore.h"
#include "support/runsize.h"
#include "support/storelayout.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

using storelayout::State;

namespace {

constexpr quint32 kSeed = 20240613;

// The number N of the last "written N" the child printed, reading what is there.
class WriterOutput
{
public:
    explicit WriterOutput(QProcess &child) : m_child(child) {}
    int returned()
    {
        m_said += m_child.readAllStandardOutput();
        const int at = m_said.lastIndexOf("written ");
        if (at < 0)
            return 0;
        const int end = m_said.indexOf('\n', at);
        return end < 0 ? m_last : (m_last = m_said.mid(at + 8, end - at - 8).toInt());
    }
    // Waits until at least `count` writes returned; false if the child stopped first.
    bool waitFor(int count)
    {
        while (returned() < count) {
            if (!m_child.waitForReadyRead(30000))
                return returned() >= count;
        }
        return true;
    }

private:
    QProcess &m_child;
    QByteArray m_said;
    int m_last = 0;
};

void startWriter(QProcess &child, const QString &file, quint32 seed, int count, int part, int parts)
{
    child.start(qEnvironmentVariable("STOREWRITER"),
                {file, "--sequence", QString::number(seed), QString::number(count),
                 QString::number(part), QString::number(parts)});
}

// Every value ever written, per key: a value outside it is torn or invented.
class History
{
public:
    void add(const QList<storelayout::Write> &writes)
    {
        for (const auto &w : writes)
            m_values[w.key].insert(w.value);
    }
    bool explains(const State &state) const
    {
        for (auto it = state.begin(); it != state.end(); ++it) {
            if (!m_values.value(it.key()).contains(it.value()))
                return false;
        }
        return true;
    }

private:
    QHash<storelayout::Key, QSet<QString>> m_values;
};

// Temporary or lock files a killed write left beside the store.
int leftoverFiles(const QString &folder, const QString &storeName)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(storeName);
    return int(files.size());
}

} // namespace

class TestLongStore : public QObject
{
    Q_OBJECT
private slots:
    void killedWriterLosesNothing();
    void killRightAfterEnter();
    void twoWritersLoseNothing();
};

void TestLongStore::killedWriterLosesNothing()
{
    const int kills = runsize::pick(200, 1000);
    constexpr int kWritesPerRun = 30;
    QTemporaryDir dir;
    const QString file = dir.filePath("Turnbuckle.conf");
    QRandomGenerator rng(kSeed);
    History history;
    State state;
    int lost = 0, torn = 0, midWrite = 0;
    for (int run = 0; run < kills; ++run) {
        const QList<storelayout::Write> writes = storelayout::sequence(kSeed + run, kWritesPerRun);
        history.add(writes);
        QProcess child;
        startWriter(child, file, kSeed + run, kWritesPerRun, 0, 1);
        QVERIFY(child.waitForStarted());
        WriterOutput output(child);
        // Kill after a random number of finished writes and a random pause, which
        // lands inside a write more often than not.
        QVERIFY2(output.waitFor(int(rng.bounded(kWritesPerRun + 1))),
                 qPrintable(QStringLiteral("run %1: the writer stalled; beside the store: %2; lock size %3")
                                .arg(run).arg(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' '))
                                .arg(QFileInfo(file + ".lock").size())));
        QThread::usleep(rng.bounded(4000));
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const int returned = output.returned();

        bool parsed = false;
        const State actual = storelayout::read(file, &parsed);
        const State done = storelayout::apply(state, writes.mid(0, returned));
        const State inFlight = storelayout::apply(state, writes.mid(0, returned + 1));
        if (actual == done) {
            state = done;
        } else if (returned < kWritesPerRun && actual == inFlight) {
            ++midWrite; // killed after the write landed, before it was reported
            state = inFlight;
        } else {
            ++(parsed && history.explains(actual) ? lost : torn);
            qWarning("run %d: %d writes returned, store holds neither state", run, returned);
            state = actual;
        }
    }
    const int leftovers = leftoverFiles(dir.path(), "Turnbuckle.conf");
    std::printf("kills: %d, lost: %d, torn: %d (write landed but unreported: %d, leftover files: %d)\n",
                kills, lost, torn, midWrite, leftovers);
    QCOMPARE(lost, 0);
    QCOMPARE(torn, 0);
}

void TestLongStore::killRightAfterEnter()
{
    // The address bar writes behind: a kill right after Enter may find the address
    // on disk or not yet, but never a torn store, and nothing written before lost.
    const int kills = runsize::pick(60, 400);
    QTemporaryDir dir;
    const QString file = dir.filePath("Turnbuckle.conf");
    QVERIFY(SettingsStore(file).write({{"Home", "Engine", "google"}, {"MRURL", "0", "http://before.test/"}}));
    // A killed child never removes its scratch folders (its history): they go here.
    QTemporaryDir childTemp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), childTemp.path());
    QRandomGenerator rng(kSeed);
    QString last = "http://before.test/";
    int landed = 0, notYet = 0, lost = 0, torn = 0;
    for (int run = 0; run < kills; ++run) {
        const QString sent = QStringLiteral("http://sent.test/%1?q=a,b;#@=").arg(run);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(qEnvironmentVariable("ADDRESSBARCHILD"), {file, sent});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        while (!said.contains("entered") && child.waitForReadyRead(30000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("entered"), said.constData());
        // From at once to well after the write behind has landed.
        QThread::usleep(rng.bounded(20000));
        child.kill();
        QVERIFY(child.waitForFinished());

        bool parsed = false;
        const State actual = storelayout::read(file, &parsed);
        const QString recent = actual.value({"MRURL", "0"});
        if (!parsed || (recent != last && recent != sent)) {
            ++torn;
        } else if (actual.value({"Home", "Engine"}) != QLatin1String("google")) {
            ++lost;
        } else {
            ++(recent == sent ? landed : notYet);
            last = recent;
        }
    }
    const int leftovers = leftoverFiles(dir.path(), "Turnbuckle.conf");
    std::printf("kills right after Enter: %d, address on disk: %d, not yet: %d, lost: %d, torn: %d "
                "(leftover files: %d)\n",
                kills, landed, notYet, lost, torn, leftovers);
    QCOMPARE(lost, 0);
    QCOMPARE(torn, 0);
}

void TestLongStore::twoWritersLoseNothing()
{
    const int perWriter = runsize::pick(300, 3000);
    QTemporaryDir dir;
    const QString file = dir.filePath("Turnbuckle.conf");
    History history;
    State expected;
    QProcess writers[2];
    for (int part = 0; part < 2; ++part) {
        const quint32 seed = kSeed + 7 * (part + 1);
        const QList<storelayout::Write> writes = storelayout::sequence(seed, perWriter, part, 2);
        history.add(writes);
        expected = storelayout::apply(expected, writes); // disjoint keys: order does not matter
        startWriter(writers[part], file, seed, perWriter, part, 2);
        QVERIFY(writers[part].waitForStarted());
    }
    WriterOutput outputs[2]{WriterOutput(writers[0]), WriterOutput(writers[1])};
    int reads = 0, torn = 0;
    // Read along while both write: every state seen must be made of written values.
    while (outputs[0].returned() < perWriter || outputs[1].returned() < perWriter) {
        for (QProcess &w : writers)
            QVERIFY2(w.state() == QProcess::Running, "a writer stopped: a write failed");
        bool parsed = false;
        const State seen = storelayout::read(file, &parsed);
        ++reads;
        if (!parsed || !history.explains(seen))
            ++torn;
        for (QProcess &w : writers)
            w.waitForReadyRead(2);
    }
    for (QProcess &w : writers) {
        w.kill();
        w.waitForFinished();
    }
    const State actual = storelayout::read(file);
    int lost = 0;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        lost += actual.value(it.key(), "\u0001absent") != it.value();
    std::printf("two writers: %d writes each, lost: %d, torn: %d (reads while writing: %d)\n",
                perWriter, lost, torn, reads);
    QCOMPARE(lost, 0);
    QCOMPARE(torn, 0);
}

TURNBUCKLE_TEST_MAIN(TestLongStore)
#include "tst_long_store.moc"
