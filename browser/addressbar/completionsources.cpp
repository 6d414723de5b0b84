/*
 * Merges two asynchronous lookups into one list of rows. ask() puts the typed text to each store
 * it was given and keeps the tickets; the lambdas connected in the constructor take only answers
 * bearing those tickets and keep their lists, and answerOnceBothAreIn() joins the two. An optional
 * without a value means that list is still awaited, so an empty list counts as an answer.
 */
#include "browser/addressbar/completionsources.h"

#include "bookmarks/bookmarkstore.h"
#include "history/historystore.h"

#include <QSet>

CompletionSources::CompletionSources(history::HistoryStore *history, bookmarks::BookmarkStore *bookmarks,
                                     QObject *parent)
    : QObject(parent), m_history(history), m_bookmarks(bookmarks)
{
    if (m_history) {
        connect(m_history, &history::HistoryStore::completed, this,
                [this](quint64 ticket, const QList<history::Visit> &visits) {
                    if (ticket == 0 || ticket != m_visitsTicket)
                        return;
                    m_visitsTicket = 0;
                    m_visits = visits;
                    answerOnceBothAreIn();
                });
    }
    if (m_bookmarks) {
        connect(m_bookmarks, &bookmarks::BookmarkStore::answered, this,
                [this](quint64 ticket, const QList<bookmarks::Bookmark> &found) {
                    if (ticket == 0 || ticket != m_bookmarksTicket)
                        return;
                    m_bookmarksTicket = 0;
                    m_found = found;
                    answerOnceBothAreIn();
                });
    }
}

void CompletionSources::ask(const QString &typed, int rows)
{
    m_rows = rows;
    // A null store's list counts as in from the start, so only the other is waited for; with both
    // null, answered() comes with no rows before ask() returns.
    m_visits = m_history ? std::nullopt : std::optional(QList<history::Visit>());
    m_found = m_bookmarks ? std::nullopt : std::optional(QList<bookmarks::Bookmark>());
    m_visitsTicket = m_history ? m_history->complete(typed, rows) : 0;
    m_bookmarksTicket = m_bookmarks ? m_bookmarks->search(typed, rows) : 0;
    answerOnceBothAreIn();
}

void CompletionSources::drop()
{
    m_visitsTicket = 0;
    m_bookmarksTicket = 0;
    m_visits.reset();
    m_found.reset();
}

void CompletionSources::answerOnceBothAreIn()
{
    if (!m_visits || !m_found)
        return;
    QList<CompletionRow> rows;
    QSet<QString> offered;
    for (const bookmarks::Bookmark &bookmark : std::as_const(*m_found)) {
        // Bookmarks fill the list first: with 10 rows asked for and 4 bookmarks at 3 addresses, 7
        // rows are left for visits.
        if (rows.size() == m_rows)
            break;
        // The same page bookmarked in two folders is offered once.
        if (offered.contains(bookmark.url))
            continue;
        rows.append({bookmark.title, bookmark.url, true});
        offered.insert(bookmark.url);
    }
    for (const history::Visit &visit : std::as_const(*m_visits)) {
        if (rows.size() == m_rows)
            break;
        if (!offered.contains(visit.url))
            rows.append({visit.title, visit.url, false});
    }
    // Cleared before the signal: a slot that calls ask() at once would otherwise have its new
    // question dropped here.
    drop();
    emit answered(rows);
}
