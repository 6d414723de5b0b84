// The records as rows: times as milliseconds since the epoch, download states as
// words, and the records read back from a query's current row.
#pragma once

#include "history/records.h"

#include <QVariant>
#include <initializer_list>

class QSqlQuery;

namespace history::sqlrows {

qint64 msecs(const QDateTime &time);
QDateTime utc(qint64 msecs);

QString stateName(DownloadState state);
DownloadState stateFromName(const QString &name); // an unknown word reads as Interrupted

// Columns id, url, title, last_visit, visit_count.
Visit visitAt(const QSqlQuery &query);
// Columns id, url, file_name, folder, started, received, total, state, reason.
DownloadRecord downloadAt(const QSqlQuery &query);

// Binds the values to a prepared query's placeholders in order, and runs it.
bool run(QSqlQuery &query, std::initializer_list<QVariant> values);

} // namespace history::sqlrows
