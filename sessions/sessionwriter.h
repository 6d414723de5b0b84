// Writes sessions on a thread of its own, so that the user-interface thread
// never waits on the disk: it hands over the session and goes on.
#pragma once

#include "sessions/records.h"

#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace sessions {

class SessionWriter
{
public:
    explicit SessionWriter(const QString &path);
    // Writes what was handed over and not yet written, then stops.
    ~SessionWriter();
    SessionWriter(const SessionWriter &) = delete;
    SessionWriter &operator=(const SessionWriter &) = delete;

    // Returns at once. A session not yet begun when a newer one comes is never
    // written: only the newest counts.
    void post(SessionState state);
    const QString &path() const { return m_path; }
    // Waits until everything posted so far is written, or `timeoutMs` passed; false then.
    bool flush(int timeoutMs);

private:
    void run();

    const QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<SessionState> m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    // A failed write is said once on stderr, not at every change until the disk has room.
    bool m_failing = false;
    std::thread m_thread;
};

} // namespace sessions
