// What the bookmarks store keeps, as plain values that cross threads and reach
// the bookmarks page.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

namespace bookmarks {

// The folder every other item is in, at some depth; it is never listed itself.
inline constexpr char kRootId[] = "root";

// A bookmark or a folder.
struct Bookmark
{
    QString id;     // given by the store when the item is added
    QString folder; // the id of the folder it is in
    int position = 0; // among the items of its folder, from 0
    bool isFolder = false;
    QString title;
    QString url;     // empty for a folder
    QDateTime added; // UTC
    QString keyword; // typed alone in the address bar, opens the bookmark; empty: none
};

// What an import added to the store.
struct ImportCounts
{
    int bookmarks = 0;    // added
    int folders = 0;      // made; a folder of the same name in the same place is used again
    int alreadyThere = 0; // the same address in the same folder: not added twice
};

} // namespace bookmarks

Q_DECLARE_METATYPE(bookmarks::Bookmark)
Q_DECLARE_METATYPE(bookmarks::ImportCounts)
