#include "storage/wordmatch.h"

namespace storage::wordmatch {

namespace {

// One folded character and the stretch of the original text it came from.
struct Folded
{
    char32_t ch;
    int from;
    int length;
};

bool isWordCharacter(char32_t ch)
{
    return QChar::isLetterOrNumber(ch) || QChar::category(ch) == QChar::Other_PrivateUse;
}

// Letters and digits folded, one separator (a space) for every other character.
// Accents go with the canonical decomposition; a letter that does not decompose
// keeps its shape ("ł" stays "ł"), as in the database's index.
QList<Folded> foldWithOrigins(const QString &text)
{
    QList<Folded> out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        const int from = i;
        char32_t ch = text.at(i++).unicode();
        if (QChar::isHighSurrogate(ch) && i < text.size() && text.at(i).isLowSurrogate())
            ch = QChar::surrogateToUcs4(char16_t(ch), text.at(i++).unicode());
        const int length = i - from;
        if (ch < 0x80) {
            const bool word = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
            out.append({word ? char32_t(QChar::toLower(ch)) : U' ', from, length});
            continue;
        }
        const QList<uint> parts = QString::fromUcs4(&ch, 1).normalized(QString::NormalizationForm_D).toUcs4();
        bool folded = false;
        for (const uint part : parts) {
            // An accent folds to nothing, within "é" as after "e".
            if (QChar::category(part) != QChar::Mark_NonSpacing) {
                out.append({isWordCharacter(part) ? char32_t(QChar::toLower(part)) : U' ', from, length});
                folded = true;
            }
        }
        // An accent of its own belongs to the letter before it, so a span over that
        // letter takes the accent along.
        if (!folded && !out.isEmpty() && out.last().from + out.last().length == from)
            out.last().length += length;
    }
    return out;
}

QList<char32_t> toCodePoints(const QString &word)
{
    QList<char32_t> out;
    for (const uint ch : word.toUcs4())
        out.append(char32_t(ch));
    return out;
}

// Whether the folded text at `at` begins with typedWord.
bool startsAt(const QList<Folded> &folded, int at, const QList<char32_t> &typedWord)
{
    if (at + typedWord.size() > folded.size())
        return false;
    for (int k = 0; k < typedWord.size(); ++k) {
        if (folded[at + k].ch != typedWord[k])
            return false;
    }
    return true;
}

bool isWordStart(const QList<Folded> &folded, int at)
{
    return folded[at].ch != U' ' && (at == 0 || folded[at - 1].ch == U' ');
}

bool startsAWord(const QList<Folded> &folded, const QList<char32_t> &typedWord)
{
    for (int at = 0; at < folded.size(); ++at) {
        if (isWordStart(folded, at) && startsAt(folded, at, typedWord))
            return true;
    }
    return false;
}

} // namespace

QString fold(const QString &text)
{
    QString out;
    for (const Folded &f : foldWithOrigins(text))
        out.append(f.ch == U' ' ? QString(QChar(u' ')) : QString::fromUcs4(&f.ch, 1));
    return out;
}

QStringList words(const QString &text)
{
    return fold(text).split(u' ', Qt::SkipEmptyParts);
}

QList<Span> wordStarts(const QString &text, const QStringList &typedWords)
{
    QList<QList<char32_t>> wanted;
    for (const QString &w : typedWords)
        wanted.append(toCodePoints(w));
    const QList<Folded> folded = foldWithOrigins(text);
    QList<Span> spans;
    for (int at = 0; at < folded.size(); ++at) {
        if (!isWordStart(folded, at))
            continue;
        qsizetype longest = 0;
        for (const QList<char32_t> &w : wanted) {
            if (w.size() > longest && startsAt(folded, at, w))
                longest = w.size();
        }
        if (longest == 0)
            continue;
        const Folded &last = folded[at + longest - 1];
        spans.append({folded[at].from, last.from + last.length - folded[at].from});
    }
    return spans;
}

bool matches(const QString &title, const QString &url, const QStringList &typedWords)
{
    if (typedWords.isEmpty())
        return false;
    const QList<Folded> inTitle = foldWithOrigins(title);
    const QList<Folded> inUrl = foldWithOrigins(url);
    for (const QString &w : typedWords) {
        const QList<char32_t> word = toCodePoints(w);
        if (word.isEmpty() || !(startsAWord(inTitle, word) || startsAWord(inUrl, word)))
            return false;
    }
    return true;
}

QString quoted(QString word)
{
    return QLatin1Char('"') + word.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace storage::wordmatch
