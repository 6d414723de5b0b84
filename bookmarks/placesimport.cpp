/*
 * Reads a Firefox places.sqlite into an ImportedTree, working on a temporary copy so that the
 * browser's own file is never opened as a database. Reader first checks that the tables have the
 * columns it needs, then loads every bookmark row in one query and groups the rows by parent id.
 * Only after that does it walk down from the root's folders and add to the tree, so a failed query
 * leaves nothing half built. On failure an empty tree comes back and the reason is put in *error;
 * on success *error is left alone.
 */
#include "bookmarks/placesimport.h"

#include "storage/storefile.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>

namespace bookmarks::placesimport {

namespace {

// The values of moz_bookmarks.type that are taken; a row of any other type, such as a separator,
// is passed over.
constexpr int kBookmark = 1;
constexpr int kFolder = 2;

// The folders under the root, by their fixed ids; the tags are not bookmarks of
// their own (each tagged bookmark is there again), so they are not taken.
struct RootFolder
{
    const char *guid;
    const char *name;
};
constexpr RootFolder kRootFolders[] = {
    {"menu________", "Bookmarks Menu"},
    {"toolbar_____", "Bookmarks Toolbar"},
    {"unfiled_____", "Other Bookmarks"},
    {"mobile______", "Mobile Bookmarks"},
};
constexpr char kTagsGuid[] = "tags________";
constexpr char kRootGuid[] = "root________";

// The fields stand in the order in which read() fills them from the query. The parent id is not
// among them, as m_contents keeps it as its key.
struct Row
{
    qint64 id;
    int type;
    QString title;
    QDateTime added;
    QString guid;
    QString url;
    QString keyword;
};

// Firefox stores microseconds since 1970: 1500000000000000 becomes 1500000000000 ms, in July 2017.
// Null, zero and negative values give an invalid date, which the tree takes as not known.
QDateTime dateOf(const QVariant &micros)
{
    const qint64 ms = micros.toLongLong() / 1000;
    return ms > 0 ? QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()) : QDateTime();
}

QSet<QString> columnsOf(QSqlDatabase &db, const QString &table)
{
    QSqlQuery query(db);
    QSet<QString> names;
    if (query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
        while (query.next())
            names.insert(query.value(1).toString());
    }
    return names;
}

bool hasAll(const QSet<QString> &columns, std::initializer_list<const char *> wanted)
{
    for (const char *name : wanted) {
        if (!columns.contains(QLatin1String(name)))
            return false;
    }
    return true;
}

// How this version of the file keeps keywords: by address since 2015, by
// bookmark before.
QString keywordColumn(QSqlDatabase &db, const QSet<QString> &bookmarkColumns)
{
    const QSet<QString> keywords = columnsOf(db, QStringLiteral("moz_keywords"));
    // A subquery rather than a join: an address with two keywords would otherwise give its
    // bookmark two rows. Both subqueries rely on the alias b in Reader's query.
    if (hasAll(keywords, {"keyword", "place_id"}))
        return QStringLiteral("(SELECT k.keyword FROM moz_keywords k WHERE k.place_id = b.fk ORDER BY k.id LIMIT 1)");
    if (hasAll(keywords, {"id", "keyword"}) && bookmarkColumns.contains(QLatin1String("keyword_id")))
        return QStringLiteral("(SELECT k.keyword FROM moz_keywords k WHERE k.id = b.keyword_id)");
    // An empty constant keeps the column in place, so value(7) can be read whichever way the
    // keywords are stored.
    return QStringLiteral("''");
}

// Good for one read: rows, seen ids and tree are gathered in members that are never cleared.
class Reader
{
public:
    ImportedTree read(QSqlDatabase &db, QString *error)
    {
        const QSet<QString> bookmarkColumns = columnsOf(db, QStringLiteral("moz_bookmarks"));
        // Tested before the query so that another program's database is named as such, not
        // reported as an SQL error.
        if (!hasAll(bookmarkColumns, {"id", "type", "fk", "parent", "position", "title", "dateAdded", "guid"})
            || !hasAll(columnsOf(db, QStringLiteral("moz_places")), {"id", "url"})) {
            *error = QStringLiteral("it is an SQLite database, but not the places.sqlite of a Firefox profile");
            return {};
        }
        if (!storage::storefile::isIntact(db)) {
            *error = QStringLiteral("the database is damaged");
            return {};
        }
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // The left join keeps folders, which have no address. The order by parent and position
        // means that each list in m_contents is already in the order the user sees.
        if (!query.exec(QStringLiteral("SELECT b.id, b.type, b.parent, b.title, b.dateAdded, b.guid, p.url, %1"
                                       " FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk"
                                       " ORDER BY b.parent, b.position, b.id")
                            .arg(keywordColumn(db, bookmarkColumns)))) {
            *error = QStringLiteral("the database cannot be read (%1)").arg(query.lastError().text());
            return {};
        }
        qint64 root = -1;
        while (query.next()) {
            const Row row{query.value(0).toLongLong(), query.value(1).toInt(),   query.value(3).toString(),
                          dateOf(query.value(4)),      query.value(5).toString(), query.value(6).toString(),
                          query.value(7).toString()};
            // The root is known by its guid, or failing that is the first row whose parent is 0.
            // The guid wins even when it comes later, as its test does not depend on root.
            if (row.guid == QLatin1String(kRootGuid) || (root < 0 && query.value(2).toLongLong() == 0))
                root = row.id;
            // The size before the append is the index the row is about to get.
            m_contents[query.value(2).toLongLong()].append(m_rows.size());
            m_rows.append(row);
        }
        // next() returns false both at the end and on an error, so without this test a file that
        // breaks off midway would pass for a complete one.
        if (query.lastError().isValid()) {
            *error = QStringLiteral("the database is damaged (%1)").arg(query.lastError().text());
            return {};
        }
        for (const int index : m_contents.value(root)) {
            const Row &folder = m_rows.at(index);
            // An empty folder is skipped only at this level; deeper down, empty folders are taken.
            if (folder.type != kFolder || folder.guid == QLatin1String(kTagsGuid) || m_contents.value(folder.id).isEmpty())
                continue;
            QString name = folder.title;
            for (const RootFolder &known : kRootFolders) {
                if (folder.guid == QLatin1String(known.guid))
                    name = QLatin1String(known.name);
            }
            // Marked before the walk, so that a loop leading back to this folder does not add it
            // again inside itself.
            m_seen.insert(folder.id);
            addContents(folder.id, m_tree.addFolder(ImportedTree::kTop, name, folder.added));
        }
        return m_tree;
    }

private:
    // Depth first without recursion; a folder met twice (a loop in a damaged
    // file) is taken once.
    void addContents(qint64 top, int topFolder)
    {
        struct Open
        {
            qint64 id;
            int folder;
            int next;
        };
        // Each entry is a folder still being read: its id in the file, its index in the tree and
        // the next of its items to look at. The last entry is the deepest folder.
        QList<Open> open{{top, topFolder, 0}};
        while (!open.isEmpty()) {
            const QList<int> items = m_contents.value(open.last().id);
            if (open.last().next >= items.size()) {
                open.removeLast();
                continue;
            }
            // Copied, and next moved on, before the append below, which may move the list's
            // entries in memory. The advance also comes before the test for seen rows, or a row
            // met twice would be tried forever.
            const int folder = open.last().folder;
            const Row &row = m_rows.at(items.at(open.last().next++));
            if (m_seen.contains(row.id))
                continue;
            m_seen.insert(row.id);
            // A folder the tree refuses has the index kLeftOut and is still walked, so that what
            // it holds is counted as left out.
            if (row.type == kBookmark)
                m_tree.addBookmark(folder, row.title, row.url, row.added, row.keyword);
            else if (row.type == kFolder)
                open.append({row.id, m_tree.addFolder(folder, row.title, row.added), 0});
        }
    }

    QList<Row> m_rows;
    QHash<qint64, QList<int>> m_contents; // a folder's id: its rows, in order
    QSet<qint64> m_seen;
    ImportedTree m_tree;
};

} // namespace

bool looksLikeOne(const QByteArray &start)
{
    // The length 16 takes in the NUL that ends the literal, as it is part of the file's header: 15
    // characters and one zero byte.
    return start.startsWith(QByteArray("SQLite format 3", 16));
}

ImportedTree read(const QString &path, QString *error)
{
    QTemporaryDir copy;
    // SQLite looks for the log beside the database, under the same name with -wal added, so the
    // two copies must keep matching names.
    const QString copied = copy.filePath(QStringLiteral("places.sqlite"));
    // The log holds what the running browser has not yet written into the file.
    if (!copy.isValid() || !QFile::copy(path, copied)
        || (QFile::exists(path + QLatin1String("-wal")) && !QFile::copy(path + QLatin1String("-wal"), copied + QLatin1String("-wal")))) {
        *error = QStringLiteral("it cannot be copied to be read");
        return {};
    }
    const QString name = storage::storefile::newConnectionName("places");
    ImportedTree tree;
    {
        // The inner block ends the life of db before removeDatabase, which needs every handle and
        // query on the connection gone. The temporary folder was declared first and so is deleted
        // last, after the connection has let go of the file.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(copied);
        if (!db.open())
            *error = QStringLiteral("the database cannot be opened (%1)").arg(db.lastError().text());
        else
            tree = Reader().read(db, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return tree;
}

} // namespace bookmarks::placesimport
