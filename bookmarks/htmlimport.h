// The bookmarks HTML file every browser exports (<!DOCTYPE NETSCAPE-Bookmark-file-1>):
// a <DL> list whose <DT> items are folders, an <H3> followed by the <DL> of what
// they hold, or bookmarks, <A HREF ADD_DATE SHORTCUTURL>.
#pragma once

#include "bookmarks/importedtree.h"

namespace bookmarks::htmlimport {

// Whether the start of a file reads as one.
bool looksLikeOne(const QByteArray &start);

// Takes what is sound of a file however badly formed or cut off. A title keeps
// any markup in it as text.
ImportedTree read(const QString &text);

} // namespace bookmarks::htmlimport
