#include "history/historyfile.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace history::historyfile {

namespace {

// "TBhs" in the file's header: the tables are ours, not another program's.
constexpr qint32 kApplicationId = 0x54426873;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 1000;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// The word index has no copy of the texts (visits holds them), no positions and
// no sizes (no phrase is ever asked for, nothing ranked by them); its entries sit
// under each page's rank key, so the best matches come first. Prefix indexes
// answer the first three letters typed; beyond them, the words a typed word can
// grow into come from the list of words, and the index is asked for those words,
// which it reads lazily, best first, where a long prefix would have it gather
// every match before the first answer.
const char *const kSchema[] = {
    "CREATE TABLE visits(id INTEGER PRIMARY KEY, url TEXT NOT NULL UNIQUE, title TEXT NOT NULL DEFAULT '',"
    " last_visit INTEGER NOT NULL, visit_count INTEGER NOT NULL, frecency REAL NOT NULL,"
    " rank_key INTEGER NOT NULL)",
    "CREATE INDEX visits_by_last_visit ON visits(last_visit)",
    "CREATE VIRTUAL TABLE visit_words USING fts5(title, url, content='', detail=none, columnsize=0,"
    " tokenize='unicode61 remove_diacritics 2', prefix='1 2 3')",
    "CREATE TABLE words(word TEXT PRIMARY KEY) WITHOUT ROWID",
    "CREATE TABLE downloads(id TEXT PRIMARY KEY, url TEXT NOT NULL, file_name TEXT NOT NULL,"
    " folder TEXT NOT NULL, started INTEGER NOT NULL, received INTEGER NOT NULL, total INTEGER NOT NULL,"
    " state TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX downloads_by_started ON downloads(started)",
};

enum class Found { Ours, Empty, Foreign, Damaged, Unusable };

bool isDamage(const QSqlError &error)
{
    const int code = resultCode(error);
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

QVariant single(QSqlDatabase &db, const QString &sql, bool *ok)
{
    QSqlQuery query(db);
    *ok = query.exec(sql) && query.next();
    return *ok ? query.value(0) : QVariant();
}

// Reads the file's header and its list of tables alone: what is not a database or
// not ours shows here; damage further in is for isIntact, which reads every page.
Found inspect(QSqlDatabase &db)
{
    QSqlQuery list(db);
    if (!list.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !list.next())
        return isDamage(list.lastError()) ? Found::Damaged : Found::Unusable;
    const int objects = list.value(0).toInt();
    list.finish();
    bool ok = false;
    if (objects == 0)
        return Found::Empty;
    const qint32 application = single(db, QStringLiteral("PRAGMA application_id"), &ok).toInt();
    const int version = single(db, QStringLiteral("PRAGMA user_version"), &ok).toInt();
    const int tables = single(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                                 " AND name IN ('visits', 'visit_words', 'words', 'downloads')"), &ok).toInt();
    if (!ok)
        return Found::Unusable;
    return application == kApplicationId && version == kSchemaVersion && tables == 4 ? Found::Ours : Found::Foreign;
}

bool execAll(QSqlDatabase &db, const QStringList &statements)
{
    QSqlQuery query(db);
    for (const QString &sql : statements) {
        if (!query.exec(sql))
            return false;
    }
    return true;
}

bool createTables(QSqlDatabase &db)
{
    if (!db.transaction())
        return false;
    QStringList statements;
    for (const char *sql : kSchema)
        statements.append(QString::fromLatin1(sql));
    statements.append(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    statements.append(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
    if (execAll(db, statements) && db.commit())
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
bool setAside(const QString &path, const char *why)
{
    const QString aside = moveAside(path);
    std::fprintf(stderr, "turnbuckle: the history %s %s; %s\n", qPrintable(path), why,
                 aside.isEmpty() ? "it cannot be moved aside, so there is no history this time"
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
    return QStringLiteral("turnbuckle-history-%1-%2").arg(QLatin1String(role)).arg(++counter);
}

int resultCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

bool openForWriting(QSqlDatabase &db, const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!open(db, path))
            return false;
        const Found found = inspect(db);
        if (found == Found::Unusable)
            return false;
        if (found == Found::Damaged || found == Found::Foreign) {
            db.close();
            if (!setAside(path, found == Found::Damaged ? "is damaged" : "holds another program's tables"))
                return false;
            continue;
        }
        bool ok = false;
        const QString journal = single(db, QStringLiteral("PRAGMA journal_mode = WAL"), &ok).toString();
        // With the log, a commit that returned survives the process being killed.
        if (!ok || journal != QLatin1String("wal") || !execAll(db, {QStringLiteral("PRAGMA synchronous = NORMAL")}))
            return false;
        return found == Found::Ours || createTables(db);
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

bool replaceDamaged(QSqlDatabase &db, const QString &path)
{
    db.close();
    return setAside(path, "is damaged") && openForWriting(db, path);
}

bool openForReading(QSqlDatabase &db, const QString &path)
{
    return open(db, path) && execAll(db, {QStringLiteral("PRAGMA query_only = ON")});
}

} // namespace history::historyfile
