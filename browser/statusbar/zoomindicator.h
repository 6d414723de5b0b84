// The zoom of the page in front while it is not the normal size: a flat button at
// the right end of the status panel, inside its frame where the next panel does not
// cover it, which a click sets back to 100 %. It lies over the panel, so the bar's
// three panels keep their places and widths, and over the panel's text only where a
// status runs that far.
#pragma once

#include <QToolButton>

class PageHolder;
class QLabel;

class ZoomIndicator : public QToolButton
{
    Q_OBJECT
public:
    // In `panel`, left of `nextPanel`, its neighbour in the bar, which may lie over
    // the panel's end.
    ZoomIndicator(QLabel *panel, QWidget *nextPanel, PageHolder &pages);

    // What it shows for `factor`: "125 %".
    static QString textFor(double factor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showZoom(double factor);
    void place();

    QLabel *m_panel;
    QWidget *m_nextPanel;
    PageHolder &m_pages;
};
