// A child process for the bookmarks' kill test: adds one bookmark after another
// through the store, renames and moves some, and every twentieth step imports a
// folder of a hundred, saying after each "added N MS" or "imported N MS" (MS: the
// wall clock in ms since the epoch when the call returned), until it is killed.
// Usage: bookmarkburst FILE FIRST   (steps FIRST, FIRST+1, ...)
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/importedtree.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>

namespace {
constexpr int kImportEvery = 20;
constexpr int kImportSize = 100;
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bookmarks::BookmarkStore store(args.value(1));
    const QString folder = store.addFolder(QStringLiteral("Burst"));
    for (qint64 n = args.value(2).toLongLong();; ++n) {
        const char *what = "added";
        if (n % kImportEvery == 0) {
            bookmarks::ImportedTree tree;
            const int imported = tree.addFolder(bookmarks::ImportedTree::kTop, QStringLiteral("Import %1").arg(n), {});
            for (int i = 0; i < kImportSize; ++i)
                tree.addBookmark(imported, QStringLiteral("Imported %1 of %2").arg(i).arg(n),
                                 QStringLiteral("https://import.test/%1/%2").arg(n).arg(i), {});
            store.importTree(tree);
            what = "imported";
        } else {
            const QString id = store.addBookmark(QStringLiteral("https://burst.test/%1").arg(n),
                                                 QStringLiteral("Burst bookmark %1").arg(n));
            if (n % 3 == 0)
                store.rename(id, QStringLiteral("Renamed burst bookmark %1").arg(n));
            if (n % 5 == 0)
                store.move(id, folder, 0);
        }
        std::printf("%s %lld %lld\n", what, n, QDateTime::currentMSecsSinceEpoch());
        std::fflush(stdout);
        QThread::msleep(2);
    }
}
