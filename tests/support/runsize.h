// How long the long checks run: bounded by default (what CI runs), full when
// TURNBUCKLE_RUN=full (scripts/reliability --full).
#pragma once

#include <QString>

namespace runsize {

inline bool full()
{
    return qEnvironmentVariable("TURNBUCKLE_RUN") == QLatin1String("full");
}

inline int pick(int bounded, int fullRun)
{
    return full() ? fullRun : bounded;
}

} // namespace runsize
