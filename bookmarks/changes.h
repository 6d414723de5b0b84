// The changes the bookmarks' writer applies, each a plain value that crosses from
// the caller's thread to the writer's, and the statements that apply them.
#pragma once

#include "bookmarks/bookmark.h"
#include "bookmarks/importedtree.h"

#include <QHash>
#include <QSqlQuery>
#include <variant>

class QSqlDatabase;

namespace bookmarks {

struct AddItem
{
    Bookmark item; // id given; appended to its folder
};
struct Rename
{
    QString id;
    QString title;
};
struct SetKeyword
{
    QString id;
    QString keyword; // taken from the bookmark that had it; empty: none
};
struct Move
{
    QString id;
    QString folder;
    int index = -1; // among the folder's items; -1: the end
};
struct Remove
{
    QString id; // a folder goes with everything in it
    qint64 when = 0;
};
struct Restore
{
    QString id; // what one Remove took, back where it was
};
struct ImportTree
{
    quint64 ticket = 0;
    ImportedTree tree;
    ImportCounts counts; // filled as it lands
};
using Change = std::variant<AddItem, Rename, SetKeyword, Move, Remove, Restore, ImportTree>;

// Applies changes on one connection, inside the caller's transaction, with the
// statements an import repeats prepared once.
class ChangeApplier
{
public:
    using Change = bookmarks::Change;
    explicit ChangeApplier(QSqlDatabase &db);
    bool apply(Change &change);
    void rolledBack() {}

private:
    bool apply(const AddItem &c);
    bool apply(const Rename &c);
    bool apply(const SetKeyword &c);
    bool apply(const Move &c);
    bool apply(const Remove &c);
    bool apply(const Restore &c);
    bool apply(ImportTree &c);

    bool insert(const Bookmark &item);
    bool nextPosition(const QString &folder, int *position);
    // The live folder `id`, or false.
    bool isLiveFolder(const QString &id, bool *live);
    // Whether `folder` is `id` or lies inside it.
    bool isWithin(const QString &folder, const QString &id, bool *within);
    bool findOne(QSqlQuery &query, std::initializer_list<QVariant> values, QVariant *found);

    QSqlDatabase &m_db;
    QSqlQuery m_insert;
    QSqlQuery m_lastPosition;
    QSqlQuery m_findFolder;   // by folder and title
    QSqlQuery m_findBookmark; // by folder and address
    QSqlQuery m_keywordHolder;
    QSqlQuery m_parentOf;
};

} // namespace bookmarks
