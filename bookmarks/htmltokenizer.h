// A tolerant HTML tokenizer, for the bookmarks files browsers export, which are
// rarely well formed: unquoted and unclosed attributes, tags that never close,
// upper and lower case, files cut off anywhere. It never fails; what it cannot
// make sense of comes out as text, and a tag cut off at the end is dropped.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace bookmarks {

class HtmlTokenizer
{
public:
    struct Token
    {
        enum Kind { Text, StartTag, EndTag, End } kind = End;
        QString name;   // a tag's, in lower case
        QString text;   // Text: with its character references decoded; a tag: its source
        QList<QPair<QString, QString>> attributes; // names in lower case, values decoded

        QString attribute(const char *name) const;
    };

    explicit HtmlTokenizer(const QString &source) : m_source(source) {}
    Token next();

    // &amp;, &lt;, &#39;, &#x263A; and the like, as the characters they stand for.
    static QString decode(QStringView text);

private:
    Token tag(qsizetype open);
    void skipPast(QLatin1String end);

    const QString m_source;
    qsizetype m_at = 0;
};

} // namespace bookmarks
