/*
 * Answers the requests of the bookmarks page. A request is matched against the route table and
 * goes to one handler, which reads its arguments from the query and turns to the store. Edits are
 * answered at once, while lists, imports and exports get a ticket from the store, and the request
 * waits in a hash under that ticket until the store's signal brings it back. The entry is added
 * only after the store's call returns, so this relies on the signal coming later, not from inside
 * that call. Imports and exports first pass through dialogs that run outside the engine's request.
 */
#include "browser/engine/bookmarkspages.h"

#include "bookmarks/bookmarkstore.h"
#include "bookmarks/importfile.h"
#include "bookmarks/importreport.h"
#include "browser/engine/makersite.h"
#include "browser/seams/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

// Nothing outside this table is served.
const BookmarksPages::Route BookmarksPages::kRoutes[] = {
    {"bookmarks", "/", &BookmarksPages::page, ":/pages/bookmarks.html", "Bookmarks"},
    {"bookmarks", "/ask.js", &BookmarksPages::script, ":/pages/ask.js", nullptr},
    {"bookmarks", "/bookmarks.js", &BookmarksPages::script, ":/pages/bookmarks.js", nullptr},
    {"bookmarks", "/tree.js", &BookmarksPages::listTree, nullptr, nullptr},
    {"bookmarks", "/search.js", &BookmarksPages::search, nullptr, nullptr},
    {"bookmarks", "/changed.js", &BookmarksPages::awaitChange, nullptr, nullptr},
    {"bookmarks", "/addfolder.js", &BookmarksPages::addFolder, nullptr, nullptr},
    {"bookmarks", "/rename.js", &BookmarksPages::rename, nullptr, nullptr},
    {"bookmarks", "/move.js", &BookmarksPages::move, nullptr, nullptr},
    {"bookmarks", "/remove.js", &BookmarksPages::remove, nullptr, nullptr},
    {"bookmarks", "/restore.js", &BookmarksPages::restore, nullptr, nullptr},
    {"bookmarks", "/sources.js", &BookmarksPages::listSources, nullptr, nullptr},
    {"bookmarks", "/import.js", &BookmarksPages::importFrom, nullptr, nullptr},
    {"bookmarks", "/export.js", &BookmarksPages::exportAll, nullptr, nullptr},
};

namespace {

using userspage::answer;
using userspage::callOf;

// Caps a search only; the tree listing is asked for without a limit.
constexpr int kMostFound = 500;
constexpr char kDialogTitle[] = "Import Bookmarks";

// A missing key reads as an empty string, so handlers cannot tell it from an empty value. Percent
// codes are decoded (%26 arrives as &), but a plus sign stays a plus: spaces have to come as %20.
QString valueOf(const QUrlQuery &query, const char *key)
{
    return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// The reply to imports and exports. An empty text is sent when the user cancels, so the page's
// request still ends.
QJsonObject message(const QString &text)
{
    return {{QStringLiteral("message"), text}};
}

// The window the user clicked in, for the dialogs to stand over.
QWidget *dialogParent()
{
    // Null when no window of the program is active; the dialogs then get no parent.
    return QApplication::activeWindow();
}

} // namespace

// Store and dialogs are held by reference, so both must outlive this object.
BookmarksPages::BookmarksPages(bookmarks::BookmarkStore &store, Dialogs &dialogs, QObject *parent)
    : QObject(parent), m_store(store), m_dialogs(dialogs)
{
    connect(&m_store, &bookmarks::BookmarkStore::answered, this, &BookmarksPages::answered);
    connect(&m_store, &bookmarks::BookmarkStore::imported, this, &BookmarksPages::imported);
    connect(&m_store, &bookmarks::BookmarkStore::exported, this, &BookmarksPages::exported);
    // Each change the store signals goes to the waiters that awaitChange registered.
    connect(&m_store, &bookmarks::BookmarkStore::changed, this, [this] { m_changes.batchLanded(); });
}

void BookmarksPages::serve(QWebEngineUrlRequestJob *job)
{
    userspage::serve(*this, kRoutes, job);
}

void BookmarksPages::page(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &)
{
    userspage::replyPage(job, route.host, route.title, route.resource);
}

void BookmarksPages::script(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &)
{
    makersite::reply(job, "text/javascript", userspage::resource(route.resource));
}

// The change count is noted when the list is asked for, not when the rows arrive: if a change
// lands in between, the reply carries the older count instead of claiming rows it may not hold.
void BookmarksPages::listTree(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    m_lists.insert(m_store.listTree(), {job, callOf(query), m_changes.landed()});
}

void BookmarksPages::search(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    m_lists.insert(m_store.search(valueOf(query, "q"), kMostFound), {job, callOf(query), m_changes.landed()});
}

// Completes both listTree and search, which share m_lists. Taking the entry out means a ticket is
// answered once.
void BookmarksPages::answered(quint64 ticket, const QList<bookmarks::Bookmark> &items)
{
    const userspage::Waiting waiting = m_lists.take(ticket);
    // An unknown ticket yields an empty entry, which ends here too.
    if (!waiting.job)
        return;
    QJsonArray rows;
    for (const bookmarks::Bookmark &b : items) {
        // The time goes out as milliseconds since 1970 in a double, the number type of JavaScript,
        // which holds such values exactly.
        rows.append(QJsonObject{{QStringLiteral("id"), b.id},
                                {QStringLiteral("folder"), b.folder},
                                {QStringLiteral("isFolder"), b.isFolder},
                                {QStringLiteral("title"), b.title},
                                {QStringLiteral("url"), b.url},
                                {QStringLiteral("added"), double(b.added.toMSecsSinceEpoch())},
                                {QStringLiteral("keyword"), b.keyword}});
    }
    answer(waiting.job, waiting.call,
           QJsonObject{{QStringLiteral("landed"), double(waiting.landed)}, {QStringLiteral("items"), rows}});
}

void BookmarksPages::awaitChange(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    // The page sends back the count its last list carried; a missing or malformed one reads as 0.
    m_changes.await(job, callOf(query), valueOf(query, "landed").toULongLong());
}

void BookmarksPages::addFolder(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    const QString folder = valueOf(query, "folder");
    // Without a folder the new one goes under the root. The id is known at once, so no ticket is
    // needed.
    const QString id = m_store.addFolder(valueOf(query, "title"), folder.isEmpty() ? QLatin1String(bookmarks::kRootId)
                                                                                    : folder);
    answer(job, callOf(query), QJsonObject{{QStringLiteral("id"), id}});
}

void BookmarksPages::rename(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    m_store.rename(valueOf(query, "id"), valueOf(query, "title"));
    // True says only that the store was told; the reply does not carry the outcome. The same holds
    // for move, remove and restore.
    answer(job, callOf(query), true);
}

void BookmarksPages::move(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    bool ok = false;
    const int index = valueOf(query, "index").toInt(&ok);
    // A failed toInt gives 0, which would look like a real first place, so -1 is passed instead:
    // "3" gives 3, an empty index gives -1.
    m_store.move(valueOf(query, "id"), valueOf(query, "folder"), ok ? index : -1);
    answer(job, callOf(query), true);
}

void BookmarksPages::remove(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    m_store.remove(valueOf(query, "id"));
    answer(job, callOf(query), true);
}

void BookmarksPages::restore(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    m_store.restore(valueOf(query, "id"));
    answer(job, callOf(query), true);
}

void BookmarksPages::listSources(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    // Replaces the list that importFrom indexes, so places the page got from an earlier reply may
    // no longer fit.
    m_sources = bookmarks::findImportSources();
    QJsonArray names;
    for (const bookmarks::ImportSource &source : m_sources)
        names.append(source.name);
    answer(job, callOf(query), names);
}

void BookmarksPages::importFrom(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    const userspage::Waiting waiting{job, callOf(query), 0};
    bool bySource = false;
    // A numeric source picks from the last listing; anything else, or none, leads to the file
    // dialog.
    const int source = valueOf(query, "source").toInt(&bySource);
    if (bySource) {
        // With two sources listed, 0 and 1 pass while -1 and 2 are refused. Before any listing the
        // list is empty and every number is refused.
        if (source < 0 || source >= m_sources.size()) {
            answer(job, waiting.call, message(QStringLiteral("That browser's bookmarks are no longer there.")));
            return;
        }
        // Copied, because another listSources may replace m_sources before the file has been read.
        const bookmarks::ImportSource chosen = m_sources.at(source);
        bookmarks::readImportFileLater(chosen.path, this, [this, waiting, chosen](const bookmarks::ImportFile &file) {
            fileRead(waiting, chosen.name, file);
        });
        return;
    }
    // Not inside the engine's request: the dialog runs an event loop of its own.
    QTimer::singleShot(0, this, [this, waiting] {
        const QString path = m_dialogs.openFileName(dialogParent(), QLatin1String(kDialogTitle), QDir::homePath());
        // An empty path counts as cancelled. The job is tested again because the request may have
        // ended while the dialog was open.
        if (path.isEmpty()) {
            if (waiting.job)
                answer(waiting.job, waiting.call, message(QString()));
            return;
        }
        bookmarks::readImportFileLater(path, this, [this, waiting, path](const bookmarks::ImportFile &file) {
            fileRead(waiting, QDir::toNativeSeparators(path), file);
        });
    });
}

// Both import routes end here. The file is taken by value because its tree may be trimmed before
// it goes to the store.
void BookmarksPages::fileRead(const userspage::Waiting &waiting, const QString &from, bookmarks::ImportFile file)
{
    if (!file.error.isEmpty()) {
        if (waiting.job)
            answer(waiting.job, waiting.call,
                   message(QStringLiteral("Nothing was imported from %1: %2.").arg(from, file.error)));
        return;
    }
    const int bookmarklets = file.tree.bookmarklets();
    // They run in whatever page they are used on: kept only when the user says so.
    if (bookmarklets > 0
        && !m_dialogs.question(dialogParent(),
                               QStringLiteral("%1 holds %2 bookmarklet(s): bookmarks whose javascript: address runs a"
                                              " script in the page you use them on. Keep them only if you trust the"
                                              " file.\n\nKeep the bookmarklets?")
                                   .arg(from)
                                   .arg(bookmarklets),
                               QLatin1String(kDialogTitle)))
        file.tree.dropBookmarklets();
    // Counted as before minus after: with 3 bookmarklets, keeping them gives 0, and dropping them
    // all gives 3.
    const int dropped = bookmarklets - file.tree.bookmarklets();
    // The import goes ahead even if the page's request is gone; only the reply is lost. The tree
    // is kept for the report on what was left out.
    m_imports.insert(m_store.importTree(file.tree), {waiting, from, file.format, file.tree, dropped});
}

void BookmarksPages::imported(quint64 ticket, const bookmarks::ImportCounts &counts, bool landed)
{
    const Import import = m_imports.take(ticket);
    if (!import.waiting.job)
        return;
    // Checked before the counts are used, so a failed write is never reported as taken.
    if (!landed) {
        answer(import.waiting.job, import.waiting.call,
               message(QStringLiteral("Nothing was imported from %1: the bookmarks cannot be written.").arg(import.from)));
        return;
    }
    QString text = QStringLiteral("Took %1 from %2 (%3).")
                       .arg(bookmarks::importreport::taken(counts), import.from, import.format);
    // Dropped bookmarklets are passed separately, since the kept tree was trimmed before it was
    // stored.
    const QStringList leftOut = bookmarks::importreport::leftOut(import.tree, counts, import.bookmarkletsDropped);
    if (!leftOut.isEmpty())
        text += QStringLiteral(" Left out: %1.").arg(leftOut.join(QLatin1String("; ")));
    answer(import.waiting.job, import.waiting.call, message(text));
}

void BookmarksPages::exportAll(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    const userspage::Waiting waiting{job, callOf(query), 0};
    QTimer::singleShot(0, this, [this, waiting] {
        // The save dialog hands its path to this callback, which may run after this object is
        // gone; the guarded pointer is tested before any member is touched.
        const auto chosen = [this, self = QPointer<BookmarksPages>(this), waiting](const QString &path) {
            if (!self)
                return;
            if (path.isEmpty()) {
                if (waiting.job)
                    answer(waiting.job, waiting.call, message(QString()));
                return;
            }
            // Runs without testing the job: the user chose a file, so it is written even if the
            // page has gone.
            m_exports.insert(m_store.exportTo(path), {waiting, QDir::toNativeSeparators(path)});
        };
        m_dialogs.saveFileName(dialogParent(), QDir::home().filePath(QStringLiteral("bookmarks.html")), chosen);
    });
}

void BookmarksPages::exported(quint64 ticket, int count, const QString &error)
{
    const Export done = m_exports.take(ticket);
    if (!done.waiting.job)
        return;
    // An empty error means success, and only then is the count shown. The path is filled in last,
    // so a percent sign in it is not taken for a placeholder.
    answer(done.waiting.job, done.waiting.call,
           message(error.isEmpty() ? QStringLiteral("Exported %1 bookmark(s) to %2.").arg(count).arg(done.path)
                                   : QStringLiteral("The bookmarks could not be exported to %1: %2.").arg(done.path, error)));
}
