// The bookmarks' database file, as the shared store code opens and checks it.
#pragma once

#include "storage/storefile.h"

namespace bookmarks {

extern const storage::FileKind kBookmarksFile;

} // namespace bookmarks
