#include "bookmarks/bookmarkreader.h"

#include "bookmarks/importedtree.h"
#include "storage/queries.h"
#include "storage/sqlbind.h"
#include "storage/wordmatch.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>

namespace bookmarks {

namespace {

const char kColumns[] = "b.id, b.folder, b.position, b.is_folder, b.title, b.url, b.added, b.keyword";

Bookmark rowAt(const QSqlQuery &query)
{
    return {query.value(0).toString(),   query.value(1).toString(), query.value(2).toInt(),
            query.value(3).toBool(),     query.value(4).toString(), query.value(5).toString(),
            storage::utc(query.value(6).toLongLong()), query.value(7).toString()};
}

QList<Bookmark> rows(QSqlQuery &query)
{
    QList<Bookmark> out;
    while (query.next())
        out.append(rowAt(query));
    return out;
}

// The page an address bar shows for an address with no path has the path "/";
// a file may hold it either way.
QStringList addressForms(const QString &url)
{
    const QUrl parsed(url);
    if (parsed.path().isEmpty())
        return {url, url + QLatin1Char('/')};
    if (parsed.path() == QLatin1String("/") && url.endsWith(QLatin1Char('/')) && !parsed.hasQuery()
        && !parsed.hasFragment())
        return {url, url.chopped(1)};
    return {url, url};
}

} // namespace

QList<Bookmark> BookmarkReader::tree()
{
    if (!m_connection.ready())
        return {};
    QSqlQuery query(m_connection.database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM bookmarks b WHERE b.removed = 0 AND b.id <> '%2'"
                                   " ORDER BY b.folder, b.position, b.n")
                        .arg(QLatin1String(kColumns), QLatin1String(kRootId))))
        return {};
    QList<Bookmark> all = rows(query);
    QHash<QString, QList<int>> contents; // folder id: its items' indexes, in order
    for (int i = 0; i < all.size(); ++i)
        contents[all.at(i).folder].append(i);
    // Depth first without recursion; an item whose folder is not reached (a loop a
    // hand made) is not listed.
    QList<Bookmark> out;
    out.reserve(all.size());
    QSet<QString> visited{QLatin1String(kRootId)};
    struct Open
    {
        const QList<int> *items;
        int next;
    };
    const QList<int> none;
    const auto itemsOf = [&](const QString &id) -> const QList<int> * {
        const auto found = contents.constFind(id);
        return found == contents.cend() ? &none : &*found;
    };
    QList<Open> open{{itemsOf(QLatin1String(kRootId)), 0}};
    while (!open.isEmpty()) {
        Open &top = open.last();
        if (top.next >= top.items->size()) {
            open.removeLast();
            continue;
        }
        const Bookmark &item = all.at(top.items->at(top.next++));
        if (visited.contains(item.id))
            continue;
        visited.insert(item.id);
        out.append(item);
        if (item.isFolder)
            open.append({itemsOf(item.id), 0});
    }
    return out;
}

QList<Bookmark> BookmarkReader::search(const QString &typed, int limit)
{
    const QStringList words = storage::wordmatch::words(typed);
    if (words.isEmpty() || limit <= 0 || !m_connection.ready())
        return {};
    QStringList terms;
    for (const QString &word : words)
        terms.append(storage::wordmatch::quoted(word) + QLatin1Char('*'));
    const QString anywhere = terms.join(QLatin1String(" AND "));
    QSqlQuery query(m_connection.database());
    query.setForwardOnly(true);
    // The index answers in the order of its row numbers: read backwards, the newest
    // come first, and it stops after `limit` of them however many match.
    query.prepare(QStringLiteral("SELECT %1 FROM bookmark_words JOIN bookmarks b ON b.n = bookmark_words.rowid"
                                 " WHERE bookmark_words MATCH ? AND b.removed = 0"
                                 " ORDER BY bookmark_words.rowid DESC LIMIT ?")
                      .arg(QLatin1String(kColumns)));
    QList<Bookmark> found;
    if (!storage::run(query, {QStringLiteral("title : (%1)").arg(anywhere), limit}))
        return {};
    found = rows(query);
    if (found.size() >= limit)
        return found;
    QSet<QString> inTitle;
    for (const Bookmark &b : found)
        inTitle.insert(b.id);
    if (!storage::run(query, {anywhere, limit + int(found.size())}))
        return found;
    while (query.next() && found.size() < limit) {
        const Bookmark b = rowAt(query);
        if (!inTitle.contains(b.id))
            found.append(b);
    }
    return found;
}

QList<Bookmark> BookmarkReader::byAddress(const QString &url)
{
    if (url.isEmpty() || !m_connection.ready())
        return {};
    const QStringList forms = addressForms(url);
    QSqlQuery query(m_connection.database());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM bookmarks b WHERE b.url IN (?, ?) AND b.is_folder = 0"
                                 " AND b.removed = 0 ORDER BY b.n")
                      .arg(QLatin1String(kColumns)));
    return storage::run(query, {forms.at(0), forms.at(1)}) ? rows(query) : QList<Bookmark>();
}

QList<Bookmark> BookmarkReader::byKeyword(const QString &keyword)
{
    const QString word = ImportedTree::cleanKeyword(keyword);
    if (word.isEmpty() || !m_connection.ready())
        return {};
    QSqlQuery query(m_connection.database());
    query.setForwardOnly(true);
    // The keyword index holds only the live rows with a keyword, and SQLite takes it
    // only for a question that says so: the address bar asks at each keystroke.
    query.prepare(QStringLiteral("SELECT %1 FROM bookmarks b WHERE b.keyword = ? AND b.keyword <> ''"
                                 " AND b.removed = 0")
                      .arg(QLatin1String(kColumns)));
    return storage::run(query, {word}) ? rows(query) : QList<Bookmark>();
}

} // namespace bookmarks
