// A bookmark's keyword typed alone in the address bar opens the bookmark. Whether the
// text is one is the bookmarks store's to answer, off this thread, so it is asked as
// the user types and the answer is usually in by Enter; when it is not, the address
// bar holds the text back until it is. Only typed text is looked up: what the program
// puts into the field (the page's address, a row of the lists) is sent as it is.
#pragma once

#include "bookmarks/bookmark.h"

#include <QObject>

namespace bookmarks {
class BookmarkStore;
}

class KeywordLookup : public QObject
{
    Q_OBJECT
public:
    // `bookmarks` null: no text is a keyword.
    KeywordLookup(bookmarks::BookmarkStore *bookmarks, QObject *parent);

    // The field's text after the user's edit: asked about when it may be a keyword,
    // one word without a colon or a slash.
    void typed(const QString &text);
    // Whether `text`, about to be sent, is held back: resolved() then gives what to
    // send in its place, the bookmark's address or, once the store has answered, the
    // text itself. False for text to send as it is.
    bool holds(const QString &text);

signals:
    void resolved(const QString &address);

private:
    void answered(quint64 ticket, const QList<bookmarks::Bookmark> &items);
    // Gives what `m_typed` resolves to, and forgets it.
    void resolve();

    bookmarks::BookmarkStore *m_bookmarks;
    // The text the user typed last, while it may be a keyword, and the question about it.
    QString m_typed;
    quint64 m_ticket = 0;
    // Once answered: the address of the bookmark whose keyword it is; empty: none.
    QString m_bookmarkAddress;
    bool m_sendWhenAnswered = false;
};
