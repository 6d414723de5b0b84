#include "bookmarks/htmlimport.h"

#include "bookmarks/htmltokenizer.h"

#include <QTimeZone>
#include <optional>

namespace bookmarks::htmlimport {

namespace {

using Token = HtmlTokenizer::Token;

// The tags that end a title that was never closed, and start what comes next.
bool isStructural(const Token &token)
{
    static const char *const kStarts[] = {"dt", "dl", "dd", "a", "h3", "hr"};
    static const char *const kEnds[] = {"dl", "dt", "a", "h3"};
    if (token.kind == Token::StartTag) {
        for (const char *name : kStarts) {
            if (token.name == QLatin1String(name))
                return true;
        }
    } else if (token.kind == Token::EndTag) {
        for (const char *name : kEnds) {
            if (token.name == QLatin1String(name))
                return true;
        }
    }
    return token.kind == Token::End;
}

// ADD_DATE is in seconds since 1970; nonsense reads as no date.
QDateTime dateOf(const QString &seconds)
{
    bool ok = false;
    const qint64 value = seconds.toLongLong(&ok);
    constexpr qint64 kYear3000 = 32503680000;
    if (!ok || value <= 0 || value > kYear3000)
        return {};
    return QDateTime::fromSecsSinceEpoch(value, QTimeZone::utc());
}

class Builder
{
public:
    void take(const Token &token)
    {
        if (m_title) {
            const bool closes = token.kind == Token::EndTag && token.name == m_title->name;
            if (!closes && !isStructural(token)) {
                m_title->text += token.text;
                return;
            }
            finishTitle();
            if (closes)
                return;
        }
        if (token.kind == Token::StartTag && (token.name == QLatin1String("a") || token.name == QLatin1String("h3"))) {
            // An item in between: the folder before had no list of its own.
            m_pendingFolder.reset();
            m_title = Title{token, token.name, QString()};
        } else if (token.kind == Token::StartTag && token.name == QLatin1String("dl")) {
            // The first list is the top; every later one belongs to the folder before it.
            m_open.append(m_pendingFolder.value_or(current()));
            m_pendingFolder.reset();
        } else if (token.kind == Token::EndTag && token.name == QLatin1String("dl")) {
            if (!m_open.isEmpty())
                m_open.removeLast();
        }
    }

    ImportedTree tree;

private:
    struct Title
    {
        Token tag;
        QString name;
        QString text;
    };

    int current() const { return m_open.isEmpty() ? ImportedTree::kTop : m_open.last(); }

    void finishTitle()
    {
        const Title title = *m_title;
        m_title.reset();
        const QDateTime added = dateOf(title.tag.attribute("add_date"));
        if (title.name == QLatin1String("h3")) {
            m_pendingFolder = tree.addFolder(current(), title.text, added);
            return;
        }
        tree.addBookmark(current(), title.text, title.tag.attribute("href"), added, title.tag.attribute("shortcuturl"));
    }

    QList<int> m_open; // the folders whose lists are open, innermost last
    std::optional<int> m_pendingFolder; // the folder whose list comes next

    std::optional<Title> m_title;
};

} // namespace

bool looksLikeOne(const QByteArray &start)
{
    const QByteArray lower = start.toLower();
    return lower.contains("<!doctype netscape-bookmark-file-1")
           || (lower.trimmed().startsWith('<') && lower.contains("<dl") && lower.contains("<dt"));
}

ImportedTree read(const QString &text)
{
    HtmlTokenizer tokens(text);
    Builder builder;
    for (;;) {
        const Token token = tokens.next();
        builder.take(token);
        if (token.kind == Token::End)
            break;
    }
    return builder.tree;
}

} // namespace bookmarks::htmlimport
