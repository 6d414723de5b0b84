// The bookmarks' queries, run on the store's query thread.
#pragma once

#include "bookmarks/bookmark.h"

namespace storage {
class ReaderConnection;
}

namespace bookmarks {

class BookmarkReader
{
public:
    explicit BookmarkReader(storage::ReaderConnection &connection) : m_connection(connection) {}

    // Every live item, each folder followed by what it holds, in order.
    QList<Bookmark> tree();
    // Bookmarks whose title or address has a word starting with each typed word:
    // those with every word in the title first, newest first within each.
    QList<Bookmark> search(const QString &typed, int limit);
    // The bookmarks of that address (a page may be kept in several folders).
    QList<Bookmark> byAddress(const QString &url);
    // The bookmark with that keyword, or none.
    QList<Bookmark> byKeyword(const QString &keyword);

private:
    storage::ReaderConnection &m_connection;
};

} // namespace bookmarks
