/*
 * Turns download states into the words stored for them and back, and builds visits and downloads
 * from a query's current row by column position. Both state functions walk the same table, so a
 * word written by one reads back as the same state in the other. The readers never move the query:
 * the caller has to step it onto a row first.
 */
#include "history/sqlrows.h"

#include "storage/sqlbind.h"

#include <QSqlQuery>

namespace history::sqlrows {

namespace {
struct StateRow
{
    DownloadState state;
    const char *name;
};
constexpr StateRow kStates[] = {
    {DownloadState::Running, "running"},     {DownloadState::Finished, "finished"},
    {DownloadState::Cancelled, "cancelled"}, {DownloadState::Failed, "failed"},
    {DownloadState::Interrupted, "interrupted"},
};
} // namespace

QString stateName(DownloadState state)
{
    for (const StateRow &row : kStates) {
        if (row.state == state)
            return QLatin1String(row.name);
    }
    // Reached when a state has no row in kStates; the fallback is itself a word from the table, so
    // it reads back as Interrupted.
    return QStringLiteral("interrupted");
}

DownloadState stateFromName(const QString &name)
{
    for (const StateRow &row : kStates) {
        if (name == QLatin1String(row.name))
            return row.state;
    }
    // A word this program does not know, from a later version, say.
    return DownloadState::Interrupted;
}

Visit visitAt(const QSqlQuery &query)
{
    // Fills Visit's members in the order they are declared, so the struct and the column order
    // must change together.
    return {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
            storage::utc(query.value(3).toLongLong()), query.value(4).toInt()};
}

DownloadRecord downloadAt(const QSqlQuery &query)
{
    DownloadRecord r;
    r.id = query.value(0).toString();
    r.url = query.value(1).toString();
    r.fileName = query.value(2).toString();
    r.folder = query.value(3).toString();
    r.started = storage::utc(query.value(4).toLongLong());
    r.receivedBytes = query.value(5).toLongLong();
    r.totalBytes = query.value(6).toLongLong();
    r.state = stateFromName(query.value(7).toString());
    r.reason = query.value(8).toString();
    return r;
}

} // namespace history::sqlrows
