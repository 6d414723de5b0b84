// The status bar: what the page in front is doing (progress, then the address or a
// line about work beside the page) and the time. The clock wakes the program only
// when the time it shows changes.
#pragma once

#include <QObject>
#include <array>

class PageHolder;
class QLabel;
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
    // A line of the window's own about what it did (clearing data, printing).
    void say(const QString &text);
    // Once shown, the panels keep the height the bar gave them.
    void holdSizes();
    // Keeps to the bottom edge of a client area of `width` × `height`.
    void placeAtBottom(int width, int height);
    // Shows the time now and sets the clock for the next change.
    void tick();

private:
    void pageLoadStarted();
    void pageLoadFinished();

    PageHolder &m_pages;
    QStatusBar *m_bar;
    std::array<QLabel *, 3> m_panels{};
    QTimer *m_clock;
};
