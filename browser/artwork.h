// The program's pictures, drawn from their vector sources at the screen's density.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace artwork {

// The championship belt: window icon of every window.
QIcon programIcon();
// The splash picture, 325 × 250 device-independent pixels.
QPixmap splash(qreal devicePixelRatio);

} // namespace artwork
