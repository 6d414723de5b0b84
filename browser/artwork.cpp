// Pictures rendered from SVG, so they stay crisp on high-density screens.
#include "browser/artwork.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <future>

namespace {

// Drawn into an image, which unlike a pixmap may be painted on any thread.
QImage drawSplash(qreal devicePixelRatio)
{
    const QSize size(325, 250);
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QSvgRenderer renderer(QStringLiteral(":/art/splash.svg"));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

struct PreparedSplash
{
    qreal devicePixelRatio = 0;
    std::future<QImage> image;
};

PreparedSplash &prepared()
{
    static PreparedSplash splash;
    return splash;
}

} // namespace

QIcon artwork::programIcon()
{
    return QIcon(QStringLiteral(":/art/belt.svg"));
}

void artwork::prepareSplash(qreal devicePixelRatio)
{
    prepared().devicePixelRatio = devicePixelRatio;
    prepared().image = std::async(std::launch::async, drawSplash, devicePixelRatio);
}

QPixmap artwork::splash(qreal devicePixelRatio)
{
    PreparedSplash &ready = prepared();
    if (ready.image.valid() && ready.devicePixelRatio == devicePixelRatio)
        return QPixmap::fromImage(ready.image.get());
    return QPixmap::fromImage(drawSplash(devicePixelRatio));
}
