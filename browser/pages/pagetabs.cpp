/*
 * Draws the row of tabs and turns clicks on it into requests, without knowing any page. Its owner
 * calls show and showSound with what a tab should display, and the bar answers the user with
 * signals that carry a tab index. Closing, muting, reloading and the rest happen in whoever
 * receives them, here PageHolder.
 */
#include "browser/pages/pagetabs.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace {
// A tab's menu: each row names its entry and what it asks for.
struct TabEntry
{
    const char *name;
    const char *caption;
    // A signal, emitted by calling it through this pointer. It must take just the tab's index,
    // which is why reopening a closed tab, tied to no tab, is added to the menu separately.
    void (PageTabs::*request)(int index);
};

constexpr TabEntry kTabMenu[] = {
    {"reloadTab", "&Reload", &PageTabs::reloadRequested},
    {"duplicateTab", "&Duplicate", &PageTabs::duplicateRequested},
    {"closeOtherTabs", "Close &Other Tabs", &PageTabs::closeOthersRequested},
};

constexpr int kLongestTitle = 200; // pixels; longer titles end in an ellipsis
} // namespace

PageTabs::PageTabs(QWidget *parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("PageTabs"));
    setAccessibleName(QStringLiteral("Pages"));
    setTabsClosable(true);
    setMovable(true);
    setDocumentMode(true);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
    // The same neighbour that PageHolder::close brings to the front.
    setSelectionBehaviorOnRemove(QTabBar::SelectRightTab);
    connect(this, &QTabBar::tabCloseRequested, this, &PageTabs::closeRequested);
}

// Hides QWidget::show(), so the row itself is shown with setVisible, as PageHolder::layOut does.
// The tooltip keeps the whole title when the tab's text is cut.
void PageTabs::show(int index, const QString &title, const QIcon &icon, bool loading)
{
    const QString shown = title.isEmpty() ? QStringLiteral("New Tab") : title;
    setTabText(index, fontMetrics().elidedText(shown, Qt::ElideRight, kLongestTitle));
    setTabToolTip(index, shown);
    // While a page loads its tab turns the reload arrow; its own icon once loaded.
    setTabIcon(index, loading ? style()->standardIcon(QStyle::SP_BrowserReload) : icon);
}

void PageTabs::showSound(int index, bool audible, bool muted)
{
    // A muted page keeps its mark even while silent, or there would be nothing to click to unmute
    // it.
    if (!audible && !muted) {
        if (QWidget *mark = tabButton(index, QTabBar::LeftSide)) {
            // Taken off the tab first, so that soundMark cannot find it again, and deleted later
            // because a click on the mark itself may have led here.
            setTabButton(index, QTabBar::LeftSide, nullptr);
            mark->deleteLater();
        }
        return;
    }
    QToolButton *mark = soundMark(index);
    mark->setIcon(style()->standardIcon(muted ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    const QString says = muted ? QStringLiteral("Sound off: click to hear this page")
                               : QStringLiteral("Playing sound: click to mute this page");
    mark->setToolTip(says);
    mark->setAccessibleName(muted ? QStringLiteral("Unmute page") : QStringLiteral("Mute page"));
}

// Returns the tab's existing mark or makes one, so repeated calls never stack up buttons or
// connections.
QToolButton *PageTabs::soundMark(int index)
{
    if (auto *mark = qobject_cast<QToolButton *>(tabButton(index, QTabBar::LeftSide)))
        return mark;
    auto *mark = new QToolButton(this);
    mark->setObjectName(QStringLiteral("soundMark"));
    mark->setAutoRaise(true);
    // Clicking the mark leaves the keyboard focus where it was.
    mark->setFocusPolicy(Qt::NoFocus);
    mark->setIconSize(QSize(14, 14));
    // The tab a mark sits on changes as tabs move: ask the bar at the click.
    connect(mark, &QToolButton::clicked, this, [this, mark] {
        for (int i = 0; i < count(); ++i) {
            if (tabButton(i, QTabBar::LeftSide) == mark)
                emit muteToggled(i);
        }
    });
    setTabButton(index, QTabBar::LeftSide, mark);
    return mark;
}

void PageTabs::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        const int index = tabAt(event->position().toPoint());
        // A middle click beside the tabs gives -1 and goes on to the base class.
        if (index >= 0) {
            emit closeRequested(index);
            return;
        }
    }
    QTabBar::mouseReleaseEvent(event);
}

void PageTabs::contextMenuEvent(QContextMenuEvent *event)
{
    const int index = tabAt(event->pos());
    if (index < 0)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pageTabMenu"));
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const TabEntry &entry : kTabMenu) {
        QAction *action = menu->addAction(QLatin1String(entry.caption));
        action->setObjectName(QLatin1String(entry.name));
        // The index is the one under the pointer when the menu opened, and is sent on when an
        // entry is chosen.
        connect(action, &QAction::triggered, this, [this, index, request = entry.request] { (this->*request)(index); });
    }
    QAction *reopen = menu->addAction(QStringLiteral("Reopen Closed &Tab"));
    reopen->setObjectName(QStringLiteral("reopenClosedTab"));
    // Offered even when no page was closed; PageHolder::reopenClosed then does nothing.
    connect(reopen, &QAction::triggered, this, &PageTabs::reopenClosedRequested);
    menu->popup(event->globalPos());
}
