// What an import took and left out, in the words the command line and the
// bookmarks page show.
#pragma once

#include "bookmarks/bookmark.h"

#include <QStringList>

namespace bookmarks {

class ImportedTree;

namespace importreport {

// "120 bookmarks and 14 folders"
QString taken(const ImportCounts &counts);

// One clause for each kind of entry not taken: "5 were there already", "3 data:
// addresses", ...; `bookmarkletsDropped`: the javascript: addresses the user did
// not keep.
QStringList leftOut(const ImportedTree &tree, const ImportCounts &counts, int bookmarkletsDropped);

} // namespace importreport
} // namespace bookmarks
