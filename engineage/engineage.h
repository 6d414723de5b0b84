// How old the engine's security fixes are, told from the Chromium version they come
// from and the month that version first came out (chromiumreleases.h). No widgets and
// no engine here: the engine's versions come in as text (browser/engine/engineversions.h).
#pragma once

#include <QDate>
#include <QString>

namespace engineage {

struct ChromiumRelease
{
    int major;
    int year;
    int month;
    int day;
};

// The engine as Qt WebEngine names itself.
struct Versions
{
    QString qtWebEngine;   // "6.4.2"
    QString chromium;      // the Chromium it is built on, "102.0.5005.177"
    QString securityPatch; // the Chromium its security fixes come from, "108.0.5359.94"

    // One text per engine: what "Don't show again for this engine" is kept for.
    QString identity() const;
    // "Qt WebEngine 6.4.2, Chromium 102, security fixes from Chromium 108"
    QString summary() const;
    // The same with whole version numbers.
    QString details() const;
};

struct Age
{
    // The Chromium major version the fixes come from; 0 when the engine gave none.
    int major = 0;
    // When that version first came out.
    QDate released;
    // Calendar months from its month to the month of the start.
    int months = 0;

    // Older than a year: the first window says so.
    bool outdated() const { return months > 12; }
};

// What the user is told of the engine they run on.
struct Report
{
    Versions versions;
    Age age;
};

// 108 for "108.0.5359.94"; 0 for a text that does not start with a number.
int majorOf(const QString &version);

// The day `major` first came out: its row of `releases` (ascending); past the last
// row, four weeks a version after it; before the first row, the first row's day, so
// an engine older than the table counts as at least that old.
QDate firstRelease(int major, const ChromiumRelease *begin, const ChromiumRelease *end);

// How old the security fixes of `versions` are on `today`, by `releases`.
Age ageOf(const Versions &versions, const QDate &today, const ChromiumRelease *begin, const ChromiumRelease *end);
// By the program's own table.
Age ageOf(const Versions &versions, const QDate &today);

// "4 years and 2 months", "1 year", "7 months".
QString spanText(int months);
// The month the fixes' version came out, "November 2022".
QString releaseMonth(const Age &age);

// The bar's text: how old the fixes are, what that means, what to do.
QString warning(const Report &report);

} // namespace engineage
