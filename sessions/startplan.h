// What a start does with the last session: nothing, bring its windows back, or
// offer them on the recovery page when the runs before kept ending just after
// their start, so that a page that ends the program cannot lock the user out.
#pragma once

#include "sessions/records.h"

#include <optional>

namespace sessions {

enum class StartKind {
    Fresh,   // the home page, as if there were no session
    Restore, // the windows come back where they were
    Offer,   // the recovery page lists them, and the user opens them from there
};

struct StartPlan
{
    StartKind kind = StartKind::Fresh;
    // Oldest first; for Restore, frontWindow is the one to load first and put in front.
    QList<SavedWindow> windows;
    int frontWindow = -1;
};

// Runs in a row that ended uncleanly within their first minute; two of them make the next start offer.
inline constexpr int kQuickUncleanEndsBeforeOffer = 2;

// How many runs in a row, `last` the newest of them, ended uncleanly within their first minute.
int quickUncleanEnds(const RunRecord &last);

// After an unclean end the windows come back, or are offered after two quick
// unclean ends in a row; after a clean one they come back only when the user
// chose so (`restoreAfterCleanEnd`).
StartPlan planStart(const std::optional<SessionState> &last, bool restoreAfterCleanEnd);

} // namespace sessions
