// Where a new main window goes: a step below and right of the window it came
// from, kept on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace cascade {

// In device-independent pixels, about a title bar's height.
inline constexpr int kStep = 30;

// The top left corner for a window of `frame` size after the window at `opener`,
// on `screen` (its available area). Where a step would take the window past the
// screen's right or bottom edge, it starts again at that side's beginning.
QPoint next(const QRect &opener, const QSize &frame, const QRect &screen);

} // namespace cascade
