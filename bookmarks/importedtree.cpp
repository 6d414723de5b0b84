#include "bookmarks/importedtree.h"

#include "addresses/secrets.h"

#include <QUrl>
#include <algorithm>

namespace bookmarks {

namespace {

// Which addresses an import takes. Anything else (data:, place:, blob:, another
// browser's own pages) is left out: a data: address is a whole page made up by
// whoever wrote the file, and the others open nothing here.
enum class Taken { Always, IfConfirmed };
struct SchemeRule
{
    const char *scheme;
    Taken taken;
    bool needsHost;
};
constexpr SchemeRule kSchemes[] = {
    {"http", Taken::Always, true},
    {"https", Taken::Always, true},
    {"ftp", Taken::Always, true},
    {"file", Taken::Always, false},
    // The program's own pages, which a bookmark of ours may hold.
    {"fernwick", Taken::Always, true},
    {"javascript", Taken::IfConfirmed, false},
};

constexpr int kMostTitle = 2048;
constexpr int kMostKeyword = 64;
// Longer than any address a browser opens; a bookmarklet of a few pages fits.
constexpr int kMostAddress = 65536;

const SchemeRule *ruleFor(const QString &scheme)
{
    for (const SchemeRule &rule : kSchemes) {
        if (scheme == QLatin1String(rule.scheme))
            return &rule;
    }
    return nullptr;
}

bool isBookmarklet(const ImportedNode &node)
{
    return !node.isFolder && node.url.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive);
}

} // namespace

QString ImportedTree::cleanTitle(const QString &title)
{
    QString text = title;
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char(' ');
    }
    text = text.simplified();
    if (text.size() > kMostTitle) {
        text.truncate(kMostTitle);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

QString ImportedTree::cleanKeyword(const QString &keyword)
{
    const QString word = keyword.trimmed().toLower();
    for (const QChar c : word) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return {};
    }
    return word.size() <= kMostKeyword ? word : QString();
}

bool ImportedTree::roomFor(int parent)
{
    if (parent == kLeftOut) {
        ++m_tooDeep;
        return false;
    }
    if (m_nodes.size() >= kMostNodes) {
        ++m_beyondTheMost;
        return false;
    }
    return true;
}

int ImportedTree::addFolder(int parent, const QString &title, const QDateTime &added)
{
    if (!roomFor(parent))
        return kLeftOut;
    const int depth = parent == kTop ? 0 : m_nodes.at(parent).depth + 1;
    if (depth >= kMostDepth) {
        ++m_tooDeep;
        return kLeftOut;
    }
    m_nodes.append({parent, depth, true, cleanTitle(title), QString(), added, QString()});
    return int(m_nodes.size() - 1);
}

void ImportedTree::addBookmark(int parent, const QString &title, const QString &url, const QDateTime &added,
                               const QString &keyword)
{
    if (!roomFor(parent))
        return;
    // As a browser reads an address: tabs and line breaks in it are dropped, and it
    // is parsed as leniently; the text is kept as the file had it.
    QString address = url.trimmed();
    address.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    const QUrl parsed(address, QUrl::TolerantMode);
    const SchemeRule *rule = parsed.isValid() ? ruleFor(parsed.scheme().toLower()) : nullptr;
    const bool control = std::any_of(address.begin(), address.end(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    if (!parsed.isValid() || control || address.size() > kMostAddress || parsed.scheme().isEmpty()
        || (rule && rule->needsHost && parsed.host().isEmpty())) {
        ++m_badAddresses;
        return;
    }
    if (!rule) {
        ++m_leftOutSchemes[parsed.scheme().toLower()];
        return;
    }
    const int depth = parent == kTop ? 0 : m_nodes.at(parent).depth + 1;
    m_nodes.append({parent, depth, false, cleanTitle(title), addresses::withoutSecrets(address), added,
                    cleanKeyword(keyword)});
}

int ImportedTree::bookmarkCount() const
{
    return int(std::count_if(m_nodes.begin(), m_nodes.end(), [](const ImportedNode &n) { return !n.isFolder; }));
}

int ImportedTree::folderCount() const
{
    return int(m_nodes.size()) - bookmarkCount();
}

int ImportedTree::bookmarklets() const
{
    return int(std::count_if(m_nodes.begin(), m_nodes.end(), isBookmarklet));
}

void ImportedTree::dropBookmarklets()
{
    // Folders come before what they hold and keep their places; only indexes of
    // folders are parents, so they move down by the bookmarklets before them.
    QList<ImportedNode> kept;
    QList<int> newIndex(m_nodes.size(), kTop);
    for (int i = 0; i < m_nodes.size(); ++i) {
        const ImportedNode &node = m_nodes.at(i);
        if (isBookmarklet(node))
            continue;
        ImportedNode moved = node;
        if (moved.parent >= 0)
            moved.parent = newIndex.at(moved.parent);
        newIndex[i] = int(kept.size());
        kept.append(moved);
    }
    m_nodes = kept;
}

} // namespace bookmarks
