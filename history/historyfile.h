// The history's database file: opened, checked and given its tables; a file that
// is damaged or belongs to someone else is set aside, never deleted.
#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

namespace history::historyfile {

// A connection name of its own for every store and thread that opens one.
QString newConnectionName(const char *role);

// Opens db on path for the store's writes: makes the folder, checks the file's
// header and tables, sets aside one that is not a database or holds other tables
// (renamed beside it, with one line on stderr) and starts a new one, and turns
// on the write-ahead log. False when the file cannot be used at all (a read-only
// folder, a full disk): then nothing is set aside.
bool openForWriting(QSqlDatabase &db, const QString &path);

// Reads every page of the file (a long history's in a tenth of a second), so the
// writer runs it once the program's start is over, not as it opens. A check that
// cannot run for want of memory or a lock is no proof of damage: true then.
bool isIntact(QSqlDatabase &db);

// Closes db, sets its file aside as damaged and opens a new one in its place.
bool replaceDamaged(QSqlDatabase &db, const QString &path);

// Opens db on a file openForWriting made ready, for queries only.
bool openForReading(QSqlDatabase &db, const QString &path);

// SQLite's primary result code behind a Qt SQL error.
int resultCode(const QSqlError &error);

} // namespace history::historyfile
