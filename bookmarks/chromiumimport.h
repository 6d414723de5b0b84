// The JSON "Bookmarks" file of the Chromium family of browsers: "roots" holds the
// bookmark bar, the other bookmarks and the synced (mobile) ones, each a folder
// node; a node is {"type": "folder", "name", "children"} or {"type": "url",
// "name", "url"}, with "date_added" in microseconds since 1601.
#pragma once

#include "bookmarks/importedtree.h"

#include <QByteArray>

namespace bookmarks::chromiumimport {

// Whether the start of a file reads as one (JSON, with its whole checked by read()).
bool looksLikeOne(const QByteArray &start);

// The tree, or an empty one and why in `error`.
ImportedTree read(const QByteArray &json, QString *error);

} // namespace bookmarks::chromiumimport
