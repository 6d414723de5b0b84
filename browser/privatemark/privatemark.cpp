/*
 * Paints a band with a mask and a caption over a toolbar, as a child widget of it. An event filter
 * on the toolbar keeps the two the same size, and the painting works everything out from the
 * current height.
 */
#include "browser/privatemark/privatemark.h"

#include "browser/artwork.h"

#include <QEvent>
#include <QPainter>

namespace {
const QColor kBand(0x2d, 0x24, 0x38);
const QColor kCaption(0xf6, 0xf3, 0xfa);
constexpr int kMargin = 8;
constexpr int kGap = 6;
} // namespace

PrivateMark::PrivateMark(QWidget *toolbar) : QWidget(toolbar), m_mask(artwork::drawnIcon(QStringLiteral(":/art/mask.svg")))
{
    setObjectName(QStringLiteral("PrivateMark"));
    setAccessibleName(QStringLiteral("Private window"));
    const QString kept = QStringLiteral("This window keeps no history; its cookies and cache are gone when the last "
                                        "private window closes");
    setAccessibleDescription(kept);
    setToolTip(kept);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // The filter only hears of later resizes, so the present size is taken here.
    setGeometry(toolbar->rect());
    toolbar->installEventFilter(this);
}

bool PrivateMark::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: the toolbar still gets its own resize.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PrivateMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBand);
    // The mask's picture is twice as wide as it is high.
    const int maskHeight = height() / 2;
    // At a height of 40 the mask is 40 by 20 at (8, 10); its last column is 47, so the caption
    // starts at 47 + 1 + 6 = 54.
    const QRect mask(kMargin, (height() - maskHeight) / 2, 2 * maskHeight, maskHeight);
    m_mask.paint(&painter, mask);
    painter.setPen(kCaption);
    painter.drawText(QRect(mask.right() + 1 + kGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Private"));
}
