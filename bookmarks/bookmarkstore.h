// The bookmarks: folders that nest, and in them bookmarks with an address, a title,
// the time they were added and an optional keyword, in one SQLite database. Every
// call returns at once: writes go to a thread of the store's own and land in
// batches, queries run on another and answer by signal, so the user-interface
// thread never waits on the disk. Another process (an import from the command
// line) may write the same file meanwhile: each batch waits for the other's to land.
#pragma once

#include "bookmarks/bookmark.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace storage {
template<typename Applier>
class BatchWriter;
class QueryThread;
} // namespace storage

namespace bookmarks {

class BookmarkReader;
class ChangeApplier;
class ImportedTree;

class BookmarkStore : public QObject
{
    Q_OBJECT
public:
    // Opens or creates the database at path. A damaged or foreign file is set aside
    // (renamed, never deleted) with one line on stderr and a new one started; a file
    // that cannot be written leaves the store unusable: writes do nothing and queries
    // answer empty.
    explicit BookmarkStore(const QString &path, QObject *parent = nullptr);
    // For tests: how long writes gather before they land, and when the whole file is checked.
    struct Options
    {
        int batchWindowMs = 100;
        int checkDelayMs = 15000;
    };
    BookmarkStore(const QString &path, const Options &options, QObject *parent = nullptr);
    ~BookmarkStore() override; // lands every write, then stops its threads

    // $XDG_DATA_HOME/Turnbuckle/bookmarks.sqlite
    static QString defaultPath();

    bool isUsable() const; // false once opening failed for good

    // Each returns the new item's id at once, which the other calls take before
    // the item has landed. Added at the end of `folder` (kRootId: the top).
    QString addBookmark(const QString &url, const QString &title, const QString &folder = QLatin1String(kRootId));
    QString addFolder(const QString &title, const QString &parent = QLatin1String(kRootId));
    void rename(const QString &id, const QString &title);
    // A keyword another bookmark had is taken from it; empty: none.
    void setKeyword(const QString &id, const QString &keyword);
    // To `index` among the folder's items (-1: the end); never into itself.
    void move(const QString &id, const QString &folder, int index = -1);
    // A folder goes with everything in it; restore() brings back what one removal took.
    void remove(const QString &id);
    void restore(const QString &id);

    // Adds the tree into the top, merging: a folder of the same name in the same
    // place takes the folder's items, and an address already in that folder is not
    // added again, so the same file imported twice adds nothing the second time.
    // All of it lands or nothing does; imported() tells which, with the ticket.
    quint64 importTree(const ImportedTree &tree);

    // Answers arrive as answered() with the ticket returned here; a caller keeps
    // only the answer to its newest ticket.
    quint64 listTree(); // every item, each folder followed by what it holds
    // Bookmarks with a word starting with each typed word in the title or address:
    // those with every word in the title first, then the rest, newest first in each.
    quint64 search(const QString &typed, int limit = 10);
    quint64 findByAddress(const QString &url); // this page's bookmarks, if any
    quint64 findByKeyword(const QString &keyword); // at most one bookmark
    // Writes every item as a bookmarks HTML file (written whole or not at all);
    // exported() tells how many bookmarks went, or why none did.
    quint64 exportTo(const QString &path);

    // Blocks until every write made so far has landed (or timeoutMs passed): tests, shutdown.
    bool flush(int timeoutMs = 5000);

signals:
    void answered(quint64 ticket, const QList<bookmarks::Bookmark> &items);
    void imported(quint64 ticket, const bookmarks::ImportCounts &counts, bool landed);
    void exported(quint64 ticket, int bookmarks, const QString &error);
    void changed(); // a batch of writes has landed

private:
    quint64 answer(std::function<QList<Bookmark>(BookmarkReader &)> query);

    std::unique_ptr<storage::BatchWriter<ChangeApplier>> m_writer;
    std::unique_ptr<storage::QueryThread> m_queries;
    std::unique_ptr<BookmarkReader> m_reader; // used on the query thread alone
    quint64 m_lastImport = 0;
};

} // namespace bookmarks
