// Other browsers' bookmark files as they write them, for the import tests and the
// bench: a bookmarks HTML export, a Chromium Bookmarks JSON file, and a
// places.sqlite with its real tables (moz_places, moz_bookmarks with its root
// folders, moz_keywords, moz_origins). Qt Core and Qt SQL only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace bookmarkfixtures {

struct Node
{
    int parent = -1; // index of its folder; -1: the top
    bool folder = false;
    QString title;
    QString url;
    qint64 addedSecs = 0;
    QString keyword;
};
using Tree = QList<Node>;

// A collection of folders with bookmarks in them, nested three deep, with
// keywords on some.
Tree sample();
// `bookmarks` bookmarks spread over `folders` folders, some of them nested.
Tree generated(int bookmarks, int folders);

// The tree at the top of the file, as a browser exports it.
QByteArray html(const Tree &tree);
// The tree in the bookmark bar.
QByteArray chromiumJson(const Tree &tree);
// The tree in the bookmarks toolbar; false when the file could not be written.
bool writePlaces(const Tree &tree, const QString &path);

bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace bookmarkfixtures
