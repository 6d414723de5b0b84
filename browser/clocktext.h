// The status-bar clock: the locale's own time format, without a time zone.
#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace clocktext {

// The locale's long time format (hours, minutes, seconds) with its time-zone
// fields taken out.
QString formatFor(const QLocale &locale);

// How long after now the text of format next changes, and a millisecond more.
int msUntilChange(const QString &format, const QTime &now);

} // namespace clocktext
