/*
 * Works from the outside in: the frame from the client area, then the browser and tabs from the
 * frame.
 */
#include "browser/framelayout.h"

framelayout::Sizes framelayout::fit(float clientWidth, float clientHeight, float frameLeft, float frameTop,
                                    const Sizes &previous)
{
    Sizes next = previous;
    if (const float h = clientHeight - frameTop - 50; h >= 0)
        next.frameHeight = h;
    if (const float w = clientWidth - 2 * frameLeft; w >= 0)
        next.frameWidth = w;
    // Uses the frame height just settled, new or kept: 3000 gives 2595.
    if (const float h = next.frameHeight - 405; h >= 0)
        next.browserHeight = h;
    next.browserWidth = next.frameWidth;
    next.tabsWidth = next.frameWidth;
    return next;
}
