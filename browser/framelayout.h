// Sizes of the browser frame, the browser and the tab strip for a client area.
#pragma once

namespace framelayout {

// All in twips.
struct Sizes
{
    float frameWidth;
    float frameHeight;
    float browserWidth;
    float browserHeight;
    float tabsWidth;
};

// The frame reaches to 50 twips above the bottom edge and spans the width; the
// browser stops 405 twips above the frame's bottom. A size that would come out
// negative is not applied: that control keeps its previous size.
Sizes fit(float clientWidth, float clientHeight, float frameLeft, float frameTop, const Sizes &previous);

} // namespace framelayout
