// A tree of bookmarks as an importer read it from another browser's file, before
// it goes into the store: flat, each folder before what it holds, so that neither
// building it nor walking it recurses however deeply a file nests. Every importer
// adds through it, so the same rules hold for each format: which addresses are
// taken, how long a title may be, how deep folders may nest.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

namespace bookmarks {

struct ImportedNode
{
    int parent = -1; // index of its folder in the tree's nodes; kTop: the top
    int depth = 0;   // folders above it in the file
    bool isFolder = false;
    QString title;
    QString url;
    QDateTime added; // UTC; invalid when the file did not say
    QString keyword;
};

class ImportedTree
{
public:
    static constexpr int kTop = -1;
    // A folder left out; what is put into it is left out too.
    static constexpr int kLeftOut = -2;
    // Deeper than any real collection; a hostile file nests a hundred thousand.
    static constexpr int kMostDepth = 64;
    static constexpr int kMostNodes = 500000;

    // The new folder's index, or kLeftOut.
    int addFolder(int parent, const QString &title, const QDateTime &added);
    void addBookmark(int parent, const QString &title, const QString &url, const QDateTime &added,
                     const QString &keyword = QString());

    const QList<ImportedNode> &nodes() const { return m_nodes; }
    int bookmarkCount() const;
    int folderCount() const;

    // Bookmarklets (javascript: addresses) are read like any bookmark, but are only
    // kept when the user says so: they run in the page they are used on.
    int bookmarklets() const;
    void dropBookmarklets();

    // What the file held that was not taken.
    int tooDeep() const { return m_tooDeep; }
    int beyondTheMost() const { return m_beyondTheMost; }
    const QMap<QString, int> &leftOutSchemes() const { return m_leftOutSchemes; } // scheme: how many
    int badAddresses() const { return m_badAddresses; } // not an address at all

    // What to take from a file: a title of one line, a keyword of one word.
    static QString cleanTitle(const QString &title);
    static QString cleanKeyword(const QString &keyword);

private:
    // False when parent is left out, the tree is full or too deep; counted then.
    bool roomFor(int parent);

    QList<ImportedNode> m_nodes;
    int m_tooDeep = 0;
    int m_beyondTheMost = 0;
    int m_badAddresses = 0;
    QMap<QString, int> m_leftOutSchemes;
};

} // namespace bookmarks
