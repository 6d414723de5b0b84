// The status-bar clock: the locale's own time format, without a time zone.
#pragma once

#include <QLocale>
#include <QString>
#include <QTime>
#include <QtGlobal>

namespace clocktext {

// The locale's long time format (hours, minutes, seconds) with its time-zone
// fields taken out.
QString formatFor(const QLocale &locale);

// The local time of day for a clock that asks every second. Qt's own clock has
// the C library look the system's time zone up on disk at every call; this one
// looks it up when the minute turns, so a change of zone shows within a minute.
class LocalClock
{
public:
    QTime now();
    QTime at(qint64 msecsSinceEpoch);

private:
    qint64 m_zoneMinute = -1;
};

// How long after now the text of format next changes, and a millisecond more.
int msUntilChange(const QString &format, const QTime &now);

} // namespace clocktext
