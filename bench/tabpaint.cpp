#include "bench/tabpaint.h"

#include "bench/driverlink.h"

#include <QEvent>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWidget>

namespace {
constexpr int kGiveUpMs = 1000;

// After the event being delivered now, and whatever was posted before it: the
// window's repaint, which paints and then flushes, is over by then.
void reportAfterThisEvent(QObject *context, const char *event)
{
    QMetaObject::invokeMethod(context, [event] { DriverLink::report(event); }, Qt::QueuedConnection);
}
} // namespace

TabPaint::TabPaint(QObject *parent) : QObject(parent)
{
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(kGiveUpMs);
    connect(&m_giveUp, &QTimer::timeout, this, [this] {
        if (!m_painted)
            DriverLink::report("unpainted");
        DriverLink::report("stale");
        stop();
    });
}

void TabPaint::watch(QWidget *view)
{
    stop();
    // The view's focus proxy is the widget the engine's frames are drawn in; it is
    // made anew when the page moves to another renderer, so it is looked up each time.
    m_target = qobject_cast<QQuickWidget *>(view->focusProxy());
    if (!m_target) {
        DriverLink::report("unpainted");
        DriverLink::report("stale");
        return;
    }
    m_drawnSinceSwitch = false;
    m_painted = false;
    m_drawn = connect(
        m_target->quickWindow(), &QQuickWindow::afterRendering, this, [this] { m_drawnSinceSwitch = true; },
        Qt::DirectConnection);
    m_target->installEventFilter(this);
    m_giveUp.start();
}

bool TabPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && event->type() == QEvent::Paint) {
        if (!m_painted) {
            m_painted = true;
            reportAfterThisEvent(this, "painted");
        }
        if (m_drawnSinceSwitch) {
            reportAfterThisEvent(this, "redrawn");
            stop();
        }
    }
    return false;
}

void TabPaint::stop()
{
    m_giveUp.stop();
    disconnect(m_drawn);
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = nullptr;
}
