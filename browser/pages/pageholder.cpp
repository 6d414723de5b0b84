/*
 * Keeps m_pages, the tab bar and m_current in step: position n in the list is tab n in the bar,
 * and m_current is the position in front. After the constructor's first page, pages enter through
 * insert and leave through remove, which change list and bar together while the bar's signals are
 * blocked. Then select brings a page forward, and layOut sets which one is visible and where.
 * Requests from the bar come back as calls to these methods; notices from a page redraw its tab
 * and, for the page in front, go on to the window.
 */
#include "browser/pages/pageholder.h"

#include "browser/pages/pagetabs.h"
#include "browser/pages/wheelzoom.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

PageHolder::PageHolder(PageFactory makePage, QWidget *frame, QObject *parent)
    : QObject(parent), m_makePage(std::move(makePage)), m_frame(frame), m_tabs(new PageTabs(frame))
{
    m_tabs->hide();
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && index != m_current)
            select(index);
    });
    connect(m_tabs, &QTabBar::tabMoved, this, &PageHolder::moved);
    connect(m_tabs, &PageTabs::closeRequested, this, &PageHolder::close);
    connect(m_tabs, &PageTabs::muteToggled, this, [this](int index) {
        if (BrowserControl *p = page(index))
            p->setMuted(!p->isMuted());
    });
    connect(m_tabs, &PageTabs::reloadRequested, this, [this](int index) {
        if (BrowserControl *p = page(index))
            p->reload();
    });
    connect(m_tabs, &PageTabs::duplicateRequested, this, &PageHolder::duplicate);
    connect(m_tabs, &PageTabs::closeOthersRequested, this, &PageHolder::closeOthers);
    connect(m_tabs, &PageTabs::reopenClosedRequested, this, &PageHolder::reopenClosed);
    BrowserControl *first = make();
    // The page has to be in m_pages before its tab exists: a tab bar makes its first tab current
    // by itself, and the handler above answers that with select(0).
    m_pages << first;
    m_tabs->addTab(QString());
    m_current = 0;
    showTab(first);
}

PageHolder::~PageHolder()
{
    // The pages' widgets are the frame's children; the pages go with their widgets.
    qDeleteAll(m_pages);
}

BrowserControl *PageHolder::make()
{
    BrowserControl *made = m_makePage(m_frame);
    made->setParent(this);
    made->widget()->setParent(m_frame);
    made->widget()->setObjectName(QStringLiteral("WebBrowser1"));
    made->widget()->setAccessibleName(QStringLiteral("Web page"));
    // No pointer is kept: the filter makes itself a child of the page and is deleted with it.
    new WheelZoom(*made);
    follow(made);
    return made;
}

// The test for the front page runs at each notice, not at connection, so select has nothing to
// rewire when another page comes forward.
template <typename... Args>
void PageHolder::passOn(BrowserControl *p, void (BrowserControl::*notice)(Args...),
                        void (PageHolder::*forward)(Args...))
{
    connect(p, notice, this, [this, p, forward](Args... args) {
        if (p == current())
            (this->*forward)(args...);
    });
}

void PageHolder::follow(BrowserControl *p)
{
    // Only the page in front speaks for the window.
    passOn(p, &BrowserControl::navigationStateChanged, &PageHolder::navigationStateChanged);
    passOn(p, &BrowserControl::statusText, &PageHolder::statusText);
    passOn(p, &BrowserControl::loadStarted, &PageHolder::loadStarted);
    passOn(p, &BrowserControl::loadFinished, &PageHolder::loadFinished);
    passOn(p, &BrowserControl::loadProgress, &PageHolder::loadProgress);
    passOn(p, &BrowserControl::titleChanged, &PageHolder::titleChanged);
    passOn(p, &BrowserControl::linkHovered, &PageHolder::linkHovered);
    passOn(p, &BrowserControl::securityChanged, &PageHolder::securityChanged);
    passOn(p, &BrowserControl::zoomChanged, &PageHolder::zoomChanged);
    passOn(p, &BrowserControl::fullScreenRequested, &PageHolder::fullScreenRequested);
    passOn(p, &BrowserControl::menuOpening, &PageHolder::pageMenuOpening);
    // Unlike the notices passed on above, these redraw the tab of a page behind as well. The list
    // holds only signals without arguments, since its entries must share one type; loadFinished
    // carries one and is connected by itself.
    for (auto notice : {&BrowserControl::loadStarted, &BrowserControl::titleChanged, &BrowserControl::iconChanged,
                        &BrowserControl::audibleChanged})
        connect(p, notice, this, [this, p] { showTab(p); });
    connect(p, &BrowserControl::loadFinished, this, [this, p] { showTab(p); });
    connect(p, &BrowserControl::navigationStateChanged, this, [this](int command) {
        if (command == BrowserControl::AddressChanged)
            emit pagesChanged();
    });
    connect(p, &BrowserControl::loadFinished, this, &PageHolder::pagesChanged);
    connect(p, &BrowserControl::titleChanged, this, &PageHolder::pagesChanged);
    connect(p, &BrowserControl::zoomChanged, this, &PageHolder::pagesChanged);
    connect(p, &BrowserControl::openRequested, this, [this, p](const QString &address, BrowserControl::Opening how) {
        switch (how) {
        case BrowserControl::Opening::ForegroundTab:
        case BrowserControl::Opening::BackgroundTab:
            // Beside the page it came from, whichever is in front now.
            m_current = int(m_pages.indexOf(p));
            open(address, how == BrowserControl::Opening::ForegroundTab);
            break;
        case BrowserControl::Opening::Window:
        case BrowserControl::Opening::PrivateWindow:
            emit windowRequested(address, how == BrowserControl::Opening::PrivateWindow);
            break;
        }
    });
}

void PageHolder::showTab(BrowserControl *p)
{
    // make connects a page before it has its place in m_pages, so a notice sent in between finds
    // no tab to draw.
    const int index = int(m_pages.indexOf(p));
    if (index < 0)
        return;
    m_tabs->show(index, p->title(), p->icon(), p->isLoading());
    m_tabs->showSound(index, p->isAudible(), p->isMuted());
}

BrowserControl *PageHolder::open(const QString &address, bool inFront)
{
    BrowserControl *from = current();
    if (from != m_openedFrom) {
        m_openedFrom = from;
        m_openedRun.clear();
    }
    // Those closed or dragged away since no longer count.
    int at = m_current + 1;
    // With A in front of the row A B C, opening X behind puts it at 1; opening Y next starts at 1,
    // steps over X and lands at 2, giving A X Y B C.
    while (at < count() && m_openedRun.contains(m_pages.at(at)))
        ++at;
    BrowserControl *made = insert(at);
    m_openedRun.append(made);
    if (!address.isEmpty())
        made->navigate(address);
    // Even a page left behind needs a layout: a second page brings up the tab row, which takes
    // height from the page in front.
    if (inFront)
        select(at);
    else
        layOut();
    emit pagesChanged();
    return made;
}

// Expects `at` from 0 to count(), the latter appending. It neither lays out nor emits
// pagesChanged; that is left to the caller.
BrowserControl *PageHolder::insert(int at)
{
    BrowserControl *made = make();
    made->widget()->hide();
    m_pages.insert(at, made);
    // The page in front stays the same one: with m_current 2, an insert at 0 moves it to 3.
    if (at <= m_current)
        ++m_current;
    {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->insertTab(at, QString());
        m_tabs->setCurrentIndex(m_current);
    }
    showTab(made);
    return made;
}

// Expects a window that still has its single page. With four saved pages and `current` 2, that
// page takes saved page 2, the inserts at 0 and 1 push it to position 2, and saved page 3 goes on
// the end. An empty list or a `current` out of range changes nothing.
void PageHolder::restore(const QList<sessions::SavedPage> &pages, int current)
{
    if (current < 0 || current >= pages.size())
        return;
    m_pages.first()->restorePage(pages.at(current));
    for (int n = 0; n < current; ++n)
        insert(n)->restorePage(pages.at(n));
    for (int n = current + 1; n < pages.size(); ++n)
        insert(count())->restorePage(pages.at(n));
    // Each tab shows its saved page's title.
    for (BrowserControl *p : std::as_const(m_pages))
        showTab(p);
    select(current);
}

void PageHolder::select(int index)
{
    if (index < 0 || index >= count())
        return;
    // Read before m_current changes, so that focus moves on only if the old page had it, and
    // typing in the address bar is not interrupted. current() is null here when close has just
    // removed the page at the end of the row, as m_current then points one past it.
    const bool pageHadFocus = current() && current()->widget()->hasFocus();
    m_current = index;
    if (m_tabs->currentIndex() != index) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    // A page brought forward by hand starts a new run of pages opened from it.
    m_openedFrom = nullptr;
    layOut();
    if (pageHadFocus)
        current()->widget()->setFocus(Qt::TabFocusReason);
    emit currentChanged();
    emit pagesChanged();
}

void PageHolder::selectNext(int step)
{
    // Adding count() keeps a step back from going negative: from 0 of 3 pages, (0 - 1 + 3) % 3 is
    // 2, the last page.
    if (count() > 1)
        select((m_current + step + count()) % count());
}

void PageHolder::close(int index)
{
    BrowserControl *p = page(index);
    if (!p)
        return;
    if (count() == 1) {
        emit lastPageCloseRequested();
        return;
    }
    // A page without an address is not worth reopening. The others are saved before remove takes
    // them away, and beyond kClosedKept the oldest entry drops out.
    if (!p->address().isEmpty()) {
        m_closed.append({p->savedPage(), index, QDateTime::currentDateTimeUtc()});
        if (m_closed.size() > kClosedKept)
            m_closed.removeFirst();
    }
    const bool wasCurrent = index == m_current;
    remove(index);
    if (wasCurrent) {
        // Its right-hand neighbour has taken its place, unless it was the last.
        select(std::min(index, count() - 1));
    } else {
        // A page left of the front one is gone, so the front page now sits one lower: 3 becomes 2.
        // The layout also hides the tab row when a single page remains.
        if (index < m_current)
            --m_current;
        layOut();
    }
    emit pagesChanged();
}

void PageHolder::remove(int index)
{
    BrowserControl *p = m_pages.takeAt(index);
    // Both records hold bare pointers, so the page is struck from them before it is deleted.
    if (p == m_openedFrom)
        m_openedFrom = nullptr;
    m_openedRun.removeOne(p);
    {
        // The bar picks a new current tab by itself while m_current still holds the old position;
        // close settles m_current afterwards.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->removeTab(index);
    }
    QWidget *widget = p->widget();
    p->disconnect(this);
    widget->hide();
    // Not from inside one of its own notices.
    p->deleteLater();
    widget->deleteLater();
}

void PageHolder::closeOthers(int index)
{
    // Held by pointer, because its index shifts as pages on its left close. Going from right to
    // left leaves the positions still to visit unchanged, and as the kept page remains, close
    // never meets its last-page case. For A B C D keeping B, the order is D, C, A, so reopening
    // brings back A, C and D, each at its old place.
    BrowserControl *kept = page(index);
    if (!kept)
        return;
    for (int i = count() - 1; i >= 0; --i) {
        if (m_pages.at(i) != kept)
            close(i);
    }
}

void PageHolder::duplicate(int index)
{
    if (BrowserControl *p = page(index)) {
        // Right after its original, whatever was opened from that page before.
        m_current = index;
        m_openedFrom = nullptr;
        open(p->address(), true);
    }
}

bool PageHolder::reopenClosed()
{
    if (m_closed.isEmpty())
        return false;
    const ClosedPage closed = m_closed.takeLast();
    // The row may have shrunk since: a page closed at 4 comes back at 2, the end, when only two
    // pages are left.
    const int at = std::min(closed.index, count());
    BrowserControl *reopened = insert(at);
    reopened->restorePage(closed.page);
    reopened->loadRestoredPage();
    select(at);
    return true;
}

QDateTime PageHolder::lastClosedAt() const
{
    return m_closed.isEmpty() ? QDateTime() : m_closed.last().closedAt;
}

void PageHolder::moved(int from, int to)
{
    // The bar has already moved its tab, so the list repeats the move and the bar's index is taken
    // over. The same page stays in front, and no layout is needed.
    m_pages.move(from, to);
    m_current = m_tabs->currentIndex();
    emit pagesChanged();
}

void PageHolder::fitInto(const QSize &area)
{
    m_area = area;
    layOut();
}

void PageHolder::takeBack(QWidget *pageWidget)
{
    // Changing a widget's parent hides it; layOut places and shows it again.
    pageWidget->setParent(m_frame);
    layOut();
}

void PageHolder::layOut()
{
    // With one page the window keeps its designed layout: the page fills the frame's top.
    const bool tabsShown = count() > 1;
    m_tabs->setVisible(tabsShown);
    const int top = tabsShown ? m_tabs->sizeHint().height() : 0;
    if (tabsShown)
        m_tabs->setGeometry(0, 0, m_area.width(), top);
    // Pages behind are sized too. With a row 30 high in an area of 800 by 600, each gets 800 by
    // 570 at (0, 30).
    for (BrowserControl *p : std::as_const(m_pages)) {
        QWidget *widget = p->widget();
        // A page the window shows on its own, such as in full screen, is left alone until
        // takeBack.
        if (widget->parentWidget() != m_frame)
            continue;
        // The area is invalid until the first fitInto.
        if (m_area.isValid())
            widget->setGeometry(0, top, m_area.width(), std::max(0, m_area.height() - top));
        widget->setVisible(p == current());
    }
}
