// The built program itself, started on damaged stores: it keeps running with
// its window up and leaves the store as it found it (nothing is written at
// start), or, when the store holds a value of a kind the program never writes,
// sets it aside whole. Unreadable and read-only cases run as an unprivileged user.
#include "support/damagedstores.h"
#include "support/programrun.h"
#include "support/testmain.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace {
// Long enough for the splash, the main window and the first page.
constexpr int kRunMs = 5000;
const QStringList kStarted{"truncated mid-line", "random bytes", "invalid UTF-8", "10 MB value",
                           "hostile serialized value", "file is a folder", "unreadable file",
                           "read-only folder"};

QByteArray contentOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}
} // namespace

class TestDamagedStart : public QObject
{
    Q_OBJECT
private slots:
    void programKeepsRunning_data();
    void programKeepsRunning();
    void cleanupTestCase();

private:
    int m_started = 0;
    int m_crashes = 0;
};

void TestDamagedStart::programKeepsRunning_data()
{
    QTest::addColumn<int>("index");
    const QList<damagedstores::Case> cases = damagedstores::cases();
    for (int i = 0; i < cases.size(); ++i) {
        if (kStarted.contains(cases[i].name))
            QTest::newRow(cases[i].name) << i;
    }
}

void TestDamagedStart::programKeepsRunning()
{
    QFETCH(int, index);
    const damagedstores::Case damage = damagedstores::cases()[index];
    const QString user = geteuid() == 0 && damage.needsUnprivileged ? ProgramRun::unprivilegedUser() : QString();
    if (damage.needsUnprivileged && geteuid() == 0 && user.isEmpty())
        QSKIP("running as root with no unprivileged user to switch to: nothing is unreadable to root");
    ProgramRun run;
    damage.make(run.storeFile());
    const QByteArray before = contentOf(run.storeFile());
    if (!user.isEmpty()) {
        if (const QString why = run.unreachableBy(user); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    QVERIFY(run.start(user));
    ++m_started;
    const bool stillRunning = !run.process.waitForFinished(kRunMs);
    m_crashes += !stillRunning;
    QVERIFY2(stillRunning, run.output().right(4000).constData());
    run.stop();
    if (!damage.setAside) {
        QVERIFY(contentOf(run.storeFile()) == before);
        return;
    }
    // Set aside whole, and nothing written in its place at start.
    const QStringList aside = damagedstores::setAsideFiles(run.storeFile());
    QCOMPARE(aside.size(), 1);
    QVERIFY(contentOf(aside.first()) == before);
    QVERIFY(!QFileInfo::exists(run.storeFile()));
}

void TestDamagedStart::cleanupTestCase()
{
    std::printf("damaged stores, real starts: %d cases, crashes: %d\n", m_started, m_crashes);
}

TURNBUCKLE_TEST_MAIN(TestDamagedStart)
#include "tst_engine_damagedstart.moc"
