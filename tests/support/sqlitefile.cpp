/*
 * Opens a SQLite file under one fixed connection name, hands the connection to a callback and
 * takes it down again. integrity() and column() are built on withConnection() and let the callback
 * fill a local result. As the connection name is shared, one call must end before the next begins.
 */
#include "support/sqlitefile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString kConnection = QStringLiteral("test-sqlitefile");
}

bool sqlitefile::withConnection(const QString &path, const std::function<void(QSqlDatabase &)> &use)
{
    bool opened = false;
    {
        // `db` lives in a block of its own because removeDatabase() needs every handle and query
        // on the connection to be gone first.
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
    // This text stands when the file cannot be opened, as the callback then does not run.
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
