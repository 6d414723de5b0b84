// The status bar: what the page in front is doing (progress, then the address or a
// line about work beside the page, and the link under the mouse while it is there)
// and the time. The clock wakes the program only when the time it shows changes.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QObject>
#include <array>

class PageHolder;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
class QWidget;

class StatusPanels : public QObject
{
    Q_OBJECT
public:
    StatusPanels(QWidget *client, PageHolder &pages);

    // Panel 1 to 3, left to right.
    QLabel *panel(int position) const;
    QStatusBar *bar() const { return m_bar; }
    // The thin bar along the foot of panel 1 that fills as the page in front loads.
    QProgressBar *progress() const { return m_progress; }
    // A line of the window's own about what it did (clearing data, printing), or of the
    // page's; a link under the mouse shows in its place while it is there.
    void say(const QString &text);
    // Once shown, the panels keep the height the bar gave them.
    void holdSizes();
    // Keeps to the bottom edge of a client area of `width` × `height`.
    void placeAtBottom(int width, int height);
    // Shows the time now and sets the clock for the next change.
    void tick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageLoadStarted();
    void pageLoadFinished(BrowserControl::LoadEnd end);
    // Panel 2: the link under the mouse while there is one, else the status line.
    void showLink(const QString &address);
    void placeProgress();

    PageHolder &m_pages;
    QStatusBar *m_bar;
    std::array<QLabel *, 3> m_panels{};
    QProgressBar *m_progress = nullptr;
    QTimer *m_clock;
    QString m_statusLine;
    QString m_hoveredLink;
};
