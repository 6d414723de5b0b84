// The bookmarks as a menu to choose one from: a submenu for each folder, in the
// store's order. The store lists them once, when the menu is made; each folder's
// submenu is filled when it first opens, so ten thousand bookmarks cost one menu's
// worth of entries at a time.
#pragma once

#include "bookmarks/bookmark.h"

#include <QHash>
#include <QMenu>

namespace bookmarks {
class BookmarkStore;
}

class BookmarkMenu : public QMenu
{
    Q_OBJECT
public:
    BookmarkMenu(bookmarks::BookmarkStore &store, const QString &title, QWidget *parent);

signals:
    void chosen(const bookmarks::Bookmark &bookmark);

private:
    void listed(quint64 ticket, const QList<bookmarks::Bookmark> &items);
    // The entries of `folder`'s items, into `menu`.
    void fill(QMenu *menu, const QString &folder);

    quint64 m_ticket = 0;
    QList<bookmarks::Bookmark> m_items;
    // Each folder's items, as indexes into m_items in the folder's order.
    QHash<QString, QList<int>> m_inFolder;
};
