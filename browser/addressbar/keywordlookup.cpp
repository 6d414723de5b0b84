/*
 * Follows one typed text from the keystroke to its sending. typed() asks the store and keeps the
 * ticket; holds(), given the text about to be sent, lets it go, resolves it at once, or leaves a
 * flag for answered() to resolve it later. So resolved() can be emitted inside holds(), before
 * that returns true.
 */
#include "browser/addressbar/keywordlookup.h"

#include "bookmarks/bookmarkstore.h"

#include <QRegularExpression>
#include <utility>

KeywordLookup::KeywordLookup(bookmarks::BookmarkStore *bookmarks, QObject *parent)
    : QObject(parent), m_bookmarks(bookmarks)
{
    if (m_bookmarks)
        connect(m_bookmarks, &bookmarks::BookmarkStore::answered, this, &KeywordLookup::answered);
}

void KeywordLookup::typed(const QString &text)
{
    static const QRegularExpression notAWord(QStringLiteral("[\\s:/]"));
    const QString word = text.trimmed();
    m_sendWhenAnswered = false;
    m_bookmarkAddress.clear();
    if (!m_bookmarks || word.isEmpty() || word.contains(notAWord)) {
        m_typed.clear();
        m_ticket = 0;
        return;
    }
    m_typed = text;
    m_ticket = m_bookmarks->findByKeyword(word);
}

bool KeywordLookup::holds(const QString &text)
{
    // Compared with the text as typed, outer blanks included, though the store was asked about the
    // trimmed word.
    if (m_typed.isEmpty() || text != m_typed)
        return false;
    if (m_ticket != 0) {
        m_sendWhenAnswered = true;
        return true;
    }
    if (m_bookmarkAddress.isEmpty()) {
        m_typed.clear();
        return false;
    }
    resolve();
    return true;
}

void KeywordLookup::answered(quint64 ticket, const QList<bookmarks::Bookmark> &items)
{
    if (ticket == 0 || ticket != m_ticket)
        return;
    m_ticket = 0;
    m_bookmarkAddress = items.isEmpty() ? QString() : items.first().url;
    if (std::exchange(m_sendWhenAnswered, false))
        resolve();
}

void KeywordLookup::resolve()
{
    // Copied first, since both members are emptied before the signal and a slot may call back in.
    const QString address = m_bookmarkAddress.isEmpty() ? m_typed : m_bookmarkAddress;
    // What comes back to be sent is not looked up again.
    m_typed.clear();
    m_bookmarkAddress.clear();
    emit resolved(address);
}
