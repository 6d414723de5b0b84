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

// The file's bytes, or "(unreadable)".
QByteArray bytes(const QString &path);
// The files a store set aside beside the one at path (path.damaged-...), without
// the logs that went with them.
QStringList setAside(const QString &path);
// Overwrites `count` pages of 4 KiB from page `first` with garbage, once the log is
// gone (a store writes it back into the file as it closes); false when it cannot.
bool damagePages(const QString &path, qint64 first, qint64 count);

} // namespace sqlitefile
