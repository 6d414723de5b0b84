#include "history/sqlrows.h"

#include <QSqlQuery>
#include <QTimeZone>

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

qint64 msecs(const QDateTime &time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

QDateTime utc(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc());
}

QString stateName(DownloadState state)
{
    for (const StateRow &row : kStates) {
        if (row.state == state)
            return QLatin1String(row.name);
    }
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
    return {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
            utc(query.value(3).toLongLong()), query.value(4).toInt()};
}

DownloadRecord downloadAt(const QSqlQuery &query)
{
    DownloadRecord r;
    r.id = query.value(0).toString();
    r.url = query.value(1).toString();
    r.fileName = query.value(2).toString();
    r.folder = query.value(3).toString();
    r.started = utc(query.value(4).toLongLong());
    r.receivedBytes = query.value(5).toLongLong();
    r.totalBytes = query.value(6).toLongLong();
    r.state = stateFromName(query.value(7).toString());
    r.reason = query.value(8).toString();
    return r;
}

bool run(QSqlQuery &query, std::initializer_list<QVariant> values)
{
    int index = 0;
    for (const QVariant &value : values) {
        // A text left unset is bound as NULL, which the file's NOT NULL columns refuse,
        // and the refusal would take the rest of its batch with it.
        const bool unsetText = value.typeId() == QMetaType::QString && value.toString().isNull();
        query.bindValue(index++, unsetText ? QVariant(QStringLiteral("")) : value);
    }
    return query.exec();
}

} // namespace history::sqlrows
