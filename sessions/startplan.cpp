#include "sessions/startplan.h"

namespace sessions {

int quickUncleanEnds(const RunRecord &last)
{
    return !last.endedCleanly && !last.outlivedFirstMinute ? last.quickUncleanEndsBefore + 1 : 0;
}

StartPlan planStart(const std::optional<SessionState> &last, bool restoreAfterCleanEnd)
{
    if (!last)
        return {};
    if (!last->run.endedCleanly && quickUncleanEnds(last->run) >= kQuickUncleanEndsBeforeOffer) {
        // A start that offered already holds the windows it offered: those, not the
        // recovery page's own window, are still the user's.
        const QList<SavedWindow> &windows = last->offered.isEmpty() ? last->windows : last->offered;
        if (!windows.isEmpty())
            return {StartKind::Offer, windows, -1};
        return {};
    }
    if (last->windows.isEmpty() || (last->run.endedCleanly && !restoreAfterCleanEnd))
        return {};
    const int front = last->frontWindow >= 0 && last->frontWindow < last->windows.size()
                          ? last->frontWindow
                          : int(last->windows.size()) - 1;
    return {StartKind::Restore, last->windows, front};
}

} // namespace sessions
