// The bookmarks HTML file every browser imports: folders as <H3> followed by a <DL>
// of what they hold, bookmarks as <A HREF ADD_DATE>, a keyword as SHORTCUTURL.
#pragma once

#include "bookmarks/bookmark.h"

#include <QByteArray>

namespace bookmarks::htmlexport {

// `items` as BookmarkStore::listTree answers: each folder followed by what it holds.
QByteArray document(const QList<Bookmark> &items);

// Writes the document at path whole, or leaves what was there; empty, or why not.
QString write(const QList<Bookmark> &items, const QString &path);

} // namespace bookmarks::htmlexport
