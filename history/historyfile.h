// The history's database file, as the shared store code opens and checks it.
#pragma once

#include "storage/storefile.h"

namespace history {

extern const storage::FileKind kHistoryFile;

} // namespace history
