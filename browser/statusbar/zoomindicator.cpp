/*
 * Shows the current page's zoom factor and hides at the normal one. A zoom change and a change of
 * page both end in showZoom, which sets the text and then has place work out the geometry from it.
 * The event filters on the two panels call place again when either one moves or resizes.
 */
#include "browser/statusbar/zoomindicator.h"

#include "browser/pages/pageholder.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>

ZoomIndicator::ZoomIndicator(QLabel *panel, QWidget *nextPanel, PageHolder &pages)
    : QToolButton(panel), m_panel(panel), m_nextPanel(nextPanel), m_pages(pages)
{
    setObjectName(QStringLiteral("ZoomLevel"));
    setAccessibleName(QStringLiteral("Zoom"));
    setToolTip(QStringLiteral("Zoom of this site: click for 100 %"));
    setAutoRaise(true);
    // Over the panel's text: a status as long as the panel ends under it.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_panel->installEventFilter(this);
    m_nextPanel->installEventFilter(this);
    connect(this, &QToolButton::clicked, this, [this] { m_pages.current()->zoom(0); });
    connect(&m_pages, &PageHolder::zoomChanged, this, &ZoomIndicator::showZoom);
    connect(&m_pages, &PageHolder::currentChanged, this, [this] { showZoom(m_pages.current()->zoomFactor()); });
}

QString ZoomIndicator::textFor(double factor)
{
    return QString::number(std::lround(factor * 100)) + QStringLiteral(" %");
}

void ZoomIndicator::showZoom(double factor)
{
    // Compared as shown, not as doubles: 1.004 rounds to 100 % and counts as normal.
    const bool normal = textFor(factor) == textFor(1.0);
    if (!normal) {
        setText(textFor(factor));
        // After setText, since the width comes from the size hint of the new text.
        place();
    }
    setVisible(!normal);
}

void ZoomIndicator::place()
{
    const QRect inside = m_panel->contentsRect();
    // The difference of the two x() is the neighbour's left edge within this panel: at 100 and
    // 290, right is at most 189, and a width of 40 starts at 150.
    const int right = std::min(inside.right(), m_nextPanel->x() - m_panel->x() - 1);
    const int width = sizeHint().width();
    setGeometry(right + 1 - width, inside.top(), width, inside.height());
}

bool ZoomIndicator::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_panel || watched == m_nextPanel)
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return QToolButton::eventFilter(watched, event);
}
