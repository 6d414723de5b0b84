/*
 * Looks at and damages SQLite files from outside the store that owns them. SQL goes through
 * withConnection(), which opens a short-lived connection for one callback, while the byte-level
 * functions use QFile and QDir and need no connection.
 */
#include "support/sqlitefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Calls of withConnection() must not be nested: adding a second connection under this one name
// would drop the first.
const QString kConnection = QStringLiteral("test-sqlitefile");
}

bool sqlitefile::withConnection(const QString &path, const std::function<void(QSqlDatabase &)> &use)
{
    bool opened = false;
    {
        // The inner scope destroys the handle before removeDatabase(), which warns of a connection
        // still in use while a copy lives.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        opened = db.open();
        if (opened)
            use(db);
    }
    QSqlDatabase::removeDatabase(kConnection);
    return opened;
}

QString sqlitefile::integrity(const QString &path)
{
    QString verdict = QStringLiteral("cannot open");
    withConnection(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        verdict = query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next()
                      ? query.value(0).toString()
                      : QStringLiteral("cannot read: ") + query.lastError().text();
    });
    return verdict;
}

QStringList sqlitefile::column(const QString &path, const QString &sql)
{
    QStringList values;
    withConnection(path, [&](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (query.exec(sql)) {
            while (query.next())
                values.append(query.value(0).toString());
        }
    });
    return values;
}

QByteArray sqlitefile::bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList sqlitefile::setAside(const QString &path)
{
    const QFileInfo info(path);
    QStringList files = info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
    // An entry such as name.damaged-1-wal matches the pattern too and is dropped here.
    files.removeIf([](const QString &name) { return name.endsWith("-wal") || name.endsWith("-shm"); });
    return files;
}

bool sqlitefile::damagePages(const QString &path, qint64 first, qint64 count)
{
    constexpr qint64 kPage = 4096;
    if (QFileInfo::exists(path + "-wal") && !QFile::remove(path + "-wal"))
        return false;
    QFile file(path);
    // For first 2 and count 3 the file needs 20480 bytes; 12288 are written from offset 8192, so
    // its size stays.
    return file.open(QIODevice::ReadWrite) && file.size() >= (first + count) * kPage && file.seek(first * kPage)
           && file.write(QByteArray(count * kPage, '\xa5')) == count * kPage;
}
