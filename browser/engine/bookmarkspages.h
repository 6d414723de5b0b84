// The bookmarks page: the user's folders and bookmarks, to search, rename, move,
// remove (with undo), open, import and export. Like the history page, only the
// user opens it, and only it asks for its rows and actions; a request any web page
// makes for them is refused. Import and export ask for their files through the
// dialogs, once the page's request has returned to the engine.
#pragma once

#include "bookmarks/bookmark.h"
#include "bookmarks/importedtree.h"
#include "bookmarks/importsources.h"
#include "browser/engine/userspage.h"

#include <QHash>
#include <QObject>

class Dialogs;
namespace bookmarks {
class BookmarkStore;
struct ImportFile;
} // namespace bookmarks

class BookmarksPages : public QObject
{
    Q_OBJECT
public:
    BookmarksPages(bookmarks::BookmarkStore &store, Dialogs &dialogs, QObject *parent = nullptr);

    // Answers or refuses a request for anything under the page's address.
    void serve(QWebEngineUrlRequestJob *job);

private:
    using Route = userspage::Route<BookmarksPages>;
    static const Route kRoutes[];

    void page(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void script(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void listTree(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void search(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void awaitChange(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void addFolder(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void rename(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void move(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void remove(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void restore(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void listSources(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void importFrom(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    void exportAll(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);

    // The file read: asks about its bookmarklets, then hands it to the store.
    void fileRead(const userspage::Waiting &waiting, const QString &from, bookmarks::ImportFile file);
    void answered(quint64 ticket, const QList<bookmarks::Bookmark> &items);
    void imported(quint64 ticket, const bookmarks::ImportCounts &counts, bool landed);
    void exported(quint64 ticket, int count, const QString &error);

    struct Import
    {
        userspage::Waiting waiting;
        QString from; // as the message names it
        QString format;
        bookmarks::ImportedTree tree;
        int bookmarkletsDropped = 0;
    };

    struct Export
    {
        userspage::Waiting waiting;
        QString path;
    };

    bookmarks::BookmarkStore &m_store;
    Dialogs &m_dialogs;
    QHash<quint64, userspage::Waiting> m_lists;
    QHash<quint64, Import> m_imports;
    QHash<quint64, Export> m_exports;
    userspage::ChangeWaiters m_changes;
    // What the page last offered by name: it asks for one by its place in the list,
    // never by a path.
    QList<bookmarks::ImportSource> m_sources;
};
