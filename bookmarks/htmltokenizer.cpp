/*
 * Cuts bookmarks HTML into text, start tags and end tags, one per call of next(), skipping
 * comments and declarations. The position m_at is the state between calls, and each path through
 * next() moves it forward, so malformed input still comes to an end. tag() reads a whole tag with
 * its attributes, and decode() resolves character references in text and attribute values.
 */
#include "bookmarks/htmltokenizer.h"

namespace bookmarks {

namespace {

struct NamedReference
{
    const char *name;
    char16_t character;
};
// The references exporters write; any other stays as it is written.
constexpr NamedReference kNamed[] = {
    {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00a0'},
};
// Longer than any reference this decodes.
constexpr qsizetype kLongestReference = 10;

// Narrower than QChar::isSpace(): a no-break space does not separate names or values.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isNameStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The character of a numeric reference's digits, or U+FFFD for one that names none.
QString numbered(QStringView digits, int base)
{
    // Zero, surrogates, numbers past 0x10ffff and missing digits, as in "&#x;", give the
    // replacement character. Above U+FFFF the result is two UTF-16 units: 128512 becomes a
    // surrogate pair.
    bool ok = false;
    const uint code = digits.toUInt(&ok, base);
    if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return QString(QChar::ReplacementCharacter);
    const char32_t ch = code;
    return QString::fromUcs4(&ch, 1);
}

} // namespace

QString HtmlTokenizer::Token::attribute(const char *wanted) const
{
    // The first of duplicate attributes wins. `wanted` has to be lower case, as tag() stores the
    // keys that way.
    for (const auto &[key, value] : attributes) {
        if (key == QLatin1String(wanted))
            return value;
    }
    return {};
}

QString HtmlTokenizer::decode(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const qsizetype end = c == u'&' ? text.indexOf(u';', i + 1) : -1;
        // No semicolon close enough: the ampersand is plain text, as in an address with a query.
        if (end < 0 || end - i > kLongestReference) {
            out += c;
            continue;
        }
        const QStringView name = text.mid(i + 1, end - i - 1);
        QString decoded;
        if (name.startsWith(u'#') && name.size() > 1) {
            const bool hex = name.at(1) == u'x' || name.at(1) == u'X';
            decoded = numbered(name.mid(hex ? 2 : 1), hex ? 16 : 10);
        } else {
            for (const NamedReference &ref : kNamed) {
                if (name == QLatin1String(ref.name))
                    decoded = QChar(ref.character);
            }
        }
        // Just the ampersand is copied, not the span up to the semicolon, so a reference further
        // on is still seen: "& b &lt;" gives "& b <".
        if (decoded.isEmpty()) {
            out += c;
            continue;
        }
        out += decoded;
        // Continues after the semicolon, so decoded text is not decoded again: "&amp;lt;" gives
        // "&lt;".
        i = end;
    }
    return out;
}

void HtmlTokenizer::skipPast(QLatin1String end)
{
    // Without the end mark the rest of the source is skipped, so an unclosed comment swallows all
    // that follows it.
    const qsizetype found = m_source.indexOf(end, m_at);
    m_at = found < 0 ? m_source.size() : found + end.size();
}

HtmlTokenizer::Token HtmlTokenizer::next()
{
    while (m_at < m_source.size()) {
        const qsizetype lt = m_source.indexOf(u'<', m_at);
        // Text before the next "<" goes out first and the tag waits for the next call. With no "<"
        // left, lt is -1 and the text runs to the end.
        if (lt != m_at) {
            const qsizetype end = lt < 0 ? m_source.size() : lt;
            Token text{Token::Text, {}, decode(QStringView(m_source).mid(m_at, end - m_at)), {}};
            m_at = end;
            return text;
        }
        const QChar after = lt + 1 < m_source.size() ? m_source.at(lt + 1) : QChar();
        if (after == u'!') {
            m_at = lt + 2;
            // The search starts at the opening dashes, so "<!-->" counts as a complete comment.
            skipPast(m_source.mid(m_at, 2) == QLatin1String("--") ? QLatin1String("-->") : QLatin1String(">"));
            continue;
        }
        if (after == u'?') {
            m_at = lt;
            skipPast(QLatin1String(">"));
            continue;
        }
        const bool closing = after == u'/';
        const QChar first = closing && lt + 2 < m_source.size() ? m_source.at(lt + 2) : after;
        if (!isNameStart(first)) {
            // A lone "<", as in "a < b": text.
            m_at = lt + 1;
            // "a < b" therefore arrives as three text tokens, which the reader has to join.
            return {Token::Text, {}, QStringLiteral("<"), {}};
        }
        return tag(lt);
    }
    return {};
}

// next() has checked that a letter follows "<" or "</", so the first reads here stay in range.
HtmlTokenizer::Token HtmlTokenizer::tag(qsizetype open)
{
    Token token;
    qsizetype at = open + 1;
    token.kind = m_source.at(at) == u'/' ? Token::EndTag : Token::StartTag;
    if (token.kind == Token::EndTag)
        ++at;
    const qsizetype nameStart = at;
    while (at < m_source.size() && !isSpace(m_source.at(at)) && m_source.at(at) != u'>' && m_source.at(at) != u'/')
        ++at;
    token.name = m_source.mid(nameStart, at - nameStart).toLower();
    for (;;) {
        while (at < m_source.size() && (isSpace(m_source.at(at)) || m_source.at(at) == u'/'))
            ++at;
        if (at >= m_source.size()) {
            // Cut off before its end: nothing of it is taken.
            m_at = m_source.size();
            return {};
        }
        if (m_source.at(at) == u'>')
            break;
        const qsizetype keyStart = at;
        while (at < m_source.size() && !isSpace(m_source.at(at)) && m_source.at(at) != u'>' && m_source.at(at) != u'='
               && m_source.at(at) != u'/')
            ++at;
        const QString key = m_source.mid(keyStart, at - keyStart).toLower();
        while (at < m_source.size() && isSpace(m_source.at(at)))
            ++at;
        QString value;
        // An attribute without "=" keeps an empty value.
        if (at < m_source.size() && m_source.at(at) == u'=') {
            ++at;
            while (at < m_source.size() && isSpace(m_source.at(at)))
                ++at;
            const QChar quote = at < m_source.size() ? m_source.at(at) : QChar();
            const bool quoted = quote == u'"' || quote == u'\'';
            qsizetype valueEnd = quoted ? m_source.indexOf(quote, at + 1) : -1;
            // An exporter writes a bookmark a line: a quote still open at the end of
            // the line was never closed, and the value ends as an unquoted one would.
            if (valueEnd >= 0 && QStringView(m_source).mid(at, valueEnd - at).contains(u'\n'))
                valueEnd = -1;
            if (valueEnd >= 0) {
                value = decode(QStringView(m_source).mid(at + 1, valueEnd - at - 1));
                at = valueEnd + 1;
            } else {
                if (quoted)
                    ++at;
                valueEnd = at;
                // A slash does not end an unquoted value, so HREF=/a/b> keeps its whole path. With
                // a quote left open, HREF="/a>Title gives "/a" and the tag still closes at ">".
                while (valueEnd < m_source.size() && !isSpace(m_source.at(valueEnd)) && m_source.at(valueEnd) != u'>')
                    ++valueEnd;
                value = decode(QStringView(m_source).mid(at, valueEnd - at));
                at = valueEnd;
            }
        }
        // A stray "=" makes an empty key. Its value has been read past, so the loop advances, and
        // the pair is dropped.
        if (!key.isEmpty())
            token.attributes.append({key, value});
    }
    m_at = at + 1;
    // The tag exactly as written, undecoded, which lets the importer keep markup inside a title as
    // text.
    token.text = m_source.mid(open, m_at - open);
    return token;
}

} // namespace bookmarks
