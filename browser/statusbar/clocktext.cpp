// The clock's format from the locale's long time format, the local time it shows,
// and when it next changes.
#include "browser/statusbar/clocktext.h"

#include <QDateTime>

#include <algorithm>
#include <ctime>

QString clocktext::formatFor(const QLocale &locale)
{
    const QString longFormat = locale.timeFormat(QLocale::LongFormat);
    QString format;
    bool quoted = false;
    for (const QChar c : longFormat) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            format += c;
    }
    return format.simplified();
}

int clocktext::msUntilChange(const QString &format, const QTime &now)
{
    // A format without seconds changes with the minute; a literal 's' in quotes only
    // brings the next tick forward.
    const int period = format.contains(QLatin1Char('s')) ? 1000 : 60 * 1000;
    const int into = (now.second() * 1000 + now.msec()) % period;
    return period - into + 1;
}

QTime clocktext::LocalClock::now()
{
    return at(QDateTime::currentMSecsSinceEpoch());
}

QTime clocktext::LocalClock::at(qint64 msecsSinceEpoch)
{
    const qint64 minute = msecsSinceEpoch / 60000;
    if (minute != m_zoneMinute) {
        tzset();
        m_zoneMinute = minute;
    }
    // localtime_r converts with the zone tzset() read last, and reads nothing itself.
    const std::time_t seconds = std::time_t(msecsSinceEpoch / 1000);
    std::tm parts{};
    if (!localtime_r(&seconds, &parts))
        return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch).time();
    // A leap second shows as the last second of its minute.
    return QTime(parts.tm_hour, parts.tm_min, std::min(parts.tm_sec, 59), int(msecsSinceEpoch % 1000));
}
