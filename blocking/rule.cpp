/*
 * Maps a skip reason to a short phrase. The switch has no default branch, so compilers that warn
 * about unhandled enumerators can point at a newly added reason; a value outside the enum gets
 * past the switch and yields a null QString.
 */
#include "blocking/rule.h"

namespace blocking {

QString skipReasonName(SkipReason reason)
{
    switch (reason) {
    case SkipReason::Comment:
        return QStringLiteral("comment");
    case SkipReason::Empty:
        return QStringLiteral("empty");
    case SkipReason::Cosmetic:
        return QStringLiteral("cosmetic");
    case SkipReason::Scriptlet:
        return QStringLiteral("scriptlet");
    case SkipReason::UnsupportedOption:
        return QStringLiteral("unsupported option");
    case SkipReason::BadRegex:
        return QStringLiteral("bad regex");
    case SkipReason::TooLong:
        return QStringLiteral("too long");
    case SkipReason::Invalid:
        return QStringLiteral("invalid");
    case SkipReason::Inactive:
        return QStringLiteral("inactive");
    case SkipReason::Cancelled:
        return QStringLiteral("cancelled by badfilter");
    }
    return QString();
}

} // namespace blocking
