/*
 * Turns the counts an import leaves behind into short English clauses. The figures come from two
 * places: the store's counts of what went in or was there before, and the tree's counters of what
 * it refused while it was read.
 */
#include "bookmarks/importreport.h"

#include "bookmarks/importedtree.h"

namespace bookmarks::importreport {

namespace {
// One takes the singular and every other number the plural, so 0 gives "0 bookmarks".
QString count(int n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}
} // namespace

QString taken(const ImportCounts &counts)
{
    return count(counts.bookmarks, "bookmark", "bookmarks") + QStringLiteral(" and ")
           + count(counts.folders, "folder", "folders");
}

QStringList leftOut(const ImportedTree &tree, const ImportCounts &counts, int bookmarkletsDropped)
{
    QStringList out;
    if (counts.alreadyThere > 0)
        out.append(QStringLiteral("%1 already there").arg(count(counts.alreadyThere, "bookmark", "bookmarks")));
    // Passed in by the caller because the tree cannot tell: once dropBookmarklets has run, its
    // nodes hold none to count.
    if (bookmarkletsDropped > 0)
        out.append(count(bookmarkletsDropped, "bookmarklet (javascript: address)", "bookmarklets (javascript: addresses)"));
    // The map is sorted by scheme, so the clauses come in alphabetical order: "3 addresses
    // (data:)" before "1 address (place:)".
    for (auto it = tree.leftOutSchemes().begin(); it != tree.leftOutSchemes().end(); ++it)
        out.append(QStringLiteral("%1 (%2:)").arg(count(it.value(), "address", "addresses"), it.key()));
    if (tree.badAddresses() > 0)
        out.append(count(tree.badAddresses(), "entry that is not an address", "entries that are not addresses"));
    if (tree.tooDeep() > 0)
        out.append(QStringLiteral("%1 nested deeper than %2 folders")
                       .arg(count(tree.tooDeep(), "entry", "entries"))
                       .arg(ImportedTree::kMostDepth));
    if (tree.beyondTheMost() > 0)
        out.append(QStringLiteral("%1 past the first %2")
                       .arg(count(tree.beyondTheMost(), "entry", "entries"))
                       .arg(ImportedTree::kMostNodes));
    return out;
}

} // namespace bookmarks::importreport
