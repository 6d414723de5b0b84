/*
 * Reads a browser's JSON bookmarks into an ImportedTree. read() parses the whole text, makes a top
 * folder for each known root that holds something, and has addChildren() fill it. Folders are
 * added before their contents, since a child needs the index addFolder() returned for its parent.
 */
#include "bookmarks/chromiumimport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace bookmarks::chromiumimport {

namespace {

struct RootRow
{
    const char *key;
    const char *name; // when the file names it not
};
// The order here is the order of the folders in the tree; roots under other keys are not read.
constexpr RootRow kRoots[] = {
    {"bookmark_bar", "Bookmarks bar"},
    {"other", "Other bookmarks"},
    {"synced", "Mobile bookmarks"},
};

// From 1601 to 1970, in milliseconds.
constexpr qint64 kEpochGapMs = 11644473600000;

// The number is expected as a JSON string; a bare number reads as empty text and gives no date.
// For "11644473601000000", dividing by 1000 and taking off the gap leaves 1000 ms, one second into
// 1970. Anything at or before 1970 gives an invalid date.
QDateTime dateOf(const QJsonValue &value)
{
    bool ok = false;
    const qint64 micros = value.toString().toLongLong(&ok);
    if (!ok || micros / 1000 <= kEpochGapMs)
        return {};
    return QDateTime::fromMSecsSinceEpoch(micros / 1000 - kEpochGapMs, QTimeZone::utc());
}

// Walks the folder's children depth first, without recursion.
void addChildren(ImportedTree &tree, const QJsonArray &top, int topFolder)
{
    struct Open
    {
        QJsonArray children;
        int folder;
        qsizetype next;
    };
    QList<Open> open{{top, topFolder, 0}};
    while (!open.isEmpty()) {
        if (open.last().next >= open.last().children.size()) {
            open.removeLast();
            continue;
        }
        const int folder = open.last().folder;
        // `next` moves on before a subfolder is pushed, so the walk resumes at the following
        // sibling once that folder is done. `folder` was copied out because append() may move the
        // list's storage.
        const QJsonObject node = open.last().children.at(open.last().next++).toObject();
        const QString type = node.value(QLatin1String("type")).toString();
        const QString name = node.value(QLatin1String("name")).toString();
        const QDateTime added = dateOf(node.value(QLatin1String("date_added")));
        if (type == QLatin1String("url")) {
            tree.addBookmark(folder, name, node.value(QLatin1String("url")).toString(), added);
        } else if (type == QLatin1String("folder")) {
            const int made = tree.addFolder(folder, name, added);
            open.append({node.value(QLatin1String("children")).toArray(), made, 0});
        }
    }
}

} // namespace

bool looksLikeOne(const QByteArray &start)
{
    return start.trimmed().startsWith('{');
}

ImportedTree read(const QByteArray &json, QString *error)
{
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        *error = QStringLiteral("it cannot be read as JSON: it is damaged or cut off (%1 at byte %2)")
                     .arg(parsed.errorString())
                     .arg(parsed.offset);
        return {};
    }
    // A document that is an array, or has no "roots" object, comes out empty here and is refused
    // below.
    const QJsonObject roots = document.object().value(QLatin1String("roots")).toObject();
    if (roots.isEmpty()) {
        *error = QStringLiteral("it is JSON, but not a Bookmarks file of a Chromium browser");
        return {};
    }
    ImportedTree tree;
    for (const RootRow &row : kRoots) {
        const QJsonObject root = roots.value(QLatin1String(row.key)).toObject();
        const QJsonArray children = root.value(QLatin1String("children")).toArray();
        // Roots that are missing or empty make no folder. If all are, the tree is empty with
        // `error` untouched, so an empty tree alone does not mean failure.
        if (children.isEmpty())
            continue;
        const QString name = root.value(QLatin1String("name")).toString();
        addChildren(tree, children,
                    tree.addFolder(ImportedTree::kTop, name.isEmpty() ? QLatin1String(row.name) : name,
                                   dateOf(root.value(QLatin1String("date_added")))));
    }
    return tree;
}

} // namespace bookmarks::chromiumimport
