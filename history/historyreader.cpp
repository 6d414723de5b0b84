#include "history/historyreader.h"

#include "history/frecency.h"
#include "history/sqlrows.h"
#include "history/wordindex.h"
#include "storage/queries.h"
#include "storage/sqlbind.h"
#include "storage/wordmatch.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace history {

namespace {

const char kVisitColumns[] = "v.id, v.url, v.title, v.last_visit, v.visit_count";

// Past this many matches, a list newest first walks the pages rather than sorting the matches.
constexpr int kManyMatches = 5000;

// How many pages match, counted up to `cap`.
int matchCount(QSqlDatabase &db, const QString &match, int cap)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM visit_words WHERE visit_words MATCH ? LIMIT ?)"));
    return storage::run(query, {match, cap}) && query.next() ? query.value(0).toInt() : 0;
}

QList<Visit> visits(QSqlQuery &query)
{
    QList<Visit> out;
    while (query.next())
        out.append(sqlrows::visitAt(query));
    return out;
}

} // namespace

QList<Visit> HistoryReader::complete(const QString &typed, int limit)
{
    const QStringList words = storage::wordmatch::words(typed);
    if (words.isEmpty() || limit <= 0 || !m_connection.ready())
        return {};
    QSqlDatabase db = m_connection.database();
    const QString match = wordindex::matchExpression(db, words);
    if (match.isEmpty())
        return {};
    // The index keeps pages under their rank keys: read backwards, the best come
    // first, and the query stops after `limit` of them however many match. A
    // key's low bits are its page's id.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM visit_words JOIN visits v ON v.id = visit_words.rowid & %2"
                                 " WHERE visit_words MATCH ? ORDER BY visit_words.rowid DESC LIMIT ?")
                      .arg(QLatin1String(kVisitColumns))
                      .arg(frecency::kIdMask));
    return storage::run(query, {match, limit}) ? visits(query) : QList<Visit>();
}

QList<Visit> HistoryReader::listVisits(const QString &typed, int limit)
{
    const QStringList words = storage::wordmatch::words(typed);
    // Typed text of punctuation alone has no word to match.
    if ((words.isEmpty() && !typed.trimmed().isEmpty()) || limit <= 0 || !m_connection.ready())
        return {};
    QSqlDatabase db = m_connection.database();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (words.isEmpty()) {
        query.prepare(QStringLiteral("SELECT %1 FROM visits v ORDER BY v.last_visit DESC, v.id DESC LIMIT ?")
                          .arg(QLatin1String(kVisitColumns)));
        return storage::run(query, {limit}) ? visits(query) : QList<Visit>();
    }
    const QString match = wordindex::matchExpression(db, words);
    if (match.isEmpty())
        return {};
    // Few matches: fetch them all and sort them. Many: walk the pages newest first
    // and keep those that match, which finds `limit` of them long before the end.
    const bool many = matchCount(db, match, kManyMatches) >= kManyMatches;
    query.prepare(QStringLiteral("SELECT %1 FROM visits v %2 WHERE %3v.id IN"
                                 " (SELECT rowid & %4 FROM visit_words WHERE visit_words MATCH ?)"
                                 " ORDER BY v.last_visit DESC, v.id DESC LIMIT ?")
                      .arg(QLatin1String(kVisitColumns),
                           many ? QStringLiteral("INDEXED BY visits_by_last_visit") : QString(),
                           many ? QStringLiteral("+") : QString())
                      .arg(frecency::kIdMask));
    return storage::run(query, {match, limit}) ? visits(query) : QList<Visit>();
}

QList<DownloadRecord> HistoryReader::listDownloads()
{
    if (!m_connection.ready())
        return {};
    QSqlQuery query(m_connection.database());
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
