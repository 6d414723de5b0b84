// A damaged store never stops the main window: it loads and shows, uses what it
// can read, and the next write lands or fails without taking other values along.
#include "browser/window/frmbrowser.h"
#include "customize/colorscheme.h"
#include "search/enginecatalogue.h"
#include "support/damagedstores.h"
#include "support/storelayout.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace {
QByteArray contentOf(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QString checkedEngineEntry(frmBrowser &w)
{
    QStringList checked;
    for (const enginecatalogue::Engine &e : enginecatalogue::kEngines) {
        if (controls::menuEntry(w, e.menuEntry)->isChecked())
            checked << e.menuEntry;
    }
    return checked.join(' ');
}
} // namespace

class TestDamagedStore : public QObject
{
    Q_OBJECT
private slots:
    void windowSurvives_data();
    void windowSurvives();
    void cleanupTestCase();

private:
    int m_cases = 0;
};

void TestDamagedStore::windowSurvives_data()
{
    QTest::addColumn<int>("index");
    const QList<damagedstores::Case> cases = damagedstores::cases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].name) << i;
}

void TestDamagedStore::windowSurvives()
{
    QFETCH(int, index);
    const damagedstores::Case damage = damagedstores::cases()[index];
    QTemporaryDir dir;
    const QString folder = dir.filePath("config");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/Turnbuckle.conf";
    damage.make(file);
    const QByteArray damaged = contentOf(file);
    const storelayout::State before = damage.setAside ? storelayout::State() : storelayout::read(file);

    {
        TestProgram t(TestProgram::WithFakeBrowser, file);
        frmBrowser &w = t.start();
        QVERIFY(w.isVisible());
        ++m_cases;
        // As root nothing is unreadable or read-only: only the unprivileged start
        // (tst_engine_damagedstart) sees those cases as the user would.
        const bool meaningful = !damage.needsUnprivileged || geteuid() != 0;
        if (meaningful && damage.checkMark != damagedstores::kAnyMark)
            QCOMPARE(checkedEngineEntry(w), damage.checkMark);
        if (meaningful && damage.designTextColour)
            QCOMPARE(controls::addressBar(w)->palette().color(QPalette::Text),
                     QApplication::palette(controls::addressBar(w)).color(QPalette::Text));

        controls::addressBar(w)->setEditText("https://after.test/");
        controls::surfButton(w)->click();
        QCOMPARE(t.fake()->navigations.last(), QString("https://after.test/"));
    }

    // Set aside whole, never deleted; the new store holds only what was written since.
    if (damage.setAside) {
        const QStringList aside = damagedstores::setAsideFiles(file);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contentOf(aside.first()), damaged);
    }
    const storelayout::State after = storelayout::read(file);
    const QList<storelayout::Key> written{{"MRURL", "0"}, {"cbocount", "count"}};
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (!written.contains(it.key()))
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key().second + " changed"));
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestDamagedStore::cleanupTestCase()
{
    // Reaching here means no case brought the process down.
    std::printf("damaged stores: %d cases, crashes: 0\n", m_cases);
}

TURNBUCKLE_TEST_MAIN(TestDamagedStore)
#include "tst_damagedstore.moc"
