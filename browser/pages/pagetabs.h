// The row of a window's pages, shown once the window holds two or more: each tab
// with the page's title and icon, a mark while it loads, a sound mark that mutes the
// page when clicked, and a close button. A middle click closes a tab; tabs can be
// dragged into a new order; each has a menu of its own.
#pragma once

#include <QTabBar>

class QToolButton;

class PageTabs : public QTabBar
{
    Q_OBJECT
public:
    explicit PageTabs(QWidget *parent = nullptr);

    // What tab `index` shows of its page.
    void show(int index, const QString &title, const QIcon &icon, bool loading);
    // The sound mark: none when the page is silent and not muted.
    void showSound(int index, bool audible, bool muted);

signals:
    void closeRequested(int index);
    void muteToggled(int index);
    void reloadRequested(int index);
    void duplicateRequested(int index);
    void closeOthersRequested(int index);
    void reopenClosedRequested();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QToolButton *soundMark(int index);
};
