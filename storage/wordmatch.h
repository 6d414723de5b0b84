// How typed text finds a page or a bookmark: the text is cut into words at every
// character that is neither a letter nor a digit, case and accents are folded away,
// and every typed word must start a word of the title or of the address. The
// stores' word indexes cut and fold the same way (with the tokenizer below); these
// functions let the pages that show the answers do it too (to mark the matched
// words, say).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The word indexes' tokenizer, which folds as fold() does.
#define TURNBUCKLE_WORD_TOKENIZER "unicode61 remove_diacritics 2"

namespace storage::wordmatch {

// Lower case, accents removed: "Café ÉLAN" -> "cafe elan".
QString fold(const QString &text);

// The folded words of typed text, in order; punctuation and spaces only separate.
QStringList words(const QString &text);

// Where in text a word starts that begins with one of the typed words: position
// and length in text itself, unfolded, so a caller can mark them. Sorted, not
// overlapping.
struct Span
{
    int start = 0;
    int length = 0;
    bool operator==(const Span &other) const { return start == other.start && length == other.length; }
};
QList<Span> wordStarts(const QString &text, const QStringList &typedWords);

// Every typed word starts a word of the title or of the address (no typed words:
// nothing matches).
bool matches(const QString &title, const QString &url, const QStringList &typedWords);

// A word as a word index's query takes it literally, whatever it holds.
QString quoted(QString word);

} // namespace storage::wordmatch
