// Values as the stores' rows hold them: times as milliseconds since the epoch, and
// a prepared statement run with its values bound in order.
#pragma once

#include <QDateTime>
#include <QVariant>
#include <initializer_list>

class QSqlQuery;

namespace storage {

qint64 msecs(const QDateTime &time); // 0 for no time
QDateTime utc(qint64 msecs);

// Binds the values to a prepared query's placeholders in order, and runs it.
bool run(QSqlQuery &query, std::initializer_list<QVariant> values);

} // namespace storage
