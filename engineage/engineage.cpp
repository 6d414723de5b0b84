// The age of the engine's security fixes, and the words for it.
#include "engineage/engineage.h"

#include "engineage/chromiumreleases.h"

#include <QLocale>

namespace engineage {
namespace {

// Chromium's stable channel takes a new major version every four weeks.
constexpr int kDaysPerVersion = 28;

// Going through a number turns "108.0.5359.94" into "108", and a text without a leading number
// into "0".
QString major(const QString &version)
{
    return QString::number(majorOf(version));
}

// Puts dates on one running count of months, so a difference works across a year's end: January
// 2023 (24277) less November 2022 (24275) is 2. The day of the month is ignored.
int monthIndex(const QDate &date)
{
    return date.year() * 12 + date.month();
}

} // namespace

// The patch version is part of it, so an update that only brings newer fixes counts as another
// engine.
QString Versions::identity() const
{
    return qtWebEngine + QLatin1Char('/') + securityPatch;
}

QString Versions::summary() const
{
    return QStringLiteral("Qt WebEngine %1, Chromium %2, security fixes from Chromium %3")
        .arg(qtWebEngine, major(chromium), major(securityPatch));
}

QString Versions::details() const
{
    return QStringLiteral("Qt WebEngine %1, Chromium %2, security fixes from Chromium %3")
        .arg(qtWebEngine, chromium, securityPatch);
}

int majorOf(const QString &version)
{
    return version.section(QLatin1Char('.'), 0, 0).toInt();
}

QDate firstRelease(int major, const ChromiumRelease *begin, const ChromiumRelease *end)
{
    if (begin == end)
        return {};
    const ChromiumRelease *row = begin;
    // Leaves `row` at the last release not above `major`. The walk stops at the first greater one,
    // so the rows must ascend; if even the first is greater, `row` stays there.
    for (const ChromiumRelease *r = begin; r != end && r->major <= major; ++r)
        row = r;
    const QDate day(row->year, row->month, row->day);
    // This also covers a version the table skips: with rows for 100 and 104 only, version 102 gets
    // the day of 100 plus 56 days.
    return major > row->major ? day.addDays(qint64(major - row->major) * kDaysPerVersion) : day;
}

Age ageOf(const Versions &versions, const QDate &today, const ChromiumRelease *begin, const ChromiumRelease *end)
{
    // An engine that names no version of its fixes has the ones it was built on.
    const int fixes = majorOf(versions.securityPatch.isEmpty() ? versions.chromium : versions.securityPatch);
    // The default Age has major 0 and 0 months, so outdated() is false when the version is
    // unknown.
    if (fixes <= 0 || begin == end)
        return {};
    Age age;
    age.major = fixes;
    age.released = firstRelease(fixes, begin, end);
    // A `today` before the release month, as with a clock set wrong, counts as 0 months.
    age.months = qMax(0, monthIndex(today) - monthIndex(age.released));
    return age;
}

Age ageOf(const Versions &versions, const QDate &today)
{
    return ageOf(versions, today, kChromiumReleases.data(), kChromiumReleases.data() + kChromiumReleases.size());
}

// 50 months split into "4 years and 2 months"; a part that is zero is dropped, except that 0 gives
// "0 months".
QString spanText(int months)
{
    const auto count = [](int n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    const int years = months / 12;
    const int rest = months % 12;
    if (years == 0)
        return count(rest, "month", "months");
    if (rest == 0)
        return count(years, "year", "years");
    return count(years, "year", "years") + QStringLiteral(" and ") + count(rest, "month", "months");
}

QString releaseMonth(const Age &age)
{
    // The English locale keeps the month's name in the language of the warning, whatever the
    // system's is.
    return QLocale(QLocale::English).toString(age.released, QStringLiteral("MMMM yyyy"));
}

QString warning(const Report &report)
{
    return QStringLiteral("The web engine's security fixes are %1 old: Turnbuckle runs on Qt WebEngine %2, "
                          "with fixes up to Chromium %3 of %4. Sites can attack it through security holes "
                          "that were fixed long ago, so visit only sites you trust. Install a newer Qt "
                          "WebEngine, or a newer release of your system.")
        .arg(spanText(report.age.months), report.versions.qtWebEngine, QString::number(report.age.major),
             releaseMonth(report.age));
}

} // namespace engineage
