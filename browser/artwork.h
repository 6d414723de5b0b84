// The program's pictures, drawn from their vector sources at the screen's density.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace artwork {

// The championship belt: window icon of every window.
QIcon programIcon();
// Starts drawing the splash picture on a thread of its own. The engine's start keeps
// the user-interface thread waiting for its helper processes just before the splash
// is built, so the picture is ready by then instead of adding to the start.
void prepareSplash(qreal devicePixelRatio);
// The splash picture, 325 × 250 device-independent pixels: the prepared one when it
// was prepared for this density, else drawn now.
QPixmap splash(qreal devicePixelRatio);

} // namespace artwork
