#include "history/frecency.h"

#include <cmath>
#include <limits>

namespace history::frecency {

namespace {
constexpr double kTauSeconds = kHalfLifeDays * 86400 / 0.69314718055994530942;
// Score steps of about half a minute of recency; 30 bits of them reach past the year 3000.
constexpr double kSteps = 65536;
constexpr qint64 kMaxStep = (qint64(1) << 30) - 1;
} // namespace

double none()
{
    return -std::numeric_limits<double>::infinity();
}

double afterVisit(double score, qint64 msecsSinceEpoch)
{
    const double visit = double(qMax<qint64>(msecsSinceEpoch, 0)) / 1000 / kTauSeconds;
    if (std::isinf(score))
        return visit;
    const double high = std::max(score, visit);
    return high + std::log1p(std::exp(-std::fabs(score - visit)));
}

qint64 rankKey(double score, qint64 id)
{
    const qint64 step = std::isfinite(score) ? std::llround(qBound(0.0, score * kSteps, double(kMaxStep))) : 0;
    return (step << 32) | (id & kIdMask);
}

} // namespace history::frecency
