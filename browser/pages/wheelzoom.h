// Ctrl and the wheel over a page zoom it a step a notch through the page's own
// zoom, which keeps the step for the page's site. The engine zooms by itself on
// Ctrl+wheel, in steps of its own that no store hears of, so the wheel is caught
// before the engine's widgets inside the page see it.
#pragma once

#include <QObject>

class BrowserControl;
class QWidget;

class WheelZoom : public QObject
{
    Q_OBJECT
public:
    // Watches `page`'s widget and every widget the page puts inside it, now and later.
    explicit WheelZoom(BrowserControl &page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *widget);
    // Turned by `delta` (eighths of a degree) with Ctrl held.
    void turn(int delta);

    BrowserControl &m_page;
    // What a fine-grained wheel or a touchpad turned short of a notch, this way.
    int m_partTurn = 0;
};
