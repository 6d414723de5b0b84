/*
 * Queries run one after another on a thread of their own: ask queues each to an object living
 * there and returns its ticket. On that thread ready must return true before database gives an
 * open connection, since ready opens it on first use.
 */
#include "storage/queries.h"

#include "storage/batchwriter.h"
#include "storage/storefile.h"

#include <QSqlDatabase>

namespace storage {

bool ReaderConnection::ready()
{
    const int generation = m_writer.generation();
    if (generation != m_generation) {
        // The writer set the file this connection reads aside.
        close();
        // A failed open is remembered and not retried; only a new generation clears it, say 0 to
        // 1.
        m_usable = true;
        m_generation = generation;
    }
    if (!m_name.isEmpty() || !m_usable)
        return m_usable;
    m_usable = m_writer.waitOpened() && m_writer.isUsable();
    if (!m_usable)
        return false;
    m_name = storefile::newConnectionName("reader");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_usable = storefile::openForReading(db, m_writer.path());
    return m_usable;
}

QSqlDatabase ReaderConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

void ReaderConnection::close()
{
    if (m_name.isEmpty())
        return;
    // The temporary handle is gone before removeDatabase, which needs the connection unused.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
}

QueryThread::QueryThread(WriterCore &writer) : m_connection(writer), m_context(new QObject)
{
    m_context->moveToThread(&m_thread);
    // The connection belongs to the thread and ends with it.
    QObject::connect(&m_thread, &QThread::finished, m_context, [this] { m_connection.close(); },
                     Qt::DirectConnection);
    m_thread.start();
}

QueryThread::~QueryThread()
{
    // The finished signal closes the connection on the thread itself, so wait returns after that.
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

quint64 QueryThread::ask(std::function<void(quint64)> query)
{
    // Unlocked, hence the single calling thread; the first ticket is 1.
    const quint64 ticket = ++m_lastTicket;
    QMetaObject::invokeMethod(m_context, [query = std::move(query), ticket] { query(ticket); }, Qt::QueuedConnection);
    return ticket;
}

} // namespace storage
