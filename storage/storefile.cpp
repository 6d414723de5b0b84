#include "storage/storefile.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <mutex>
#include <sqlite3.h>

namespace storage::storefile {

namespace {

constexpr int kBusyTimeoutMs = 1000;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;
// Another process opening the same file (an import from the command line, say)
// may hold it for a moment where SQLite does not wait itself (the switch to the
// write-ahead log): the opening starts again a little later.
constexpr int kOpenAttempts = 40;
constexpr int kBusyPauseMs = 50;

enum class Found { Ours, Empty, Foreign, Damaged, Busy, Unusable };

bool isBusy(const QSqlError &error)
{
    const int code = resultCode(error);
    return code == kSqliteBusy || code == kSqliteLocked;
}

QVariant single(QSqlDatabase &db, const QString &sql, bool *ok, bool *busy = nullptr)
{
    QSqlQuery query(db);
    *ok = query.exec(sql) && query.next();
    if (busy)
        *busy = !*ok && isBusy(query.lastError());
    return *ok ? query.value(0) : QVariant();
}

QString tableList(const FileKind &kind)
{
    QStringList names;
    for (const char *table : kind.tables)
        names.append(QLatin1Char('\'') + QLatin1String(table) + QLatin1Char('\''));
    return names.join(QLatin1String(", "));
}

// Reads the file's header and its list of tables alone: what is not a database or
// not ours shows here; damage further in is for isIntact, which reads every page.
Found inspect(QSqlDatabase &db, const FileKind &kind)
{
    QSqlQuery list(db);
    if (!list.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !list.next())
        return isDamage(list.lastError()) ? Found::Damaged : isBusy(list.lastError()) ? Found::Busy : Found::Unusable;
    const int objects = list.value(0).toInt();
    list.finish();
    bool ok = false;
    if (objects == 0)
        return Found::Empty;
    const qint32 application = single(db, QStringLiteral("PRAGMA application_id"), &ok).toInt();
    const int version = single(db, QStringLiteral("PRAGMA user_version"), &ok).toInt();
    const int tables = single(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                                 " AND name IN (%1)").arg(tableList(kind)), &ok).toInt();
    if (!ok)
        return Found::Unusable;
    return application == kind.applicationId && version == kind.schemaVersion && tables == int(kind.tables.count)
               ? Found::Ours
               : Found::Foreign;
}

bool execAll(QSqlDatabase &db, const QStringList &statements, bool *busy = nullptr)
{
    QSqlQuery query(db);
    for (const QString &sql : statements) {
        if (!query.exec(sql)) {
            if (busy)
                *busy = isBusy(query.lastError());
            return false;
        }
    }
    return true;
}

// Another process may be making the same file at the same moment: the tables are
// made under the write lock, and only when nobody made them meanwhile.
bool createTables(QSqlDatabase &db, const FileKind &kind, bool *busy)
{
    if (!execAll(db, {QStringLiteral("BEGIN IMMEDIATE")}, busy))
        return false;
    const Found found = inspect(db, kind);
    QStringList statements;
    if (found == Found::Empty) {
        for (const char *sql : kind.schema)
            statements.append(QString::fromLatin1(sql));
        statements.append(QStringLiteral("PRAGMA application_id = %1").arg(kind.applicationId));
        statements.append(QStringLiteral("PRAGMA user_version = %1").arg(kind.schemaVersion));
    }
    if ((found == Found::Empty || found == Found::Ours) && execAll(db, statements) && db.commit())
        return true;
    db.rollback();
    return false;
}

// The file and its log renamed beside it; the new name, or empty when it could not be moved.
QString moveAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(path, aside))
        return {};
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString beside = path + QLatin1String(suffix);
        if (QFileInfo::exists(beside))
            QFile::rename(beside, aside + QLatin1String(suffix));
    }
    return aside;
}

// Moves the file aside with one line on stderr; false when it could not be moved.
bool setAside(const QString &path, const FileKind &kind, const char *why)
{
    const QString aside = moveAside(path);
    std::fprintf(stderr, "turnbuckle: %s %s %s; %s\n", kind.what, qPrintable(path), why,
                 aside.isEmpty() ? qPrintable(QStringLiteral("it cannot be moved aside, so %1").arg(QLatin1String(kind.lost)))
                                 : qPrintable(QStringLiteral("set aside as %1, a new one started").arg(aside)));
    return !aside.isEmpty();
}

// A lock held elsewhere is waited for a moment, never for good.
bool open(QSqlDatabase &db, const QString &path)
{
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    return db.open();
}

} // namespace

QString newConnectionName(const char *role)
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("turnbuckle-store-%1-%2").arg(QLatin1String(role)).arg(++counter);
}

void prepareSqlite()
{
    static std::once_flag prepared;
    std::call_once(prepared, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

int resultCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

bool isDamage(const QSqlError &error)
{
    const int code = resultCode(error);
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

bool openForWriting(QSqlDatabase &db, const QString &path, const FileKind &kind)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    bool setAsideOnce = false;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(kBusyPauseMs);
        if (!open(db, path))
            return false;
        const Found found = inspect(db, kind);
        if (found == Found::Unusable)
            return false;
        bool busy = found == Found::Busy;
        if (!busy && (found == Found::Damaged || found == Found::Foreign)) {
            db.close();
            if (setAsideOnce
                || !setAside(path, kind, found == Found::Damaged ? "is damaged" : "holds another program's tables"))
                return false;
            setAsideOnce = true;
            continue;
        }
        bool ok = false;
        const QString journal =
            busy ? QString() : single(db, QStringLiteral("PRAGMA journal_mode = WAL"), &ok, &busy).toString();
        // With the log, a commit that returned survives the process being killed.
        if (ok && journal == QLatin1String("wal") && execAll(db, {QStringLiteral("PRAGMA synchronous = NORMAL")}, &busy)
            && (found == Found::Ours || createTables(db, kind, &busy)))
            return true;
        if (!busy)
            return false;
        db.close();
    }
    return false;
}

bool isIntact(QSqlDatabase &db)
{
    QSqlQuery check(db);
    check.setForwardOnly(true);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return !isDamage(check.lastError());
    return check.next() && check.value(0).toString() == QLatin1String("ok");
}

bool replaceDamaged(QSqlDatabase &db, const QString &path, const FileKind &kind)
{
    db.close();
    return setAside(path, kind, "is damaged") && openForWriting(db, path, kind);
}

bool openForReading(QSqlDatabase &db, const QString &path)
{
    return open(db, path) && execAll(db, {QStringLiteral("PRAGMA query_only = ON")});
}

} // namespace storage::storefile
