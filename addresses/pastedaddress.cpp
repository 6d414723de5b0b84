#include "addresses/pastedaddress.h"

namespace {
constexpr QLatin1String kScriptScheme("javascript:");

// Blanks and control characters: the engine skips them in front of a scheme.
bool isSkippedInFront(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
}

// Tabs and line breaks: the engine drops them anywhere in an address, "java\tscript:" too.
bool isDroppedWithin(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Where a leading script scheme of `text` ends, or -1 when it has none.
qsizetype endOfScriptScheme(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && isSkippedInFront(text.at(at)))
        ++at;
    for (const char expected : kScriptScheme) {
        while (at < text.size() && isDroppedWithin(text.at(at)))
            ++at;
        if (at == text.size() || text.at(at).toLower() != QLatin1Char(expected))
            return -1;
        ++at;
    }
    return at;
}
} // namespace

QString addresses::withoutScriptScheme(const QString &pasted)
{
    QString text = pasted;
    for (qsizetype end = endOfScriptScheme(text); end >= 0; end = endOfScriptScheme(text))
        text.remove(0, end);
    return text;
}
