/*
 * A single thread saves sessions from a slot that holds one at a time. m_mutex guards the slot and
 * the flags, and m_changed wakes both the thread and those waiting in flush().
 */
#include "sessions/sessionwriter.h"

#include "sessions/sessionfile.h"

#include <chrono>
#include <cstdio>

namespace sessions {

SessionWriter::SessionWriter(const QString &path) : m_path(path), m_thread([this] { run(); }) {}

SessionWriter::~SessionWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void SessionWriter::post(SessionState state)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = std::move(state);
    }
    m_changed.notify_all();
}

bool SessionWriter::flush(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Both are checked because a session being saved has already left m_pending.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [this] { return !m_pending && !m_writing; });
}

void SessionWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_pending || m_stopping; });
        // Stopping ends the loop only when the slot is empty, so a session posted before the
        // destructor still gets its save.
        if (!m_pending)
            return;
        const SessionState state = std::move(*m_pending);
        // Moving out of an optional does not empty it.
        m_pending.reset();
        m_writing = true;
        // Unlocked during the save, so post() need not wait for the disk.
        lock.unlock();
        const bool written = sessionfile::save(m_path, state);
        lock.lock();
        m_writing = false;
        if (!written && !m_failing)
            std::fprintf(stderr, "turnbuckle: the session cannot be written to %s; the windows may not come back\n",
                         qPrintable(m_path));
        m_failing = !written;
        m_changed.notify_all();
    }
}

} // namespace sessions
