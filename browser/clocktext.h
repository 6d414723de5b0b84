// The status-bar clock: the locale's own time format, without a time zone.
#pragma once

#include <QLocale>
#include <QString>

namespace clocktext {

// The locale's long time format (hours, minutes, seconds) with its time-zone
// fields taken out.
QString formatFor(const QLocale &locale);

} // namespace clocktext
