#include "browser/pages/wheelzoom.h"

#include "browser/engine/browsercontrol.h"

#include <QChildEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {
// One notch of a common wheel, in eighths of a degree.
constexpr int kNotch = 120;
} // namespace

WheelZoom::WheelZoom(BrowserControl &page) : QObject(&page), m_page(page)
{
    watch(page.widget());
}

void WheelZoom::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *inside : widget->findChildren<QWidget *>())
        inside->installEventFilter(this);
}

bool WheelZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        // The engine puts a widget of its own into the page's for each renderer.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watch(static_cast<QWidget *>(child));
    } else if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            turn(wheel->angleDelta().y());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WheelZoom::turn(int delta)
{
    // A turn back starts again from nothing.
    if ((delta > 0) != (m_partTurn > 0))
        m_partTurn = 0;
    m_partTurn += delta;
    while (m_partTurn >= kNotch || m_partTurn <= -kNotch) {
        const int step = m_partTurn > 0 ? +1 : -1;
        m_partTurn -= step * kNotch;
        m_page.zoom(step);
    }
}
