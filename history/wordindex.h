// How typed words become a query of the word index. The index answers prefixes of
// up to three letters itself; a longer typed word is looked up in the list of
// words the pages hold and asked for as the words it can grow into, which the
// index reads best first and stops reading after the first answers.
#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace history::wordindex {

// Words the list keeps: longer than the prefix indexes reach, and no number
// longer than a year (which would fill it with every page's own number).
bool isListed(const QString &word);

// The index's query for the typed words (folded, as storage::wordmatch::words gives them);
// empty when one of them starts no word of any page. Every word must match.
QString matchExpression(QSqlDatabase &db, const QStringList &typedWords);

} // namespace history::wordindex
