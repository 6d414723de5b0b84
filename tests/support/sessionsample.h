// Sessions made from a number alone, the same in the kill test's child that
// writes them and in the test that reads them back: windows, pages, histories of
// many sizes and hostile titles, so that a torn or mixed file cannot pass for one.
#pragma once

#include "sessions/records.h"

#include <optional>

namespace sessionsample {

sessions::SessionState make(qint64 number);
// The number `state` was made from, as its write time carries it; nullopt when it holds none.
std::optional<qint64> numberOf(const sessions::SessionState &state);

} // namespace sessionsample
