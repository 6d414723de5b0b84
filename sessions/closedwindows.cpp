/*
 * Keeps a capped list of closed windows, newest first, under rising ids, so that take finds an
 * entry even after others came or went.
 */
#include "sessions/closedwindows.h"

#include <algorithm>

namespace sessions {

void ClosedWindows::setList(const QList<ClosedWindow> &closed)
{
    // New ids must lie above the loaded ones: in a fresh object, ids 7 and 4 make the next 8.
    m_list = closed.mid(0, kKept);
    for (const ClosedWindow &window : std::as_const(m_list))
        m_lastId = std::max(m_lastId, window.id);
}

void ClosedWindows::add(const SavedWindow &window, const QDateTime &closedAt)
{
    m_list.prepend({++m_lastId, closedAt, window});
    if (m_list.size() > kKept)
        m_list.removeLast();
}

std::optional<SavedWindow> ClosedWindows::take(quint64 id)
{
    const auto found = std::find_if(m_list.begin(), m_list.end(), [id](const ClosedWindow &w) { return w.id == id; });
    if (found == m_list.end())
        return std::nullopt;
    const SavedWindow window = found->window;
    m_list.erase(found);
    return window;
}

} // namespace sessions
