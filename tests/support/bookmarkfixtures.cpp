#include "support/bookmarkfixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace bookmarkfixtures {

namespace {

constexpr qint64 kChromiumEpochGapSecs = 11644473600;

// The tables of a Firefox profile's places.sqlite, as Firefox 115 makes them, and
// its root folders.
const char *const kPlacesSchema[] = {
    "CREATE TABLE moz_origins ( id INTEGER PRIMARY KEY, prefix TEXT NOT NULL, host TEXT NOT NULL,"
    " frecency INTEGER NOT NULL, recalc_frecency INTEGER NOT NULL DEFAULT 0, alt_frecency INTEGER,"
    " recalc_alt_frecency INTEGER NOT NULL DEFAULT 0, UNIQUE (prefix, host) )",
    "CREATE TABLE moz_places (   id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host LONGVARCHAR,"
    " visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL,"
    " frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER , guid TEXT,"
    " foreign_count INTEGER DEFAULT 0 NOT NULL, url_hash INTEGER DEFAULT 0 NOT NULL , description TEXT,"
    " preview_image_url TEXT, site_name TEXT, origin_id INTEGER REFERENCES moz_origins(id),"
    " recalc_frecency INTEGER NOT NULL DEFAULT 0, alt_frecency INTEGER, recalc_alt_frecency INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE moz_bookmarks (  id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER,"
    " position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, dateAdded INTEGER,"
    " lastModified INTEGER, guid TEXT, syncStatus INTEGER NOT NULL DEFAULT 0,"
    " syncChangeCounter INTEGER NOT NULL DEFAULT 1)",
    "CREATE TABLE moz_keywords (  id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE, place_id INTEGER,"
    " post_data TEXT)",
    "CREATE UNIQUE INDEX moz_places_url_hashindex ON moz_places (url_hash, url)",
    "CREATE INDEX moz_bookmarks_itemindex ON moz_bookmarks (fk, type)",
    "CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position)",
    "CREATE UNIQUE INDEX moz_bookmarks_guid_uniqueindex ON moz_bookmarks (guid)",
    "INSERT INTO moz_bookmarks(id, type, parent, position, title, dateAdded, lastModified, guid) VALUES"
    " (1, 2, 0, 0, '', 1700000000000000, 1700000000000000, 'root________'),"
    " (2, 2, 1, 0, 'menu', 1700000000000000, 1700000000000000, 'menu________'),"
    " (3, 2, 1, 1, 'toolbar', 1700000000000000, 1700000000000000, 'toolbar_____'),"
    " (4, 2, 1, 2, 'tags', 1700000000000000, 1700000000000000, 'tags________'),"
    " (5, 2, 1, 3, 'unfiled', 1700000000000000, 1700000000000000, 'unfiled_____'),"
    " (6, 2, 1, 4, 'mobile', 1700000000000000, 1700000000000000, 'mobile______')",
    "PRAGMA user_version = 75",
};
constexpr int kToolbarId = 3;
constexpr int kTagsId = 4;

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

QString guid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).left(12);
}

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    query.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (query.exec())
        return true;
    qWarning("places fixture: %s", qPrintable(query.lastError().text()));
    return false;
}

QList<QList<int>> contentsOf(const Tree &tree)
{
    QList<QList<int>> contents(tree.size() + 1);
    for (int i = 0; i < tree.size(); ++i)
        contents[tree.at(i).parent + 1].append(i);
    return contents;
}

} // namespace

Tree sample()
{
    Tree tree;
    const auto add = [&tree](int parent, bool folder, const char *title, const char *url = "", const char *keyword = "") {
        tree.append({parent, folder, QString::fromUtf8(title), QLatin1String(url), 1700000000 + tree.size() * 60,
                     QLatin1String(keyword)});
        return int(tree.size() - 1);
    };
    add(-1, false, "Ringside News", "https://ringside.test/", "rs");
    const int federations = add(-1, true, "Federations");
    add(federations, false, "Lucha Libre Mundial", "https://lucha.test/mundial");
    const int japan = add(federations, true, "Japan");
    add(japan, false, "Wrestle Kingdom Results", "https://njpw.test/wk");
    const int archive = add(japan, true, "Archive");
    add(archive, false, "G1 Climax 1991", "https://njpw.test/g1/1991", "g1");
    add(federations, false, "Café Élan: Catch & Lucha", "https://cafe.test/elan?a=1&b=2");
    add(-1, true, "Empty folder");
    add(-1, false, "Match Card", "https://card.test/tonight");
    return tree;
}

Tree generated(int bookmarks, int folders)
{
    Tree tree;
    QList<int> made;
    for (int f = 0; f < folders; ++f) {
        // A folder in ten under one made earlier, the rest at the top.
        const int parent = f % 10 == 9 ? made.at(f / 2) : -1;
        tree.append({parent, true, QStringLiteral("Folder %1 Wrestling").arg(f), {}, 1700000000 + f, {}});
        made.append(int(tree.size() - 1));
    }
    for (int b = 0; b < bookmarks; ++b) {
        tree.append({made.at(b % folders), false, QStringLiteral("Match %1 results and highlights").arg(b),
                     QStringLiteral("https://site%1.test/card/%2").arg(b % 97).arg(b), 1700000000 + b,
                     b % 100 == 0 ? QStringLiteral("kw%1").arg(b) : QString()});
    }
    return tree;
}

QByteArray html(const Tree &tree)
{
    const QList<QList<int>> contents = contentsOf(tree);
    QByteArray out = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<!-- This is an automatically generated file.\n"
                     "     It will be read and overwritten.\n     DO NOT EDIT! -->\n"
                     "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                     "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    struct Open
    {
        int folder;
        int next;
    };
    QList<Open> open{{-1, 0}};
    while (!open.isEmpty()) {
        const QList<int> &items = contents.at(open.last().folder + 1);
        const QByteArray indent(4 * open.size(), ' ');
        if (open.last().next >= items.size()) {
            open.removeLast();
            out += QByteArray(4 * open.size(), ' ') + "</DL><p>\n";
            continue;
        }
        const int index = items.at(open.last().next++);
        const Node &node = tree.at(index);
        const QByteArray date = QByteArray::number(node.addedSecs);
        if (node.folder) {
            out += indent + "<DT><H3 ADD_DATE=\"" + date + "\" LAST_MODIFIED=\"" + date + "\">" + escaped(node.title)
                   + "</H3>\n" + indent + "<DL><p>\n";
            open.append({index, 0});
        } else {
            out += indent + "<DT><A HREF=\"" + escaped(node.url) + "\" ADD_DATE=\"" + date + "\" LAST_MODIFIED=\"" + date
                   + "\"" + (node.keyword.isEmpty() ? QByteArray() : " SHORTCUTURL=\"" + escaped(node.keyword) + "\"")
                   + " ICON=\"data:image/png;base64,iVBORw0KGgo=\">" + escaped(node.title) + "</A>\n";
        }
    }
    return out;
}

QByteArray chromiumJson(const Tree &tree)
{
    const QList<QList<int>> contents = contentsOf(tree);
    int nextId = 4;
    const auto time = [](qint64 secs) { return QString::number((secs + kChromiumEpochGapSecs) * 1000000); };
    // Children are built before their folder, from the deepest up: no recursion.
    QList<QJsonArray> children(tree.size() + 1);
    for (int i = int(tree.size()) - 1; i >= -1; --i) {
        QJsonArray list;
        for (const int child : contents.at(i + 1)) {
            const Node &node = tree.at(child);
            QJsonObject object{{"date_added", time(node.addedSecs)}, {"date_last_used", "0"},
                               {"guid", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                               {"id", QString::number(nextId++)}, {"name", node.title}};
            if (node.folder) {
                object.insert("type", "folder");
                object.insert("date_modified", time(node.addedSecs));
                object.insert("children", children.at(child + 1));
            } else {
                object.insert("type", "url");
                object.insert("url", node.url);
            }
            list.append(object);
        }
        children[i + 1] = list;
    }
    const auto root = [&](const char *id, const char *name, const QJsonArray &list) {
        return QJsonObject{{"children", list}, {"date_added", time(1700000000)}, {"date_modified", "0"},
                           {"guid", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"id", id}, {"name", name},
                           {"type", "folder"}};
    };
    const QJsonObject document{
        {"checksum", "0123456789abcdef0123456789abcdef"},
        {"roots", QJsonObject{{"bookmark_bar", root("1", "Bookmarks bar", children.at(0))},
                              {"other", root("2", "Other bookmarks", {})},
                              {"synced", root("3", "Mobile bookmarks", {})}}},
        {"version", 1}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

bool writePlaces(const Tree &tree, const QString &path)
{
    const QString name = QStringLiteral("fixture-places");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        for (const char *sql : kPlacesSchema)
            ok = ok && exec(query, QString::fromLatin1(sql), {});
        ok = ok && db.transaction();
        QList<qint64> ids(tree.size());
        QList<int> positions(tree.size() + 1, 0);
        qint64 nextId = 7;
        bool tagged = false;
        for (int i = 0; ok && i < tree.size(); ++i) {
            const Node &node = tree.at(i);
            const qint64 parent = node.parent < 0 ? kToolbarId : ids.at(node.parent);
            const qint64 micros = node.addedSecs * 1000000;
            QVariant place;
            if (!node.folder) {
                ok = exec(query, QStringLiteral("INSERT INTO moz_places(url, title, rev_host, guid, url_hash, foreign_count)"
                                                " VALUES(?, ?, '', ?, ?, 1)"),
                          {node.url, node.title, guid(), qint64(qHash(node.url))});
                place = query.lastInsertId();
                if (ok && !node.keyword.isEmpty())
                    ok = exec(query, QStringLiteral("INSERT INTO moz_keywords(keyword, place_id) VALUES(?, ?)"),
                              {node.keyword, place});
            }
            ids[i] = nextId++;
            ok = ok && exec(query, QStringLiteral("INSERT INTO moz_bookmarks(id, type, fk, parent, position, title,"
                                                  " dateAdded, lastModified, guid) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {ids[i], node.folder ? 2 : 1, place, parent, positions[node.parent + 1]++, node.title,
                             micros, micros, guid()});
            // Firefox files a tagged bookmark again under its tag's folder.
            if (ok && !node.folder && !tagged) {
                tagged = true;
                const qint64 tag = nextId++;
                ok = exec(query, QStringLiteral("INSERT INTO moz_bookmarks(id, type, parent, position, title, dateAdded,"
                                                " guid) VALUES(?, 2, ?, 0, 'wrestling', 1700000000000000, 'tagfolder___')"),
                          {tag, kTagsId})
                     && exec(query, QStringLiteral("INSERT INTO moz_bookmarks(id, type, fk, parent, position, dateAdded,"
                                                   " guid) VALUES(?, 1, ?, ?, 0, 1700000000000000, 'tagged______')"),
                             {nextId++, place, tag});
            }
        }
        ok = ok && db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace bookmarkfixtures
