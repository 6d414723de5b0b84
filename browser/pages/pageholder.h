// The pages of one window. The holder owns them, shows the current one in the
// window's frame (with a row of tabs above once there are two or more), and passes on
// the current page's notices, so that the window's parts talk to the holder alone and
// follow whichever page is in front.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSize>
#include <functional>

class PageTabs;
class QWidget;

class PageHolder : public QObject
{
    Q_OBJECT
public:
    using PageFactory = std::function<BrowserControl *(QWidget *parent)>;

    // The pages live in `frame`; the first is made at once.
    PageHolder(PageFactory makePage, QWidget *frame, QObject *parent = nullptr);
    ~PageHolder() override;

    BrowserControl *current() const { return m_pages.value(m_current); }
    int currentIndex() const { return m_current; }
    int count() const { return int(m_pages.size()); }
    BrowserControl *page(int index) const { return m_pages.value(index); }
    PageTabs *tabs() const { return m_tabs; }

    // A new page right of the current one (after the pages opened from it), in front
    // or behind, loading `address`.
    BrowserControl *open(const QString &address, bool inFront);
    // Closes the page at `index`; the neighbour on its right (else its left) comes to
    // the front. The last page is not closed: the window goes instead.
    void close(int index);
    void closeOthers(int index);
    void duplicate(int index);
    // The page closed last, back where it was with its back and forward history;
    // false when none was closed.
    bool reopenClosed();
    bool hasClosed() const { return !m_closed.isEmpty(); }
    // When the page reopenClosed brings back was closed; invalid when none was.
    QDateTime lastClosedAt() const;
    // A saved window's pages in place of the one page a new window has, `current` in
    // front; each keeps its saved history and loads nothing until loadRestoredPage.
    // The first page takes the current one's: the page a start may have loaded ahead.
    void restore(const QList<sessions::SavedPage> &pages, int current);

    void select(int index);
    // The next (+1) or previous (-1) page, round the row.
    void selectNext(int step);

    // The pages' size in the frame, the tab row left out; they sit under it.
    void fitInto(const QSize &area);
    QSize area() const { return m_area; }
    // Takes a page's widget back into the frame, after the window showed it on its
    // own (a page's full screen).
    void takeBack(QWidget *pageWidget);

signals:
    // Another page came to the front; everything that follows the page is told again.
    void currentChanged();
    // The current page's notices.
    void navigationStateChanged(int command, bool enabled);
    void loadStarted();
    void loadFinished(BrowserControl::LoadEnd end);
    void titleChanged();
    void zoomChanged(double factor);
    void statusText(const QString &text);
    void securityChanged(BrowserControl::Security security);
    void loadProgress(int percent);
    void linkHovered(const QString &address);
    void fullScreenRequested(bool on);
    // The current page's own menu is about to open (BrowserControl::menuOpening).
    void pageMenuOpening(QMenu *menu);
    // A page asked for `address` in a window of its own, private or like this one.
    void windowRequested(const QString &address, bool privateWindow);
    // The user closed the last page: the window goes with it.
    void lastPageCloseRequested();
    // What a session keeps of the pages changed: any page's address, title, load or
    // zoom, a page opened, closed or moved, another page in front.
    void pagesChanged();

private:
    BrowserControl *make();
    // A new page at `at` in the row, behind the current one.
    BrowserControl *insert(int at);
    void follow(BrowserControl *page);
    // Passes `notice` of `page` on as the holder's `forward` while the page is in front.
    template <typename... Args>
    void passOn(BrowserControl *page, void (BrowserControl::*notice)(Args...), void (PageHolder::*forward)(Args...));
    void showTab(BrowserControl *page);
    void layOut();
    void moved(int from, int to);
    void remove(int index);

    PageFactory m_makePage;
    QWidget *m_frame;
    PageTabs *m_tabs;
    QList<BrowserControl *> m_pages;
    int m_current = -1;
    // Pages opened from the current one go after each other, not each next to it: after
    // those of them that still stand right behind it.
    BrowserControl *m_openedFrom = nullptr;
    QList<const BrowserControl *> m_openedRun;
    QSize m_area;
    struct ClosedPage
    {
        sessions::SavedPage page;
        int index;
        QDateTime closedAt;
    };
    // The last closed at the end.
    QList<ClosedPage> m_closed;
    static constexpr int kClosedKept = 10;
};
