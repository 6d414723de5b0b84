// The session without a window or an engine: the file keeps everything and sets
// aside what is not a whole session of ours, the backups hold the two sessions
// before, a start decides what comes back (the crash-loop rule among it), and the
// closed windows come back most recent first, ten of them, across a restart.
#include "sessions/sessioncodec.h"
#include "sessions/sessionfile.h"
#include "sessions/sessionkeeper.h"
#include "support/sessionsample.h"
#include "support/testmain.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using sessions::SavedWindow;
using sessions::SessionKeeper;
using sessions::StartKind;

Q_DECLARE_METATYPE(sessions::StartKind)

namespace {

// A window on `addresses`, the last of them current.
SavedWindow windowOn(const QStringList &addresses)
{
    SavedWindow window;
    window.geometry = QRect(40, 30, 800, 600);
    for (const QString &address : addresses)
        window.pages.append({address, QStringLiteral("Title of ") + address, address.toUtf8() + "-history", 1.0});
    window.currentPage = int(window.pages.size()) - 1;
    return window;
}

QStringList currentAddresses(const QList<SavedWindow> &windows)
{
    QStringList addresses;
    for (const SavedWindow &window : windows)
        addresses << window.pages.value(window.currentPage).address;
    return addresses;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// How a run of the program ends.
enum class End { Clean, AtOnce, AfterTheFirstMinute };

constexpr int kTestMinuteMs = 300;

// One run on `path`: starts, opens the windows its plan brings back (a fresh start
// opens one on `freshAddress`, an offer one on the recovery page), ends as told.
sessions::StartPlan runProgram(const QString &path, End end, const QString &freshAddress,
                               bool restoreAfterCleanEnd = false)
{
    SessionKeeper keeper(path, {20, kTestMinuteMs});
    const sessions::StartPlan plan = keeper.start(restoreAfterCleanEnd);
    QList<SavedWindow> windows = plan.windows;
    if (plan.kind == StartKind::Fresh)
        windows = {windowOn({freshAddress})};
    else if (plan.kind == StartKind::Offer)
        windows = {windowOn({QStringLiteral("fernwick://session/")})};
    for (const SavedWindow &window : windows)
        keeper.addWindow([window] { return window; });
    if (end == End::AfterTheFirstMinute)
        QTest::qWait(kTestMinuteMs + 100);
    if (end == End::Clean)
        keeper.endSession();
    else
        keeper.flush();
    return plan;
}

} // namespace

class TestSessions : public QObject
{
    Q_OBJECT
private slots:
    void fileKeepsEverything();
    void damagedOrForeignFileIsSetAside_data();
    void damagedOrForeignFileIsSetAside();
    void backupsHoldTheTwoSessionsBefore();
    void startBringsBackWhatTheLastRunLeft_data();
    void startBringsBackWhatTheLastRunLeft();
    void recoveryPageOpensTheOfferedWindows();
    void closedWindowsComeBackMostRecentFirst();
    void lastWindowClosedIsTheSession();
    void changeIsOnDiskWithinTwoSeconds();
};

void TestSessions::fileKeepsEverything()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Turnbuckle/session");
    // Hostile titles, histories with every byte value, every field set.
    sessions::SessionState state = sessionsample::make(42);
    state.run.endedCleanly = true;
    state.run.outlivedFirstMinute = true;
    state.offered = {windowOn({"https://offered.test/a", "https://offered.test/b"})};
    state.windows[0].maximized = true;
    state.windows[0].pages[0].zoomFactor = 1.75;
    QVERIFY(sessions::sessionfile::save(path, state));
    const std::optional<sessions::SessionState> read = sessions::sessionfile::load(path);
    QVERIFY(read);
    QVERIFY(*read == state);
}

void TestSessions::damagedOrForeignFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("asideAs");

    const QByteArray whole = sessions::sessioncodec::encode(sessionsample::make(7));
    QByteArray flipped = whole;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x20);
    QByteArray later;
    QDataStream out(&later, QIODevice::WriteOnly);
    out << quint32(0x54427373) << quint32(2) << whole;

    QTest::newRow("cut short") << whole.left(whole.size() - 40) << "damaged";
    QTest::newRow("a byte changed") << flipped << "damaged";
    QTest::newRow("empty") << QByteArray() << "damaged";
    QTest::newRow("something after the end") << whole + "x" << "damaged";
    QTest::newRow("another program's file") << QByteArray("[General]\nwindows=3\n") << "foreign";
    QTest::newRow("a later format") << later << "foreign";
}

void TestSessions::damagedOrForeignFileIsSetAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, asideAs);
    QTemporaryDir dir;
    const QString path = dir.filePath("Turnbuckle/session");
    writeFile(path, bytes);
    // A backup that is whole does not make the damaged file count.
    QVERIFY(sessions::sessionfile::save(sessions::sessionfile::backupPath(path, 1), sessionsample::make(6)));

    SessionKeeper keeper(path);
    QCOMPARE(keeper.start(true).kind, StartKind::Fresh);
    const QStringList aside = QDir(dir.filePath("Turnbuckle")).entryList({"session." + asideAs + "-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(contents(dir.filePath("Turnbuckle/" + aside.first())), bytes);

    // The start goes on with a session of its own.
    keeper.addWindow([] { return windowOn({"https://after.test/"}); });
    QVERIFY(keeper.flush());
    const std::optional<sessions::SessionState> read = sessions::sessionfile::load(path);
    QVERIFY(read);
    QCOMPARE(currentAddresses(read->windows), QStringList{"https://after.test/"});
}

void TestSessions::backupsHoldTheTwoSessionsBefore()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("session");
    for (qint64 n = 1; n <= 4; ++n)
        QVERIFY(sessions::sessionfile::save(path, sessionsample::make(n)));
    const auto numberIn = [](const QString &file) {
        const std::optional<sessions::SessionState> read = sessions::sessionfile::load(file);
        return read ? sessionsample::numberOf(*read).value_or(-1) : -1;
    };
    QCOMPARE(numberIn(path), 4);
    QCOMPARE(numberIn(sessions::sessionfile::backupPath(path, 1)), 3);
    QCOMPARE(numberIn(sessions::sessionfile::backupPath(path, 2)), 2);
    // A kill between the steps of a write leaves no file in its place for a moment:
    // the newest whole one is then the first backup.
    QVERIFY(QFile::remove(path));
    QCOMPARE(numberIn(path), 3);
    QVERIFY(sessions::sessionfile::save(path, sessionsample::make(5)));
    QCOMPARE(numberIn(path), 5);
}

void TestSessions::startBringsBackWhatTheLastRunLeft_data()
{
    QTest::addColumn<QList<End>>("runs");
    QTest::addColumn<bool>("restoreAfterCleanEnd");
    QTest::addColumn<StartKind>("kind");
    QTest::addColumn<QStringList>("windows");

    // The first run opens https://first.test/; each later one what its start planned,
    // or https://run-N.test/ on a fresh start.
    const QStringList first{"https://first.test/"};
    QTest::newRow("first start ever") << QList<End>{} << false << StartKind::Fresh << QStringList();
    QTest::newRow("after a clean end") << QList<End>{End::Clean} << false << StartKind::Fresh << QStringList();
    QTest::newRow("after a clean end, chosen to come back")
        << QList<End>{End::Clean} << true << StartKind::Restore << first;
    QTest::newRow("after a crash at once") << QList<End>{End::AtOnce} << false << StartKind::Restore << first;
    QTest::newRow("after a crash later on")
        << QList<End>{End::AfterTheFirstMinute} << false << StartKind::Restore << first;
    QTest::newRow("after two crashes at once") << QList<End>{End::AtOnce, End::AtOnce} << false << StartKind::Offer
                                               << first;
    // The start that offered holds its own window on the recovery page: what it
    // offers again is still the user's session.
    QTest::newRow("after three crashes at once")
        << QList<End>{End::AtOnce, End::AtOnce, End::AtOnce} << true << StartKind::Offer << first;
    QTest::newRow("a crash after the first minute ends the loop")
        << QList<End>{End::AtOnce, End::AfterTheFirstMinute} << false << StartKind::Restore << first;
    QTest::newRow("a clean end ends the loop")
        << QList<End>{End::AtOnce, End::Clean, End::AtOnce} << false << StartKind::Restore
        << QStringList{"https://run-2.test/"};
}

void TestSessions::startBringsBackWhatTheLastRunLeft()
{
    QFETCH(QList<End>, runs);
    QFETCH(bool, restoreAfterCleanEnd);
    QFETCH(StartKind, kind);
    QFETCH(QStringList, windows);
    QTemporaryDir dir;
    const QString path = dir.filePath("session");
    for (int n = 0; n < runs.size(); ++n)
        runProgram(path, runs[n], n == 0 ? QStringLiteral("https://first.test/") : QStringLiteral("https://run-%1.test/").arg(n));

    SessionKeeper keeper(path);
    const sessions::StartPlan plan = keeper.start(restoreAfterCleanEnd);
    QCOMPARE(plan.kind, kind);
    QCOMPARE(currentAddresses(plan.windows), windows);
    QCOMPARE(keeper.offeredWindows().isEmpty(), kind != StartKind::Offer);
}

void TestSessions::recoveryPageOpensTheOfferedWindows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("session");
    {
        SessionKeeper keeper(path, {20, kTestMinuteMs});
        keeper.start(false);
        for (const char *address : {"https://one.test/", "https://two.test/", "https://three.test/"})
            keeper.addWindow([window = windowOn({address})] { return window; });
        keeper.flush();
    }
    runProgram(path, End::AtOnce, QString());
    SessionKeeper keeper(path, {20, kTestMinuteMs});
    QCOMPARE(keeper.start(false).kind, StartKind::Offer);
    QSignalSpy opened(&keeper, &SessionKeeper::openRequested);
    // One window first, as a user does who suspects one of them.
    QVERIFY(keeper.openOffered(1));
    QCOMPARE(currentAddresses(opened.takeFirst().at(0).value<QList<SavedWindow>>()), QStringList{"https://two.test/"});
    QVERIFY(!keeper.openOffered(5));
    QVERIFY(keeper.openOffered(-1));
    QCOMPARE(currentAddresses(opened.takeFirst().at(0).value<QList<SavedWindow>>()),
             (QStringList{"https://one.test/", "https://three.test/"}));
    QVERIFY(!keeper.openOffered(-1));
    // Opened, they are offered no more, not even after a restart.
    keeper.flush();
    QCOMPARE(sessions::sessionfile::load(path)->offered.size(), 0);
}

void TestSessions::closedWindowsComeBackMostRecentFirst()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("session");
    quint64 sixth = 0;
    {
        SessionKeeper keeper(path);
        keeper.start(false);
        keeper.addWindow([] { return windowOn({"https://stays.test/"}); });
        QSignalSpy changed(&keeper, &SessionKeeper::closedWindowsChanged);
        for (int n = 1; n <= 12; ++n) {
            const SavedWindow window = windowOn({"https://before.test/", QStringLiteral("https://closed-%1.test/").arg(n)});
            keeper.windowClosed(keeper.addWindow([window] { return window; }));
        }
        QCOMPARE(changed.size(), 12);
        QStringList expected;
        for (int n = 12; n >= 3; --n)
            expected << QStringLiteral("https://closed-%1.test/").arg(n);
        QList<SavedWindow> closed;
        for (const sessions::ClosedWindow &window : keeper.closedWindows())
            closed << window.window;
        QCOMPARE(currentAddresses(closed), expected);
        sixth = keeper.closedWindows().at(6).id;

        // Ctrl+Shift+T: the most recent one, with its back and forward history.
        QSignalSpy opened(&keeper, &SessionKeeper::openRequested);
        QVERIFY(keeper.reopenLastClosed());
        const QList<SavedWindow> reopened = opened.takeFirst().at(0).value<QList<SavedWindow>>();
        QCOMPARE(reopened.size(), 1);
        QCOMPARE(reopened.first().pages.size(), 2);
        QCOMPARE(reopened.first().pages.last().address, QStringLiteral("https://closed-12.test/"));
        QCOMPARE(keeper.closedWindows().size(), 9);
        keeper.endSession();
    }
    // After a restart: the same list, behind the window the clean end left open.
    SessionKeeper keeper(path);
    QCOMPARE(keeper.start(false).kind, StartKind::Fresh);
    QList<SavedWindow> closed;
    for (const sessions::ClosedWindow &window : keeper.closedWindows())
        closed << window.window;
    QCOMPARE(closed.size(), 10);
    QCOMPARE(currentAddresses(closed).mid(0, 2), (QStringList{"https://stays.test/", "https://closed-11.test/"}));
    // The history page asks for one by its id, which a restart kept.
    QSignalSpy opened(&keeper, &SessionKeeper::openRequested);
    QVERIFY(keeper.reopenClosed(sixth));
    QCOMPARE(currentAddresses(opened.takeFirst().at(0).value<QList<SavedWindow>>()), QStringList{"https://closed-6.test/"});
    QVERIFY(!keeper.reopenClosed(sixth));
    QCOMPARE(keeper.closedWindows().size(), 9);
}

void TestSessions::lastWindowClosedIsTheSession()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("session");
    const auto closeLastWindowAndEnd = [&path] {
        SessionKeeper keeper(path);
        keeper.start(false);
        keeper.windowClosed(keeper.addWindow([] { return windowOn({"https://last.test/"}); }));
        keeper.endSession();
    };
    closeLastWindowAndEnd();
    {
        // Chosen to come back, it comes back as the session, not as a closed window too.
        SessionKeeper keeper(path);
        QCOMPARE(currentAddresses(keeper.start(true).windows), QStringList{"https://last.test/"});
        QVERIFY(keeper.closedWindows().isEmpty());
    }
    closeLastWindowAndEnd();
    // Not chosen, Ctrl+Shift+T brings it back.
    SessionKeeper keeper(path);
    QCOMPARE(keeper.start(false).kind, StartKind::Fresh);
    QCOMPARE(keeper.closedWindows().size(), 1);
    QCOMPARE(keeper.closedWindows().first().window.pages.first().address, QStringLiteral("https://last.test/"));
}

void TestSessions::changeIsOnDiskWithinTwoSeconds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("session");
    SessionKeeper keeper(path);
    keeper.start(false);
    QString address = QStringLiteral("https://first.test/");
    int described = 0;
    const SessionKeeper::WindowKey window = keeper.addWindow([&] {
        ++described;
        return windowOn({address});
    });
    QVERIFY(keeper.flush());
    described = 0;
    QElapsedTimer clock;
    clock.start();
    // A burst of changes, as a page that loads makes: one write for all of them.
    for (int n = 0; n < 50; ++n) {
        address = QStringLiteral("https://page-%1.test/").arg(n);
        keeper.windowChanged(window);
    }
    QTRY_VERIFY_WITH_TIMEOUT(sessions::sessionfile::load(path)
                                 && currentAddresses(sessions::sessionfile::load(path)->windows)
                                        == QStringList{"https://page-49.test/"},
                             2000);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(described, 1);
}

TURNBUCKLE_TEST_MAIN(TestSessions)
#include "tst_sessions.moc"
