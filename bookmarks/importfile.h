// A file of another browser's bookmarks, its format found from what it holds,
// whatever its name: a bookmarks HTML file, a places.sqlite or a Chromium
// Bookmarks file.
#pragma once

#include "bookmarks/importedtree.h"

#include <QString>
#include <functional>

class QObject;

namespace bookmarks {

struct ImportFile
{
    QString format; // as a sentence names it: "a bookmarks HTML file"
    ImportedTree tree;
    QString error;  // why nothing was taken, as a clause: "it cannot be read (...)"; empty: read
};

// Reads the whole file; a large one takes a while.
ImportFile readImportFile(const QString &path);

// The same on a thread of its own; `done` runs on context's thread, unless context
// has gone by then.
void readImportFileLater(const QString &path, QObject *context, std::function<void(const ImportFile &)> done);

} // namespace bookmarks
