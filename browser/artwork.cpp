// Pictures rendered from SVG, so they stay crisp on high-density screens. Qt's own
// SVG icons read and parse their file as they are made and again each time they are
// drawn at a new size, on the user-interface thread; these read theirs when first
// shown, or take what a thread drew ahead.
#include "browser/artwork.h"

#include "browser/catalogue.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <future>
#include <utility>

namespace {

const QString kProgramIcon = QStringLiteral(":/art/belt.svg");
const QString kSplash = QStringLiteral(":/art/splash.svg");
constexpr QSize kSplashSize(325, 250);
// What X window managers are given of an icon that has no sizes of its own.
constexpr int kWindowIconSizes[] = {16, 32, 64, 128};

QString toolbarSource(QLatin1String key)
{
    return QStringLiteral(":/art/toolbar/%1.svg").arg(key);
}

QString drawingKey(const QString &source, QSize pixels)
{
    return QStringLiteral("%1@%2x%3").arg(source).arg(pixels.width()).arg(pixels.height());
}

// Drawn into an image, which unlike a pixmap may be painted on any thread; at the
// picture's own proportions within `pixels`, as Qt's SVG icons are.
QImage drawIcon(const QString &source, QSize pixels)
{
    QSvgRenderer renderer(source);
    const QSize shown = renderer.defaultSize().scaled(pixels, Qt::KeepAspectRatio);
    QImage image(shown.isEmpty() ? pixels : shown, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    return image;
}

QImage drawSplash(qreal devicePixelRatio)
{
    QImage image(kSplashSize * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QSvgRenderer renderer(kSplash);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), kSplashSize));
    return image;
}

struct Drawings
{
    QImage splash;
    QHash<QString, QImage> icons; // by drawingKey
};

struct Prepared
{
    qreal devicePixelRatio = 0;
    QHash<QString, std::pair<QString, QSize>> icons; // what the thread draws, by drawingKey
    std::shared_future<Drawings> drawings;
};

Prepared &prepared()
{
    static Prepared ahead;
    return ahead;
}

// The prepared drawing of `source` at `pixels`, or a null image.
QImage preparedIcon(const QString &source, QSize pixels)
{
    const Prepared &ahead = prepared();
    const QString key = drawingKey(source, pixels);
    if (!ahead.icons.contains(key))
        return QImage();
    return ahead.drawings.get().icons.value(key);
}

class DrawnIcon final : public QIconEngine
{
public:
    explicit DrawnIcon(QString source) : m_source(std::move(source)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device()->devicePixelRatioF();
        QPixmap drawn = pixmap((QSizeF(rect.size()) * scale).toSize(), mode, state);
        drawn.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, drawn);
    }

    // At `size` device pixels: QIcon asks for the density it is shown at and marks
    // the result with it.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        if (size.isEmpty())
            return QPixmap();
        const quint64 key = quint64(mode) << 40 | quint64(size.width()) << 20 | quint64(size.height());
        QPixmap drawn = m_drawn.value(key);
        if (drawn.isNull()) {
            drawn = draw(size, mode);
            m_drawn.insert(key, drawn);
        }
        return drawn;
    }

    QIconEngine *clone() const override { return new DrawnIcon(*this); }

private:
    QPixmap draw(QSize pixels, QIcon::Mode mode)
    {
        if (mode != QIcon::Normal) {
            // Disabled, active and selected looks come from the style, as for any icon.
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, pixmap(pixels, QIcon::Normal, QIcon::Off), &option);
        }
        QImage image = preparedIcon(m_source, pixels);
        return QPixmap::fromImage(image.isNull() ? drawIcon(m_source, pixels) : std::move(image));
    }

    QString m_source;
    QHash<quint64, QPixmap> m_drawn; // by mode and size in pixels
};

} // namespace

QIcon artwork::drawnIcon(const QString &source)
{
    return QIcon(new DrawnIcon(source));
}

QIcon artwork::programIcon()
{
    return drawnIcon(kProgramIcon);
}

QIcon artwork::toolbarImage(QLatin1String key)
{
    return drawnIcon(toolbarSource(key));
}

void artwork::prepare(qreal devicePixelRatio)
{
    Prepared &ahead = prepared();
    ahead.devicePixelRatio = devicePixelRatio;
    ahead.icons.clear();
    const auto add = [&ahead, devicePixelRatio](const QString &source, int size) {
        const QSize pixels = (QSizeF(size, size) * devicePixelRatio).toSize();
        ahead.icons.insert(drawingKey(source, pixels), {source, pixels});
    };
    for (const char *key : catalogue::kImageKeys)
        add(toolbarSource(QLatin1String(key)), catalogue::kImageSize);
    for (const int size : kWindowIconSizes)
        add(kProgramIcon, size);
    ahead.drawings = std::async(std::launch::async, [devicePixelRatio, icons = ahead.icons] {
        Drawings drawings;
        // The splash first: it is shown first.
        drawings.splash = drawSplash(devicePixelRatio);
        for (auto it = icons.cbegin(); it != icons.cend(); ++it)
            drawings.icons.insert(it.key(), drawIcon(it->first, it->second));
        return drawings;
    }).share();
}

QPixmap artwork::splash(qreal devicePixelRatio)
{
    const Prepared &ahead = prepared();
    if (ahead.drawings.valid() && ahead.devicePixelRatio == devicePixelRatio)
        return QPixmap::fromImage(ahead.drawings.get().splash);
    return QPixmap::fromImage(drawSplash(devicePixelRatio));
}
