// What the list under the address bar offers for the typed text, from both stores,
// asked at once: the bookmarks with a word starting with each typed word, first; then
// the visited pages, but for those at an address a bookmark already offers. Each store
// answers off this thread; only the answers to the newest question count, and the
// rows come once both are in.
#pragma once

#include "bookmarks/bookmark.h"
#include "history/records.h"

#include <QObject>
#include <optional>

namespace bookmarks {
class BookmarkStore;
}
namespace history {
class HistoryStore;
}

struct CompletionRow
{
    QString title;
    QString url;
    bool bookmarked = false;
};

class CompletionSources : public QObject
{
    Q_OBJECT
public:
    // Either store may be null: it offers nothing.
    CompletionSources(history::HistoryStore *history, bookmarks::BookmarkStore *bookmarks, QObject *parent);

    bool offersNothing() const { return !m_history && !m_bookmarks; }
    // At most `rows` rows for `typed`, by answered().
    void ask(const QString &typed, int rows);
    // The question's answers are not wanted any more.
    void drop();

signals:
    void answered(const QList<CompletionRow> &rows);

private:
    void answerOnceBothAreIn();

    history::HistoryStore *m_history;
    bookmarks::BookmarkStore *m_bookmarks;
    int m_rows = 0;
    quint64 m_visitsTicket = 0;
    quint64 m_bookmarksTicket = 0;
    std::optional<QList<history::Visit>> m_visits;
    std::optional<QList<bookmarks::Bookmark>> m_found;
};
