#include "storage/sqlbind.h"

#include <QSqlQuery>
#include <QTimeZone>

namespace storage {

qint64 msecs(const QDateTime &time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

QDateTime utc(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc());
}

bool run(QSqlQuery &query, std::initializer_list<QVariant> values)
{
    int index = 0;
    for (const QVariant &value : values) {
        // A text left unset is bound as NULL, which the files' NOT NULL columns refuse,
        // and the refusal would take the rest of its batch with it.
        const bool unsetText = value.typeId() == QMetaType::QString && value.toString().isNull();
        query.bindValue(index++, unsetText ? QVariant(QStringLiteral("")) : value);
    }
    return query.exec();
}

} // namespace storage
