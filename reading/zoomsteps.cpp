/*
 * Moves a zoom factor along the step table from its nearest entry, and checks a factor against the
 * table's ends.
 */
#include "reading/zoomsteps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace reading {

namespace {
std::size_t nearestStep(double factor)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < kZoomSteps.size(); ++i) {
        if (std::abs(kZoomSteps[i] - factor) < std::abs(kZoomSteps[best] - factor))
            best = i;
    }
    return best;
}
} // namespace

double steppedZoom(double factor, int step)
{
    if (step == 0)
        return 1.0;
    // Signed, so that going below place 0 clamps instead of wrapping. 1.2 is nearest 1.25, place
    // 9; step 1 gives 1.5.
    const long next = static_cast<long>(nearestStep(factor)) + step;
    return kZoomSteps[std::size_t(std::clamp<long>(next, 0, long(kZoomSteps.size()) - 1))];
}

bool isReachableZoom(double factor)
{
    return factor >= kZoomSteps.front() && factor <= kZoomSteps.back();
}

} // namespace reading
