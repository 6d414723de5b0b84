// The program's pictures, drawn from their vector sources at the screen's density.
#pragma once

#include <QIcon>
#include <QLatin1String>
#include <QPixmap>

namespace artwork {

// The championship belt: window icon of every window.
QIcon programIcon();
// The picture of the toolbar's image list that `key` names.
QIcon toolbarImage(QLatin1String key);
// The picture in `source` (an SVG file), drawn at each size and density it is
// shown at; making one reads nothing yet.
QIcon drawnIcon(const QString &source);

// Starts drawing, on a thread of its own, the splash picture and the icons the
// first window shows at once: the toolbar's images at their size and the program
// icon at the sizes a window manager is given. The engine's start keeps the
// user-interface thread waiting for its helper processes just before the splash
// is built, so the pictures are ready by then instead of adding to the start.
void prepare(qreal devicePixelRatio);
// The splash picture, 325 × 250 device-independent pixels: the prepared one when it
// was prepared for this density, else drawn now.
QPixmap splash(qreal devicePixelRatio);

} // namespace artwork
