/*
 * Keeps bookmarks in a database file without making the caller wait for it. Each edit becomes a
 * change value posted to a batch writer, and each question becomes a function handed to a query
 * thread that works through one shared reader. Results come back as signals queued to this object:
 * changed once a batch has landed, and imported, answered or exported with the ticket the call
 * returned. An edit has therefore not reached the file when its method returns.
 */
#include "bookmarks/bookmarkstore.h"

#include "addresses/secrets.h"
#include "bookmarks/bookmarkreader.h"
#include "bookmarks/bookmarksfile.h"
#include "bookmarks/changes.h"
#include "bookmarks/htmlexport.h"
#include "storage/batchwriter.h"
#include "storage/queries.h"

#include <QStandardPaths>
#include <QUuid>

namespace bookmarks {

namespace {
// Made here and not by the database, so that addBookmark and addFolder can return the id before
// the row exists.
QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

BookmarkStore::BookmarkStore(const QString &path, QObject *parent) : BookmarkStore(path, Options(), parent)
{
}

BookmarkStore::BookmarkStore(const QString &path, const Options &options, QObject *parent) : QObject(parent)
{
    qRegisterMetaType<bookmarks::Bookmark>();
    qRegisterMetaType<bookmarks::ImportCounts>();
    qRegisterMetaType<QList<bookmarks::Bookmark>>();
    m_writer = std::make_unique<storage::BatchWriter<ChangeApplier>>(
        path, kBookmarksFile, storage::WriterCore::Settings{options.batchWindowMs, 0, options.checkDelayMs},
        [this](std::vector<Change> &batch, bool landed) {
            QList<QPair<quint64, ImportCounts>> imports;
            // The counts were posted empty with the tree and are read back from the batch once it
            // has been dealt with. Only tickets and counts are copied into the queued call, since
            // the batch is merely lent to this callback.
            for (const Change &change : batch) {
                if (const auto *import = std::get_if<ImportTree>(&change))
                    imports.append({import->ticket, import->counts});
            }
            QMetaObject::invokeMethod(
                this,
                [this, imports, landed] {
                    // A batch that failed still answers each of its imports, with zero counts and
                    // false, so nobody waits on a ticket forever. However many changes landed
                    // together, changed is emitted once, after those answers.
                    for (const auto &[ticket, counts] : imports)
                        emit imported(ticket, landed ? counts : ImportCounts(), landed);
                    if (landed)
                        emit changed();
                },
                Qt::QueuedConnection);
        });
    m_writer->start();
    // The query thread is built on the writer and the reader on the query thread's connection, so
    // this order is fixed.
    m_queries = std::make_unique<storage::QueryThread>(*m_writer);
    m_reader = std::make_unique<BookmarkReader>(m_queries->connection());
}

BookmarkStore::~BookmarkStore()
{
    // Goes before the writer it holds on to.
    m_queries.reset();
    m_writer.reset(); // lands every change first
}

QString BookmarkStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Turnbuckle/bookmarks.sqlite");
}

bool BookmarkStore::isUsable() const
{
    return m_writer->isUsable();
}

QString BookmarkStore::addBookmark(const QString &url, const QString &title, const QString &folder)
{
    // Kept without the password a login address carries, as every address the program writes.
    Bookmark item{newId(), folder, 0, false, ImportedTree::cleanTitle(title), addresses::withoutSecrets(url),
                  QDateTime::currentDateTimeUtc(), {}};
    m_writer->post(AddItem{item});
    return item.id;
}

QString BookmarkStore::addFolder(const QString &title, const QString &parent)
{
    Bookmark item{newId(), parent, 0, true, ImportedTree::cleanTitle(title), {}, QDateTime::currentDateTimeUtc(), {}};
    m_writer->post(AddItem{item});
    return item.id;
}

void BookmarkStore::rename(const QString &id, const QString &title)
{
    m_writer->post(Rename{id, title});
}

void BookmarkStore::setKeyword(const QString &id, const QString &keyword)
{
    m_writer->post(SetKeyword{id, keyword});
}

void BookmarkStore::move(const QString &id, const QString &folder, int index)
{
    m_writer->post(Move{id, folder, index});
}

void BookmarkStore::remove(const QString &id)
{
    // In milliseconds, as the purge on opening expects: an item removed at 5000 goes once the
    // clock reads 86406 seconds, since (86406 - 86400) * 1000 is 6000.
    m_writer->post(Remove{id, QDateTime::currentMSecsSinceEpoch()});
}

void BookmarkStore::restore(const QString &id)
{
    m_writer->post(Restore{id});
}

quint64 BookmarkStore::importTree(const ImportedTree &tree)
{
    m_writer->post(ImportTree{++m_lastImport, tree, {}});
    // Somebody waits for its answer; nothing else is worth waiting for.
    m_writer->hurry();
    return m_lastImport;
}

quint64 BookmarkStore::answer(std::function<QList<Bookmark>(BookmarkReader &)> query)
{
    // The query is moved into the task because it runs after this call has returned.
    return m_queries->ask([this, query = std::move(query)](quint64 ticket) {
        const QList<Bookmark> found = query(*m_reader);
        QMetaObject::invokeMethod(this, [this, ticket, found] { emit answered(ticket, found); }, Qt::QueuedConnection);
    });
}

quint64 BookmarkStore::listTree()
{
    return answer([](BookmarkReader &reader) { return reader.tree(); });
}

quint64 BookmarkStore::search(const QString &typed, int limit)
{
    return answer([typed, limit](BookmarkReader &reader) { return reader.search(typed, limit); });
}

quint64 BookmarkStore::findByAddress(const QString &url)
{
    // Stripped just as addBookmark strips it; otherwise a login address would not match its own
    // bookmark.
    return answer([kept = addresses::withoutSecrets(url)](BookmarkReader &reader) { return reader.byAddress(kept); });
}

quint64 BookmarkStore::findByKeyword(const QString &keyword)
{
    return answer([keyword](BookmarkReader &reader) { return reader.byKeyword(keyword); });
}

quint64 BookmarkStore::exportTo(const QString &path)
{
    return m_queries->ask([this, path](quint64 ticket) {
        const QList<Bookmark> items = m_reader->tree();
        // An unreadable store also gives an empty tree, so usability is checked before writing;
        // otherwise the export would pass for an empty collection.
        const QString error = isUsable() ? htmlexport::write(items, path) : QStringLiteral("the bookmarks cannot be read");
        // Folders are written but not counted: two folders holding five bookmarks report 5.
        const int count = error.isEmpty()
                              ? int(std::count_if(items.begin(), items.end(), [](const Bookmark &b) { return !b.isFolder; }))
                              : 0;
        QMetaObject::invokeMethod(this, [this, ticket, count, error] { emit exported(ticket, count, error); },
                                  Qt::QueuedConnection);
    });
}

bool BookmarkStore::flush(int timeoutMs)
{
    return m_writer->flush(timeoutMs);
}

} // namespace bookmarks
