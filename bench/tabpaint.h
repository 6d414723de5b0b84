// When a page brought to the front by a switch of tabs reaches the screen. The
// engine's view shows its page through a Qt Quick widget (the view's focus proxy),
// which keeps the image it drew last while it is hidden: shown again, it paints that
// image at once, and paints again once Qt Quick has drawn its scene, the engine's
// item in it, anew (a frame the engine handed it, or nothing but the item at first).
// Both are reported, each once the window's repaint that painted it, the flush to the
// screen included, has returned to the event loop: "painted" for the first paint
// ("unpainted" when none came within a second), then "redrawn" for the first paint
// after Qt Quick drew again ("stale" when none came within a second).
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QQuickWidget;
class QWidget;

class TabPaint : public QObject
{
public:
    explicit TabPaint(QObject *parent = nullptr);

    // Call before the switch: `view` is the widget of the page that will come to the front.
    void watch(QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stop();

    QPointer<QQuickWidget> m_target;
    QMetaObject::Connection m_drawn;
    bool m_drawnSinceSwitch = false;
    bool m_painted = false;
    QTimer m_giveUp;
};
