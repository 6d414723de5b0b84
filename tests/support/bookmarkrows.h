// What a bookmarks store holds and answers, waited for: each call first lets every
// write made so far land.
#pragma once

#include "bookmarks/bookmark.h"

#include <QStringList>
#include <functional>

namespace bookmarks {
class BookmarkStore;
class ImportedTree;
} // namespace bookmarks

namespace bookmarkrows {

// The answer to the ticket `ask` returns; empty when none comes within 10 s.
QList<bookmarks::Bookmark> answer(bookmarks::BookmarkStore &store, const std::function<quint64()> &ask);
QList<bookmarks::Bookmark> tree(bookmarks::BookmarkStore &store);
// Lands every write, then waits until every question asked so far has its answer
// delivered (the store answers in order); false when that does not come within 10 s.
bool settle(bookmarks::BookmarkStore &store);

// The tree as lines, one an item, indented two spaces a level:
// "Folder/", "  Title <https://...> [keyword]".
QStringList outline(const QList<bookmarks::Bookmark> &tree);
QStringList outline(const bookmarks::ImportedTree &tree);

QStringList titles(const QList<bookmarks::Bookmark> &items);

// Imports the tree and waits for it to land; false when it did not.
bool import(bookmarks::BookmarkStore &store, const bookmarks::ImportedTree &tree,
            bookmarks::ImportCounts *counts = nullptr);

} // namespace bookmarkrows
