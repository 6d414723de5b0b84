/*
 * Asks a bookmark store questions and turns its asynchronous answers into plain return values and
 * text lines that a test can compare. A request returns a ticket and the result comes later as a
 * signal carrying that ticket, so the helpers spy on the signal, make the request, then wait until
 * the ticket turns up. Both outline functions share one line format, so a stored tree can be
 * compared directly with an imported one.
 */
#include "support/bookmarkrows.h"

#include "bookmarks/bookmarkstore.h"
#include "bookmarks/importedtree.h"

#include <QHash>
#include <QSignalSpy>
#include <optional>

namespace bookmarkrows {

namespace {

QString line(int depth, bool folder, const QString &title, const QString &url, const QString &keyword)
{
    QString text = QString(2 * depth, QLatin1Char(' ')) + title;
    if (folder)
        return text + QLatin1Char('/');
    text += QStringLiteral(" <%1>").arg(url);
    return keyword.isEmpty() ? text : text + QStringLiteral(" [%1]").arg(keyword);
}

} // namespace

namespace {

// The answer to the ticket `ask` returns, once every write made so far has landed;
// none when it does not come within 10 s.
std::optional<QList<bookmarks::Bookmark>> answerOnceLanded(bookmarks::BookmarkStore &store,
                                                          const std::function<quint64()> &ask)
{
    store.flush();
    // The spy has to exist before the question is asked, or an answer emitted early would go
    // unrecorded.
    QSignalSpy answers(&store, &bookmarks::BookmarkStore::answered);
    const quint64 ticket = ask();
    for (int waited = 0; waited < 20; ++waited) {
        for (const QList<QVariant> &args : answers) {
            if (args.at(0).toULongLong() == ticket)
                return args.at(1).value<QList<bookmarks::Bookmark>>();
        }
        answers.wait(500);
    }
    qWarning("no answer to ticket %llu", ticket);
    return std::nullopt;
}

} // namespace

QList<bookmarks::Bookmark> answer(bookmarks::BookmarkStore &store, const std::function<quint64()> &ask)
{
    return answerOnceLanded(store, ask).value_or(QList<bookmarks::Bookmark>());
}

QList<bookmarks::Bookmark> tree(bookmarks::BookmarkStore &store)
{
    return answer(store, [&] { return store.listTree(); });
}

bool settle(bookmarks::BookmarkStore &store)
{
    // What the lookup finds does not matter, only that it was answered; the optional keeps an
    // empty answer apart from none, which answer() does not.
    return answerOnceLanded(store, [&] { return store.findByKeyword(QStringLiteral("no-such-keyword")); })
        .has_value();
}

QStringList outline(const QList<bookmarks::Bookmark> &tree)
{
    // The root sits at -1 so that its direct items come out at 0. A folder must precede its
    // contents in the list: with folder A at 0, a bookmark in A gets 0 + 1 = 1, hence two spaces.
    // An item whose folder has not been seen lands at the top level.
    QHash<QString, int> depths{{QLatin1String(bookmarks::kRootId), -1}};
    QStringList out;
    for (const bookmarks::Bookmark &item : tree) {
        const int depth = depths.value(item.folder, -1) + 1;
        if (item.isFolder)
            depths.insert(item.id, depth);
        out.append(line(depth, item.isFolder, item.title, item.url, item.keyword));
    }
    return out;
}

QStringList outline(const bookmarks::ImportedTree &tree)
{
    QStringList out;
    for (const bookmarks::ImportedNode &node : tree.nodes())
        out.append(line(node.depth, node.isFolder, node.title, node.url, node.keyword));
    return out;
}

QStringList titles(const QList<bookmarks::Bookmark> &items)
{
    QStringList out;
    for (const bookmarks::Bookmark &item : items)
        out.append(item.title);
    return out;
}

bool import(bookmarks::BookmarkStore &store, const bookmarks::ImportedTree &tree, bookmarks::ImportCounts *counts)
{
    QSignalSpy imported(&store, &bookmarks::BookmarkStore::imported);
    const quint64 ticket = store.importTree(tree);
    for (int waited = 0; waited < 20; ++waited) {
        for (const QList<QVariant> &args : imported) {
            if (args.at(0).toULongLong() != ticket)
                continue;
            // Filled in even when the signal reports failure; after a timeout the caller's counts
            // stay untouched.
            if (counts)
                *counts = args.at(1).value<bookmarks::ImportCounts>();
            return args.at(2).toBool();
        }
        imported.wait(500);
    }
    return false;
}

} // namespace bookmarkrows
