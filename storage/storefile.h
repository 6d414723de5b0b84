// A store's database file: opened, checked and given its tables; a file that is
// damaged or belongs to someone else is set aside, never deleted. What differs
// between the stores (their tables, their marks in the header, how they name
// themselves to the user) is a FileKind row of their own.
#pragma once

#include <QString>
#include <cstddef>

class QSqlDatabase;
class QSqlError;

namespace storage {

// A run of SQL statements kept in a constant table.
struct Statements
{
    const char *const *first = nullptr;
    std::size_t count = 0;
    const char *const *begin() const { return first; }
    const char *const *end() const { return first + count; }
};

template<std::size_t N>
constexpr Statements statements(const char *const (&list)[N])
{
    return {list, N};
}

struct FileKind
{
    const char *what;  // as the messages name it: "the history"
    const char *lost;  // what a failed write costs: "pages visited are not kept"
    qint32 applicationId; // in the file's header: the tables are ours, not another program's
    int schemaVersion;
    Statements schema; // a new file's tables, indexes and first rows
    Statements tables; // the names of the tables a file of ours holds
    Statements onOpen; // run each time the writer opens the file
    int cacheKiB;      // the writer's page cache
};

namespace storefile {

// A connection name of its own for every store and thread that opens one.
QString newConnectionName(const char *role);

// Before the first store opens, on the thread that makes the stores: SQLite keeps no
// count of the memory it takes. The count is kept under one lock around every
// allocation of every connection, so the stores' query threads, which the address
// bar asks at the same keystroke, took turns; nothing reads the count. Once SQLite
// has started (a test that opened a file of its own first) it stays as it is.
void prepareSqlite();

// Opens db on path for the store's writes: makes the folder, checks the file's
// header and tables, sets aside one that is not a database or holds other tables
// (renamed beside it, with one line on stderr) and starts a new one, and turns
// on the write-ahead log. False when the file cannot be used at all (a read-only
// folder, a full disk): then nothing is set aside.
bool openForWriting(QSqlDatabase &db, const QString &path, const FileKind &kind);

// Reads every page of the file (a long history's in a tenth of a second), so the
// writer runs it once the program's start is over, not as it opens. A check that
// cannot run for want of memory or a lock is no proof of damage: true then.
bool isIntact(QSqlDatabase &db);

// Closes db, sets its file aside as damaged and opens a new one in its place.
bool replaceDamaged(QSqlDatabase &db, const QString &path, const FileKind &kind);

// Opens db on a file openForWriting made ready, for queries only.
bool openForReading(QSqlDatabase &db, const QString &path);

// SQLite's primary result code behind a Qt SQL error.
int resultCode(const QSqlError &error);

// Whether the error is the file's damage rather than a passing refusal.
bool isDamage(const QSqlError &error);

} // namespace storefile
} // namespace storage
