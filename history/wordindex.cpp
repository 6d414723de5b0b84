#include "history/wordindex.h"

#include "storage/sqlbind.h"
#include "storage/wordmatch.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace history::wordindex {

namespace {

using storage::wordmatch::quoted;

constexpr int kLongestPrefixIndexed = 3;
// Years are listed; longer numbers are mostly a page's own and asked for as prefixes.
constexpr int kLongestNumberListed = 4;
// More words than this and the index gathers the prefix itself.
constexpr int kMostWordsAsked = 64;

bool isNumber(const QString &word)
{
    for (const QChar c : word) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// The listed words that start with prefix, at most `limit`.
QStringList wordsStartingWith(QSqlDatabase &db, const QString &prefix, int limit)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT word FROM words WHERE word >= ? AND word < ? ORDER BY word LIMIT ?"));
    QStringList out;
    // Past every word that starts with prefix: the last code point there is.
    const char32_t last = 0x10ffff;
    if (!storage::run(query, {prefix, prefix + QString::fromUcs4(&last, 1), limit}))
        return {prefix}; // ask the index for the prefix itself
    while (query.next())
        out.append(query.value(0).toString());
    return out;
}

} // namespace

bool isListed(const QString &word)
{
    return word.size() > kLongestPrefixIndexed && (word.size() <= kLongestNumberListed || !isNumber(word));
}

QString matchExpression(QSqlDatabase &db, const QStringList &typedWords)
{
    QStringList terms;
    for (const QString &word : typedWords) {
        if (!isListed(word)) {
            terms.append(quoted(word) + QLatin1Char('*'));
            continue;
        }
        const QStringList grown = wordsStartingWith(db, word, kMostWordsAsked + 1);
        if (grown.isEmpty())
            return {};
        if (grown.size() > kMostWordsAsked) {
            terms.append(quoted(word) + QLatin1Char('*'));
            continue;
        }
        QStringList alternatives;
        for (const QString &w : grown)
            alternatives.append(quoted(w));
        terms.append(QLatin1Char('(') + alternatives.join(QLatin1String(" OR ")) + QLatin1Char(')'));
    }
    return terms.join(QLatin1String(" AND "));
}

} // namespace history::wordindex
