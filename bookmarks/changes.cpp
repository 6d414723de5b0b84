/*
 * Turns Change values into SQL on the bookmarks table. The public apply() picks the overload for
 * the kind of change; false means a statement failed, while a change that finds nothing to do,
 * such as moving an item that has gone, still returns true. Removing deletes no row: it writes a
 * non-zero mark into `removed`, 0 being live, so a query has to say which rows it means. Several
 * overloads write in more than one statement and rely on the caller's transaction to undo a
 * failure halfway.
 */
#include "bookmarks/changes.h"

#include "storage/sqlbind.h"

#include <QSet>
#include <QSqlDatabase>
#include <QUuid>

namespace bookmarks {

using storage::run;

namespace {

const QString kRoot = QLatin1String(kRootId);

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Runs `change` on the item (id, then its removal mark: 0 for a live one) and
// everything in it that carries the same mark, its further values bound after
// those two. UNION, not UNION ALL: a file someone edited by hand may hold a loop
// of folders.
bool onSubtree(QSqlDatabase &db, const char *change, std::initializer_list<QVariant> values)
{
    // The mark goes down with the walk, so an item removed earlier on its own, under another mark,
    // is not reached, nor is anything below it.
    QSqlQuery query(db);
    query.prepare(QStringLiteral("WITH RECURSIVE sub(id, mark) AS (SELECT id, removed FROM bookmarks"
                                 " WHERE id = ? AND removed = ? UNION SELECT b.id, sub.mark FROM bookmarks b"
                                 " JOIN sub ON b.folder = sub.id WHERE b.removed = sub.mark) ")
                  + QLatin1String(change));
    return run(query, values);
}

} // namespace

ChangeApplier::ChangeApplier(QSqlDatabase &db)
    : m_db(db), m_insert(db), m_lastPosition(db), m_findFolder(db), m_findBookmark(db), m_keywordHolder(db),
      m_parentOf(db)
{
    for (QSqlQuery *query : {&m_lastPosition, &m_findFolder, &m_findBookmark, &m_keywordHolder, &m_parentOf})
        query->setForwardOnly(true);
    m_insert.prepare(QStringLiteral("INSERT INTO bookmarks(id, folder, is_folder, position, title, url, added, keyword)"
                                    " VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
    // Removed rows count too, so an appended item does not take the position of a removed last one
    // that may come back.
    m_lastPosition.prepare(QStringLiteral("SELECT max(position) FROM bookmarks WHERE folder = ?"));
    m_findFolder.prepare(QStringLiteral("SELECT id FROM bookmarks WHERE folder = ? AND title = ? AND is_folder = 1"
                                        " AND removed = 0 ORDER BY position"));
    m_findBookmark.prepare(QStringLiteral("SELECT id FROM bookmarks WHERE url = ? AND folder = ? AND is_folder = 0"
                                          " AND removed = 0"));
    m_keywordHolder.prepare(QStringLiteral("SELECT id FROM bookmarks WHERE keyword = ? AND removed = 0"));
    m_parentOf.prepare(QStringLiteral("SELECT folder FROM bookmarks WHERE id = ?"));
}

bool ChangeApplier::apply(Change &change)
{
    // The change stays non-const all the way down because the ImportTree overload writes its
    // counts into it.
    return std::visit([this](auto &c) { return apply(c); }, change);
}

// Leaves `found` null both when no row matches and when the value itself is NULL, as max() over an
// empty folder is; nextPosition() relies on the latter. False is kept for a failed statement.
bool ChangeApplier::findOne(QSqlQuery &query, std::initializer_list<QVariant> values, QVariant *found)
{
    if (!run(query, values))
        return false;
    *found = query.next() ? query.value(0) : QVariant();
    // Resets the shared statement, so that it holds no open read while the rows are written.
    query.finish();
    return true;
}

bool ChangeApplier::nextPosition(const QString &folder, int *position)
{
    QVariant last;
    if (!findOne(m_lastPosition, {folder}, &last))
        return false;
    *position = last.isNull() ? 0 : last.toInt() + 1;
    return true;
}

bool ChangeApplier::isLiveFolder(const QString &id, bool *live)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT 1 FROM bookmarks WHERE id = ? AND is_folder = 1 AND removed = 0"));
    if (!run(query, {id}))
        return false;
    *live = query.next();
    return true;
}

// Climbs from `folder` towards the root. With C in B and B in A, moving A into C visits C, B, then
// A and answers true. A missing row gives an empty parent and ends the climb, and `seen` ends it
// in a loop of folders.
bool ChangeApplier::isWithin(const QString &folder, const QString &id, bool *within)
{
    QSet<QString> seen;
    QString at = folder;
    while (at != id && at != kRoot && !at.isEmpty() && !seen.contains(at)) {
        seen.insert(at);
        QVariant parent;
        if (!findOne(m_parentOf, {at}, &parent))
            return false;
        at = parent.toString();
    }
    *within = at == id;
    return true;
}

bool ChangeApplier::insert(const Bookmark &item)
{
    return run(m_insert, {item.id, item.folder, item.isFolder ? 1 : 0, item.position, item.title, item.url,
                          storage::msecs(item.added), item.keyword});
}

bool ChangeApplier::apply(const AddItem &c)
{
    Bookmark item = c.item;
    bool live = false;
    if (!isLiveFolder(item.folder, &live))
        return false;
    // The folder went while the item was on its way.
    if (!live)
        item.folder = kRoot;
    // A keyword goes in through SetKeyword, which first takes it from its holder; inserting one
    // here would skip that step.
    item.keyword.clear();
    return nextPosition(item.folder, &item.position) && insert(item);
}

bool ChangeApplier::apply(const Rename &c)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE bookmarks SET title = ? WHERE id = ? AND id <> ?"));
    return run(query, {ImportedTree::cleanTitle(c.title), c.id, kRoot});
}

bool ChangeApplier::apply(const SetKeyword &c)
{
    const QString keyword = ImportedTree::cleanKeyword(c.keyword);
    QSqlQuery query(m_db);
    // Runs before the keyword is given, or it would clear the new holder as well. Removed rows
    // lose it too, and an empty keyword matches nothing here.
    query.prepare(QStringLiteral("UPDATE bookmarks SET keyword = '' WHERE keyword = ? AND keyword <> ''"));
    if (!run(query, {keyword}))
        return false;
    query.prepare(QStringLiteral("UPDATE bookmarks SET keyword = ? WHERE id = ? AND is_folder = 0"));
    return run(query, {keyword, c.id});
}

bool ChangeApplier::apply(const Move &c)
{
    QSqlQuery item(m_db);
    item.prepare(QStringLiteral("SELECT is_folder FROM bookmarks WHERE id = ? AND removed = 0 AND id <> ?"));
    if (!run(item, {c.id, kRoot}))
        return false;
    if (!item.next())
        return true;
    const bool isFolder = item.value(0).toBool();
    item.finish();
    bool live = false;
    bool within = false;
    // A bookmark holds nothing, so the climb is made for folders alone.
    if (!isLiveFolder(c.folder, &live) || (isFolder && live && !isWithin(c.folder, c.id, &within)))
        return false;
    // Into a folder that has gone, or into itself: nothing moves.
    if (!live || within)
        return true;
    QSqlQuery siblings(m_db);
    siblings.setForwardOnly(true);
    // The moved item is left out, so `index` counts places among the others: in A, B, C, moving A
    // to index 2 inserts it after B and C, giving B, C, A. `n` settles equal positions.
    siblings.prepare(QStringLiteral("SELECT id FROM bookmarks WHERE folder = ? AND removed = 0 AND id <> ?"
                                    " ORDER BY position, n"));
    if (!run(siblings, {c.folder, c.id}))
        return false;
    QStringList order;
    while (siblings.next())
        order.append(siblings.value(0).toString());
    order.insert(c.index < 0 || c.index > order.size() ? order.size() : c.index, c.id);
    QSqlQuery place(m_db);
    place.prepare(QStringLiteral("UPDATE bookmarks SET folder = ?, position = ? WHERE id = ?"));
    // Renumbers the live items from 0, closing gaps. Removed rows keep their old positions, so one
    // restored later may share a position with a live item.
    for (int i = 0; i < order.size(); ++i) {
        if (!run(place, {c.folder, i, order.at(i)}))
            return false;
    }
    return true;
}

bool ChangeApplier::apply(const Remove &c)
{
    if (c.id == kRoot)
        return true;
    // Takes the live rows (mark 0) and gives them all `when`, which must be above 0 for Restore to
    // find them. If a bookmark went at 1000 and its folder at 2000, restoring the folder looks for
    // 2000 and leaves the bookmark removed.
    return onSubtree(m_db, "UPDATE bookmarks SET removed = ? WHERE id IN (SELECT id FROM sub)", {c.id, 0, c.when});
}

bool ChangeApplier::apply(const Restore &c)
{
    QSqlQuery item(m_db);
    item.prepare(QStringLiteral("SELECT removed, folder FROM bookmarks WHERE id = ? AND removed > 0"));
    if (!run(item, {c.id}))
        return false;
    if (!item.next())
        return true;
    // Read before the updates below, which set the mark to 0; both walks need the old value.
    const qint64 mark = item.value(0).toLongLong();
    const QString folder = item.value(1).toString();
    item.finish();
    bool live = false;
    // Also false when the folder is still there but removed: the item then goes to the top instead
    // of staying hidden inside it.
    if (!isLiveFolder(folder, &live))
        return false;
    // A keyword given to another bookmark meanwhile stays with it.
    if (!onSubtree(m_db,
                   "UPDATE bookmarks SET keyword = '' WHERE id IN (SELECT id FROM sub) AND keyword IN"
                   " (SELECT keyword FROM bookmarks WHERE removed = 0 AND keyword <> '')",
                   {c.id, mark})
        || !onSubtree(m_db, "UPDATE bookmarks SET removed = 0 WHERE id IN (SELECT id FROM sub)", {c.id, mark}))
        return false;
    if (live)
        return true;
    // Its folder went for good meanwhile: it comes back at the end of the top.
    int position = 0;
    QSqlQuery place(m_db);
    place.prepare(QStringLiteral("UPDATE bookmarks SET folder = ?, position = ? WHERE id = ?"));
    return nextPosition(kRoot, &position) && run(place, {kRoot, position, c.id});
}

bool ChangeApplier::apply(ImportTree &c)
{
    // Starts from zero, so that applying the same change again does not add to earlier counts.
    c.counts = {};
    const QList<ImportedNode> &nodes = c.tree.nodes();
    // Row ids by node index. A parent has to come before its children in the list, or ids.at()
    // below would reach past the end.
    QStringList ids;
    ids.reserve(nodes.size());
    // Each item already there stands for one item of the file, and what this
    // import made for none: a file with two folders of one name (or one address
    // twice in a folder) keeps both, and the second import of it adds nothing.
    QSet<QString> taken;
    QHash<QString, int> nextPositions;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const ImportedNode &node : nodes) {
        const QString folder = node.parent == ImportedTree::kTop ? kRoot : ids.at(node.parent);
        QSqlQuery &find = node.isFolder ? m_findFolder : m_findBookmark;
        // The two statements take their values in different orders: folder then title, or address
        // then folder.
        if (!run(find, {node.isFolder ? folder : node.url, node.isFolder ? node.title : folder}))
            return false;
        QString existing;
        // With one "News" folder stored and two in the file, the first takes the stored one and
        // the second, finding it taken, is inserted. The next import finds both.
        while (existing.isEmpty() && find.next()) {
            if (!taken.contains(find.value(0).toString()))
                existing = find.value(0).toString();
        }
        find.finish();
        if (!existing.isEmpty()) {
            taken.insert(existing);
            ids.append(existing);
            if (!node.isFolder)
                ++c.counts.alreadyThere;
            continue;
        }
        Bookmark item{newId(), folder, 0, node.isFolder, node.title, node.url,
                      node.added.isValid() ? node.added : now, node.keyword};
        // Unlike SetKeyword, an import does not take a keyword away: a live holder keeps it,
        // including a bookmark inserted earlier in this same import.
        QVariant holder;
        if (!item.keyword.isEmpty() && !findOne(m_keywordHolder, {item.keyword}, &holder))
            return false;
        if (!holder.isNull())
            item.keyword.clear();
        // The last position is queried once per folder and then counted up here: if it was 6, new
        // items get 7, 8 and so on.
        auto next = nextPositions.find(folder);
        if (next == nextPositions.end()) {
            int position = 0;
            if (!nextPosition(folder, &position))
                return false;
            next = nextPositions.insert(folder, position);
        }
        item.position = (*next)++;
        if (!insert(item))
            return false;
        taken.insert(item.id);
        ids.append(item.id);
        ++(node.isFolder ? c.counts.folders : c.counts.bookmarks);
    }
    return true;
}

} // namespace bookmarks
