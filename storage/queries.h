// A store's queries: a thread of their own with a connection of their own, which
// reads what the writer has committed and never waits for it to finish a batch.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <functional>

class QSqlDatabase;

namespace storage {

class WriterCore;

// The reading connection, on the queries' thread alone.
class ReaderConnection
{
public:
    explicit ReaderConnection(WriterCore &writer) : m_writer(writer) {}
    // Opens the connection once the writer has the file ready, and again after the
    // writer set the file it read aside; false while the store is unusable.
    bool ready();
    QSqlDatabase database() const;
    void close();

private:
    WriterCore &m_writer;
    QString m_name; // empty until opened
    bool m_usable = true;
    int m_generation = 0; // of the writer's file this connection reads
};

class QueryThread
{
public:
    explicit QueryThread(WriterCore &writer);
    ~QueryThread(); // ends the thread; the connection closes on it

    ReaderConnection &connection() { return m_connection; }
    // Runs query on the thread with a new ticket, which it returns at once. Call it
    // from the store's own thread.
    quint64 ask(std::function<void(quint64 ticket)> query);

private:
    ReaderConnection m_connection;
    QThread m_thread;
    QObject *m_context; // lives on m_thread
    quint64 m_lastTicket = 0;
};

} // namespace storage
