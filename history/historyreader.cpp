#include "history/historyreader.h"

#include "history/historyfile.h"
#include "history/historywriter.h"
#include "history/sqlrows.h"
#include "history/wordindex.h"
#include "history/wordmatch.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace history {

namespace {

const char kVisitColumns[] = "v.id, v.url, v.title, v.last_visit, v.visit_count";

QList<Visit> visits(QSqlQuery &query)
{
    QList<Visit> out;
    while (query.next())
        out.append(sqlrows::visitAt(query));
    return out;
}

} // namespace

HistoryReader::HistoryReader(const QString &path, HistoryWriter &writer) : m_path(path), m_writer(writer)
{
}

bool HistoryReader::ready()
{
    if (!m_connection.isEmpty() || !m_usable)
        return m_usable;
    m_usable = m_writer.waitOpened();
    if (!m_usable)
        return false;
    m_connection = historyfile::newConnectionName("reader");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_usable = historyfile::openForReading(db, m_path);
    return m_usable;
}

void HistoryReader::close()
{
    if (m_connection.isEmpty())
        return;
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

QList<Visit> HistoryReader::complete(const QString &typed, int limit)
{
    const QStringList words = wordmatch::words(typed);
    if (words.isEmpty() || limit <= 0 || !ready())
        return {};
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const QString match = wordindex::matchExpression(db, words);
    if (match.isEmpty())
        return {};
    // The index keeps pages under their rank keys: read backwards, the best come
    // first, and the query stops after `limit` of them however many match.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM visit_words JOIN visits v ON v.rank_key = visit_words.rowid"
                                 " WHERE visit_words MATCH ? ORDER BY visit_words.rowid DESC LIMIT ?")
                      .arg(QLatin1String(kVisitColumns)));
    return sqlrows::run(query, {match, limit}) ? visits(query) : QList<Visit>();
}

QList<Visit> HistoryReader::listVisits(const QString &typed, int limit)
{
    const QStringList words = wordmatch::words(typed);
    // Typed text of punctuation alone has no word to match.
    if ((words.isEmpty() && !typed.trimmed().isEmpty()) || limit <= 0 || !ready())
        return {};
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (words.isEmpty()) {
        query.prepare(QStringLiteral("SELECT %1 FROM visits v ORDER BY v.last_visit DESC, v.id DESC LIMIT ?")
                          .arg(QLatin1String(kVisitColumns)));
        return sqlrows::run(query, {limit}) ? visits(query) : QList<Visit>();
    }
    const QString match = wordindex::matchExpression(db, words);
    if (match.isEmpty())
        return {};
    query.prepare(QStringLiteral("SELECT %1 FROM visits v WHERE v.rank_key IN"
                                 " (SELECT rowid FROM visit_words WHERE visit_words MATCH ?)"
                                 " ORDER BY v.last_visit DESC, v.id DESC LIMIT ?")
                      .arg(QLatin1String(kVisitColumns)));
    return sqlrows::run(query, {match, limit}) ? visits(query) : QList<Visit>();
}

QList<DownloadRecord> HistoryReader::listDownloads()
{
    if (!ready())
        return {};
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    QList<DownloadRecord> out;
    if (!query.exec(QStringLiteral("SELECT id, url, file_name, folder, started, received, total, state, reason"
                                   " FROM downloads ORDER BY started DESC, rowid DESC")))
        return out;
    while (query.next())
        out.append(sqlrows::downloadAt(query));
    return out;
}

} // namespace history
