/*
 * Asks the store for the bookmark tree when the menu is constructed and shows a disabled line
 * until the answer comes. listed then groups the items by folder in m_inFolder and fills the top
 * level from the root, and each submenu has fill run for it on opening. Entries keep indexes into
 * m_items, so that list must not change once listed has run.
 */
#include "favorites/bookmarkmenu.h"

#include "bookmarks/bookmarkstore.h"

namespace {

// A title as a menu shows it: an ampersand is a letter, not the entry's key.
QString entryText(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

BookmarkMenu::BookmarkMenu(bookmarks::BookmarkStore &store, const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
    setToolTipsVisible(true);
    addAction(QStringLiteral("Listing the bookmarks…"))->setEnabled(false);
    connect(&store, &bookmarks::BookmarkStore::answered, this, &BookmarkMenu::listed);
    m_ticket = store.listTree();
}

void BookmarkMenu::listed(quint64 ticket, const QList<bookmarks::Bookmark> &items)
{
    // The signal can also carry answers to other requests; only the one with this menu's ticket
    // counts.
    if (ticket != m_ticket)
        return;
    // With the ticket cleared, a repeated answer is not taken; it would append the same indexes to
    // m_inFolder again.
    m_ticket = 0;
    m_items = items;
    for (int i = 0; i < m_items.size(); ++i)
        m_inFolder[m_items.at(i).folder].append(i);
    clear();
    fill(this, QLatin1String(bookmarks::kRootId));
    if (actions().isEmpty())
        addAction(QStringLiteral("No bookmarks yet"))->setEnabled(false);
}

void BookmarkMenu::fill(QMenu *menu, const QString &folder)
{
    for (const int index : m_inFolder.value(folder)) {
        const bookmarks::Bookmark &item = m_items.at(index);
        if (item.isFolder) {
            QMenu *sub = menu->addMenu(entryText(item.title.isEmpty() ? QStringLiteral("Untitled folder") : item.title));
            sub->setToolTipsVisible(true);
            // A menu without entries does not open: the placeholder stays in an empty folder.
            QAction *placeholder = sub->addAction(QStringLiteral("(empty)"));
            placeholder->setEnabled(false);
            connect(sub, &QMenu::aboutToShow, this, [this, sub, placeholder, id = item.id] {
                // Anything but the lone placeholder means the folder was filled on an earlier
                // opening; a folder without items keeps its placeholder.
                if (sub->actions() != QList<QAction *>{placeholder} || !m_inFolder.contains(id))
                    return;
                sub->removeAction(placeholder);
                fill(sub, id);
            });
            continue;
        }
        QAction *entry = menu->addAction(entryText(item.title.isEmpty() ? item.url : item.title));
        entry->setToolTip(item.url);
        connect(entry, &QAction::triggered, this, [this, index] { emit chosen(m_items.at(index)); });
    }
}
