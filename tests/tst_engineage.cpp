// The engine's age: the month its security fixes came out, from a table of Chromium
// releases given to it and the four-week rhythm past the table's end, the line a year
// draws, and the words the user reads.
#include "engineage/chromiumreleases.h"
#include "engineage/engineage.h"
#include "support/testmain.h"

#include <QTest>

namespace {
// Checks how an engine's version strings become a release date, an age in months, an outdated
// verdict and the user's warning. The date and age cases run against this small table, so they
// hold however the program's own table grows. The wording and Debian cases pass no table and rely
// on the default of ageOf, and another case checks the program's table row by row. Today's date is
// passed in throughout rather than read from the clock, so results do not depend on the day of the
// run.
constexpr engineage::ChromiumRelease kTable[] = {{100, 2022, 3, 29}, {101, 2022, 4, 26}, {102, 2022, 5, 24}};

// The engine is built on Chromium 100 here, while the fixes come from securityPatch. Keeping the
// two majors apart shows which one was used, and an empty securityPatch brings out the fallback to
// 100.
engineage::Age ageOn(const QString &securityPatch, const QDate &today)
{
    return engineage::ageOf({QStringLiteral("6.4.2"), QStringLiteral("100.0.1.2"), securityPatch}, today,
                            std::begin(kTable), std::end(kTable));
}
} // namespace

class TestEngineAge : public QObject
{
    Q_OBJECT
private slots:
    void releaseFromTheTable_data();
    void releaseFromTheTable();
    void olderThanAYearIsOutdated_data();
    void olderThanAYearIsOutdated();
    void engineWithoutVersionsIsNotJudged();
    void warningSaysHowOldWhatItMeansAndWhatToDo();
    void programTableRunsInOrder();
    void debianEnginesOnTheirDay_data();
    void debianEnginesOnTheirDay();
};

void TestEngineAge::releaseFromTheTable_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<QDate>("released");
    QTest::newRow("a row") << 101 << QDate(2022, 4, 26);
    QTest::newRow("the last row") << 102 << QDate(2022, 5, 24);
    // Past the last row each further major adds 28 days: 24 May 2022 plus 28 is 21 June for 103,
    // and plus 84 is 16 August for 105.
    QTest::newRow("one past the end") << 103 << QDate(2022, 6, 21);
    QTest::newRow("three past the end") << 105 << QDate(2022, 8, 16);
    // A major below the first row gets the first row's date rather than an invalid one.
    QTest::newRow("before the table") << 90 << QDate(2022, 3, 29);
}

void TestEngineAge::releaseFromTheTable()
{
    QFETCH(int, major);
    QFETCH(QDate, released);
    QCOMPARE(engineage::firstRelease(major, std::begin(kTable), std::end(kTable)), released);
}

void TestEngineAge::olderThanAYearIsOutdated_data()
{
    QTest::addColumn<QString>("securityPatch");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("months");
    QTest::addColumn<bool>("outdated");
    QTest::newRow("same month") << "101.0.4951.41" << QDate(2022, 4, 30) << 0 << false;
    // Months are counted by the calendar, without the day: 26 April 2022 to 1 April 2023 gives 12,
    // though the full year is not up. Outdated starts above 12, so this is still false.
    QTest::newRow("a year to the month") << "101.0.4951.41" << QDate(2023, 4, 1) << 12 << false;
    // Only five days past the full year, yet already 13, because May has begun.
    QTest::newRow("the month after") << "101.0.4951.41" << QDate(2023, 5, 1) << 13 << true;
    // The start is the computed 16 August 2022, so the last day of August 2023 still gives 12 and
    // the next day 13.
    QTest::newRow("past the table, a year") << "105.0.5195.52" << QDate(2023, 8, 31) << 12 << false;
    QTest::newRow("past the table, more") << "105.0.5195.52" << QDate(2023, 9, 1) << 13 << true;
    // January 2021 lies 16 months before May 2022; the age stops at 0 instead of going negative.
    QTest::newRow("a clock before the release") << "102.0.5005.61" << QDate(2021, 1, 1) << 0 << false;
}

void TestEngineAge::olderThanAYearIsOutdated()
{
    QFETCH(QString, securityPatch);
    QFETCH(QDate, today);
    QFETCH(int, months);
    QFETCH(bool, outdated);
    const engineage::Age age = ageOn(securityPatch, today);
    QCOMPARE(age.major, engineage::majorOf(securityPatch));
    QCOMPARE(age.months, months);
    QCOMPARE(age.outdated(), outdated);
}

void TestEngineAge::engineWithoutVersionsIsNotJudged()
{
    // No version of the fixes: the Chromium the engine is built on stands for them.
    QCOMPARE(ageOn(QString(), QDate(2024, 1, 1)).major, 100);
    const engineage::Age unknown =
        engineage::ageOf({QStringLiteral("6.4.2"), QString(), QString()}, QDate(2030, 1, 1), std::begin(kTable),
                         std::end(kTable));
    // Major 0 stands for an unknown engine. It must not count as outdated even in 2030, or the
    // user would be warned without any version to base it on.
    QCOMPARE(unknown.major, 0);
    QVERIFY(!unknown.outdated());
}

void TestEngineAge::warningSaysHowOldWhatItMeansAndWhatToDo()
{
    const engineage::Versions engine{QStringLiteral("6.4.2"), QStringLiteral("102.0.5005.177"),
                                     QStringLiteral("108.0.5359.94")};
    // November 2022 to January 2027 is 4 * 12 + 2 = 50 months, which the text must give as 4 years
    // and 2 months.
    const engineage::Report report{engine, engineage::ageOf(engine, QDate(2027, 1, 4))};
    QCOMPARE(report.age.months, 50);
    const QString text = engineage::warning(report);
    for (const char *part : {"security fixes are 4 years and 2 months old", "Qt WebEngine 6.4.2",
                             "Chromium 108 of November 2022", "visit only sites you trust",
                             "Install a newer Qt WebEngine, or a newer release of your system."})
        QVERIFY2(text.contains(QLatin1String(part)), qPrintable(text));
    // The summary shortens Chromium versions to their majors, while the identity keeps the full
    // version of the fixes, so it changes with a smaller update too.
    QCOMPARE(engine.summary(), QStringLiteral("Qt WebEngine 6.4.2, Chromium 102, security fixes from Chromium 108"));
    QCOMPARE(engine.identity(), QStringLiteral("6.4.2/108.0.5359.94"));
    // One takes the singular, and a zero part is left out: 12 has no months to name, and 25 is 2 *
    // 12 + 1.
    QCOMPARE(engineage::spanText(1), QStringLiteral("1 month"));
    QCOMPARE(engineage::spanText(12), QStringLiteral("1 year"));
    QCOMPARE(engineage::spanText(25), QStringLiteral("2 years and 1 month"));
}

void TestEngineAge::programTableRunsInOrder()
{
    // A typo in a row would move every version after it: each follows the one before,
    // and no Chromium release ever came within three weeks or beyond seven of the last.
    const auto &table = engineage::kChromiumReleases;
    // Starts at the second row because each is held against its predecessor. An invalid first row
    // fails as well: daysTo then returns 0, below the lower bound.
    for (std::size_t i = 1; i < table.size(); ++i) {
        const QDate before(table[i - 1].year, table[i - 1].month, table[i - 1].day);
        const QDate row(table[i].year, table[i].month, table[i].day);
        QVERIFY2(row.isValid() && table[i].major == table[i - 1].major + 1, qPrintable(QString::number(table[i].major)));
        QVERIFY2(before.daysTo(row) >= 21 && before.daysTo(row) <= 63, qPrintable(QString::number(table[i].major)));
    }
}

void TestEngineAge::debianEnginesOnTheirDay_data()
{
    QTest::addColumn<QString>("securityPatch");
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("outdated");
    // Debian 12's, 13's and unstable's Qt WebEngine, on one winter's day.
    QTest::newRow("Qt 6.4.2") << "108.0.5359.94" << "November 2022" << true;
    // January 2025 to January 2027 is 24 months and so outdated; July 2026 in the next row is 6
    // months back and is not.
    QTest::newRow("Qt 6.8.2") << "132.0.6834.111" << "January 2025" << true;
    QTest::newRow("Qt 6.11.2") << "151.0.7922.71" << "July 2026" << false;
}

void TestEngineAge::debianEnginesOnTheirDay()
{
    QFETCH(QString, securityPatch);
    QFETCH(QString, month);
    QFETCH(bool, outdated);
    const engineage::Age age = engineage::ageOf({QString(), QString(), securityPatch}, QDate(2027, 1, 4));
    QCOMPARE(engineage::releaseMonth(age), month);
    QCOMPARE(age.outdated(), outdated);
}

TURNBUCKLE_TEST_MAIN(TestEngineAge)
#include "tst_engineage.moc"
