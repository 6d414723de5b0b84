// The page in front as a bookmark: Ctrl+D and "Bookmark This Page" in the page's
// menu bookmark it into the folder chosen last and open the panel that edits the
// bookmark, or open that panel when the page is bookmarked already; a mark, which the
// window shows in the address bar, says that it is. What the part knows of the page
// comes from the store, asked at each change of address and after each batch of
// writes lands; its own writes show at once.
#pragma once

#include "bookmarks/bookmark.h"

#include <QObject>
#include <functional>
#include <optional>

class BookmarkPanel;
class PageHolder;
class QAction;
class QMenu;
class QWidget;
class SettingsStore;
namespace bookmarks {
class BookmarkStore;
}

class PageBookmark : public QObject
{
    Q_OBJECT
public:
    struct Needs
    {
        QWidget *client; // where the panel sits
        PageHolder &pages;
        bookmarks::BookmarkStore &bookmarks;
        SettingsStore &store; // the folder chosen last
    };
    explicit PageBookmark(const Needs &needs);

    // Ctrl+D: bookmarks the page in front, or opens the panel on its bookmark.
    void bookmarkPage();
    bool isBookmarked() const { return m_bookmark.has_value(); }

    // Shown while the page in front is bookmarked; a click opens the panel.
    QAction *mark() const { return m_mark; }
    BookmarkPanel &panel() const { return *m_panel; }
    // Moves the panel to its place each time it opens, sized by then.
    void placePanelWith(std::function<void(QWidget &panel)> place) { m_placePanel = std::move(place); }

private:
    void followPage();
    void ask();
    void answered(quint64 ticket, const QList<bookmarks::Bookmark> &items);
    void landed();
    void addMenuEntry(QMenu *menu);
    void openPanel(bool added);
    // What the part's own write made of the page's bookmark: shown before it lands,
    // and no answer asked before it counts.
    void wrote(std::optional<bookmarks::Bookmark> bookmark);
    void showMark();

    PageHolder &m_pages;
    bookmarks::BookmarkStore &m_bookmarks;
    SettingsStore &m_store;
    QAction *m_mark;
    BookmarkPanel *m_panel;
    std::function<void(QWidget &)> m_placePanel;
    // The page in front's address, and its bookmark as far as known.
    QString m_address;
    std::optional<bookmarks::Bookmark> m_bookmark;
    // The question about m_address while its answer is wanted.
    quint64 m_ticket = 0;
    // Ctrl+D came before the answer, which then says whether to add or to edit.
    bool m_bookmarkWanted = false;
};
