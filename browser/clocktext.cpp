// Derives the clock's format from the locale's long time format.
#include "browser/clocktext.h"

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
