// The engine-age bar: over the top of the first window's page when the engine's fixes
// are more than a year old, in no other window; "Don't show again for this engine"
// lasts across starts until another engine runs; the close button for this start only.
#include "browser/engine/browsercontrol.h"
#include "browser/engineagebar/engineagebar.h"
#include "browser/pages/pageholder.h"
#include "browser/settingkeys.h"
#include "browser/window/frmbrowser.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// Builds the report of a chosen engine on a chosen day and starts the program with it, to see when
// the engine-age bar appears and how long a dismissal lasts. The age comes from the real ageOf, so
// the versions and dates here decide whether the bar is due. Tests look the bar up by name in a
// window, and restarts are played by several programs, one after another, on one settings file.
engineage::Report engine(const QString &qtWebEngine, const QString &securityPatch, const QDate &today)
{
    const engineage::Versions versions{qtWebEngine, QStringLiteral("102.0.5005.177"), securityPatch};
    return {versions, engineage::ageOf(versions, today)};
}

// Fixes of November 2022 seen in January 2027 are 50 months old, well past the limit of 12. This
// is built before main runs, so making it must not need an application object.
const engineage::Report kOld = engine(QStringLiteral("6.4.2"), QStringLiteral("108.0.5359.94"), QDate(2027, 1, 4));

// Gives null when the window has no such bar. A bar that is merely hidden would still be found, so
// a null result means it was removed or never made.
EngineAgeBar *barOf(frmBrowser &window)
{
    return window.findChild<EngineAgeBar *>(QStringLiteral("EngineAgeBar"));
}
} // namespace

class TestEngineAgeBar : public QObject
{
    Q_OBJECT
private slots:
    void firstWindowAloneShowsIt();
    void eachButtonLastsItsOwnTime_data();
    void eachButtonLastsItsOwnTime();
    void youngEngineShowsNothing();
};

void TestEngineAgeBar::firstWindowAloneShowsIt()
{
    TestProgram program(TestProgram::WithFakeBrowser, QString(), QString(), kOld);
    frmBrowser &first = program.start();
    EngineAgeBar *bar = barOf(first);
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->lblEngineAge->text(), engineage::warning(kOld));
    QCOMPARE(bar->cmdDontShowAgain->text(), QStringLiteral("Don't show again for this engine"));

    // Across the top of the page, and along with it when the window changes size.
    QWidget *page = first.pages().current()->widget();
    QCOMPARE(bar->geometry().topLeft(), page->geometry().topLeft());
    first.resize(first.width() + 120, first.height());
    // Waits, since the new size may reach the page and the bar only once events have been handled.
    QTRY_COMPARE(bar->width(), page->width());
    QVERIFY(bar->height() > 0 && bar->height() < page->height() / 2);

    frmBrowser &second = program.program->openWindow(QString(), false);
    QVERIFY(!barOf(second));
}

void TestEngineAgeBar::eachButtonLastsItsOwnTime_data()
{
    // Holds the button's object name, which the test looks up; a name that matches no button would
    // give a null pointer there.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Don't show again for this engine") << "cmdDontShowAgain" << true;
    QTest::newRow("close, for this start") << "cmdCloseBar" << false;
}

void TestEngineAgeBar::eachButtonLastsItsOwnTime()
{
    QFETCH(QString, button);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    // One settings file for all the programs below. The folder is declared before them, so it
    // outlives them.
    const QString store = dir.filePath(QStringLiteral("Turnbuckle.conf"));
    {
        // The block ends this program before the next one starts, as a real restart would.
        TestProgram program(TestProgram::WithFakeBrowser, store, QString(), kOld);
        EngineAgeBar *bar = barOf(program.start());
        QVERIFY(bar);
        bar->findChild<QAbstractButton *>(button)->click();
        QTRY_VERIFY(!barOf(program.window()));
        // Only the lasting dismissal is written, as the engine's identity, here
        // 6.4.2/108.0.5359.94. The close button must leave the setting empty.
        QCOMPARE(settingkeys::read(*program.store, settingkeys::kEngineAgeDismissed),
                 kept ? kOld.versions.identity() : QString());
    }
    {
        TestProgram again(TestProgram::WithFakeBrowser, store, QString(), kOld);
        QCOMPARE(barOf(again.start()) != nullptr, !kept);
    }
    // A newer engine, still old: told of afresh.
    TestProgram updated(TestProgram::WithFakeBrowser, store, QString(),
                        engine(QStringLiteral("6.4.3"), QStringLiteral("110.0.5481.104"), QDate(2027, 1, 4)));
    // For the kept row this shows that the stored identity is compared and not just found:
    // 6.4.3/110.0.5481.104 differs from it, so the bar returns.
    QVERIFY(barOf(updated.start()));
}

void TestEngineAgeBar::youngEngineShowsNothing()
{
    // July 2026 to January 2027 is 6 months, within the year, so even the first window gets no
    // bar.
    TestProgram program(TestProgram::WithFakeBrowser, QString(), QString(),
                        engine(QStringLiteral("6.11.2"), QStringLiteral("151.0.7922.71"), QDate(2027, 1, 4)));
    QVERIFY(!barOf(program.start()));
}

TURNBUCKLE_TEST_MAIN(TestEngineAgeBar)
#include "tst_engineagebar.moc"
