// The places.sqlite of a Firefox profile: moz_bookmarks holds the tree (type 1 a
// bookmark, 2 a folder, 3 a separator; parent and position; dateAdded in
// microseconds), moz_places the addresses its bookmarks point at (fk), and
// moz_keywords the keywords of those addresses. Read from a copy: the browser
// keeps the file locked while it runs, and the original is never touched.
#pragma once

#include "bookmarks/importedtree.h"

#include <QByteArray>

namespace bookmarks::placesimport {

// Whether the start of a file reads as an SQLite database (its tables are checked by read()).
bool looksLikeOne(const QByteArray &start);

// The tree, or an empty one and why in `error`.
ImportedTree read(const QString &path, QString *error);

} // namespace bookmarks::placesimport
