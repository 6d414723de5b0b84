// Pictures rendered from SVG, so they stay crisp on high-density screens.
#include "browser/artwork.h"

#include <QPainter>
#include <QSvgRenderer>

QIcon artwork::programIcon()
{
    return QIcon(QStringLiteral(":/art/belt.svg"));
}

QPixmap artwork::splash(qreal devicePixelRatio)
{
    const QSize size(325, 250);
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::white);
    QSvgRenderer renderer(QStringLiteral(":/art/splash.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return pixmap;
}
