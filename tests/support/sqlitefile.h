// A database file read as the tests see it: on a connection of the test's own,
// closed and removed before the call returns.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QSqlDatabase;

namespace sqlitefile {

// Runs use on an open connection to path; false when the file cannot be opened.
bool withConnection(const QString &path, const std::function<void(QSqlDatabase &)> &use);
// What PRAGMA integrity_check says of the file, or why it could not be asked.
QString integrity(const QString &path);
// The first column of the rows sql gives, as texts; empty when it cannot run.
QStringList column(const QString &path, const QString &sql);

} // namespace sqlitefile
