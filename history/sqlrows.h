// The history's records as rows: download states as words, and the records read
// back from a query's current row.
#pragma once

#include "history/records.h"

class QSqlQuery;

namespace history::sqlrows {

QString stateName(DownloadState state);
DownloadState stateFromName(const QString &name); // an unknown word reads as Interrupted

// Columns id, url, title, last_visit, visit_count.
Visit visitAt(const QSqlQuery &query);
// Columns id, url, file_name, folder, started, received, total, state, reason.
DownloadRecord downloadAt(const QSqlQuery &query);

} // namespace history::sqlrows
