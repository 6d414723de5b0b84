// The zoom factors Ctrl+plus and Ctrl+minus step through, and the range a kept
// zoom must lie in.
#pragma once

#include <array>

namespace reading {

inline constexpr std::array<double, 15> kZoomSteps{0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0,
                                                   1.1,  1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// The step `step` places away from the one nearest `factor`, held to the table's
// ends; 0 gives the normal size.
double steppedZoom(double factor, int step);

// Whether `factor` is a zoom the table can reach: a value read back from the store
// may have been edited by hand.
bool isReachableZoom(double factor);

} // namespace reading
