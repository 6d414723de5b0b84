// The session file under kills: a writer killed at random moments, most of them
// inside a write, leaves the last session it reported or the one it was writing,
// read back whole, never a torn one and never an older one.
#include "sessions/sessionfile.h"
#include "support/runsize.h"
#include "support/sessionsample.h"
#include "support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

constexpr quint32 kSeed = 20260520;

// What the child reported: the N of its last "written N", -1 before the first.
class BurstOutput
{
public:
    BurstOutput(QProcess &child, qint64 first) : m_child(child), m_first(first) {}
    qint64 lastWritten()
    {
        m_said += m_child.readAllStandardOutput();
        const int end = m_said.lastIndexOf('\n');
        const int at = end < 0 ? -1 : m_said.lastIndexOf("written ", end);
        return at < 0 ? -1 : m_said.mid(at + 8, end - at - 8).toLongLong();
    }
    // Waits until the child reported `count` writes; false when it stopped first.
    bool waitFor(int count)
    {
        while (lastWritten() - m_first + 1 < count) {
            if (!m_child.waitForReadyRead(30000))
                return lastWritten() - m_first + 1 >= count;
        }
        return true;
    }

private:
    QProcess &m_child;
    const qint64 m_first;
    QByteArray m_said;
};

} // namespace

class TestLongSession : public QObject
{
    Q_OBJECT
private slots:
    void killedWriterLeavesAWholeSession();
};

void TestLongSession::killedWriterLeavesAWholeSession()
{
    const int kills = runsize::pick(200, 1000);
    constexpr int kMostWritesPerRun = 12;
    QTemporaryDir dir;
    const QString file = dir.filePath("Turnbuckle/session");
    QRandomGenerator rng(kSeed);
    // The newest session a child reported as written, over all runs.
    qint64 reported = -1;
    qint64 next = 0;
    int lost = 0, torn = 0, midWrite = 0, fromBackup = 0;
    for (int run = 0; run < kills; ++run) {
        QProcess child;
        child.start(qEnvironmentVariable("SESSIONBURST"), {file, QString::number(next)});
        QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
        BurstOutput output(child, next);
        // After a random number of reported writes and a random pause, which lands
        // inside a write more often than not.
        QVERIFY2(output.waitFor(int(rng.bounded(kMostWritesPerRun + 1))), "the writer stalled");
        QThread::usleep(rng.bounded(3000));
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const qint64 written = output.lastWritten();
        if (written >= 0)
            reported = written;

        fromBackup += !QFileInfo::exists(file) && QFileInfo::exists(sessions::sessionfile::backupPath(file, 1));
        const std::optional<sessions::SessionState> read = sessions::sessionfile::load(file);
        const std::optional<qint64> number = read ? sessionsample::numberOf(*read) : std::nullopt;
        if (!number || !(*read == sessionsample::make(*number))) {
            // Nothing whole (a first run killed before its first write aside).
            if (read || reported >= 0 || QFileInfo::exists(file)) {
                ++torn;
                qWarning("run %d: no whole session after %lld was reported", run, static_cast<long long>(reported));
            }
        } else if (*number < reported) {
            ++lost;
            qWarning("run %d: session %lld read back after %lld was reported", run, static_cast<long long>(*number),
                     static_cast<long long>(reported));
        } else if (*number > reported) {
            ++midWrite; // on disk before the child could say so
            reported = *number;
        }
        next = reported + 1;
    }
    QStringList leftovers = QDir(dir.filePath("Turnbuckle")).entryList(QDir::Files | QDir::Hidden);
    leftovers.removeAll(QStringLiteral("session"));
    leftovers.removeAll(QStringLiteral("session.backup-1"));
    leftovers.removeAll(QStringLiteral("session.backup-2"));
    std::printf("session kills: %d, lost: %d, torn: %d (write landed but unreported: %d, read from the backup: %d, "
                "other files left: %lld)\n",
                kills, lost, torn, midWrite, fromBackup, static_cast<long long>(leftovers.size()));
    std::fflush(stdout);
    QCOMPARE(lost, 0);
    QCOMPARE(torn, 0);
    // Nothing was set aside: every file the kills left was whole.
    QCOMPARE(QDir(dir.filePath("Turnbuckle")).entryList({"*.damaged-*", "*.foreign-*"}, QDir::Files), QStringList());
}

TURNBUCKLE_TEST_MAIN(TestLongSession)
#include "tst_long_session.moc"
