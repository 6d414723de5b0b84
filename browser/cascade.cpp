// The cascade of main windows.
#include "browser/cascade.h"

#include <algorithm>

namespace {
// One axis: a step on from `opener`, or back to the screen's start when the window
// would end past the screen; never before the start.
int along(int opener, int extent, int screenStart, int screenExtent)
{
    const int stepped = opener + cascade::kStep;
    if (stepped + extent > screenStart + screenExtent)
        return screenStart;
    return std::max(stepped, screenStart);
}
} // namespace

QPoint cascade::next(const QRect &opener, const QSize &frame, const QRect &screen)
{
    return {along(opener.left(), frame.width(), screen.left(), screen.width()),
            along(opener.top(), frame.height(), screen.top(), screen.height())};
}
