// The windows closed lately, most recent first, ten at the most: what
// Ctrl+Shift+T and the history page bring back.
#pragma once

#include "sessions/records.h"

#include <optional>

namespace sessions {

class ClosedWindows
{
public:
    static constexpr int kKept = 10;

    // The list a session kept, the most recent first.
    void setList(const QList<ClosedWindow> &closed);
    const QList<ClosedWindow> &list() const { return m_list; }
    bool isEmpty() const { return m_list.isEmpty(); }

    // Puts `window` first; the oldest beyond ten is forgotten.
    void add(const SavedWindow &window, const QDateTime &closedAt);
    // Takes the window with `id` out of the list; nullopt when it is not there (any more).
    std::optional<SavedWindow> take(quint64 id);

private:
    QList<ClosedWindow> m_list;
    quint64 m_lastId = 0;
};

} // namespace sessions
