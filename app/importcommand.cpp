#include "app/importcommand.h"

#include "app/commandline.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/importfile.h"
#include "bookmarks/importreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>

namespace {

int fail(const QString &why)
{
    std::fprintf(stderr, "turnbuckle: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int importcommand::run(int &argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Turnbuckle"));
    QCoreApplication::setApplicationName(QStringLiteral("Turnbuckle"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TURNBUCKLE_VERSION));
    const commandline::Request request = commandline::parse(QCoreApplication::arguments(), QDir::currentPath());
    if (request.bookmarksFile.isEmpty())
        return fail(request.complaint.isEmpty() ? QStringLiteral("--import-bookmarks needs a file") : request.complaint);
    const QString path = QFileInfo(request.bookmarksFile).absoluteFilePath();

    bookmarks::ImportFile file = bookmarks::readImportFile(path);
    if (!file.error.isEmpty())
        return fail(QStringLiteral("cannot import bookmarks from %1: %2").arg(path, file.error));
    // Nobody is there to say whether they may run: only the bookmarks page, which
    // asks, takes them.
    const int bookmarklets = file.tree.bookmarklets();
    file.tree.dropBookmarklets();

    bookmarks::BookmarkStore store(bookmarks::BookmarkStore::defaultPath());
    QEventLoop loop;
    bookmarks::ImportCounts counts;
    bool landed = false;
    const quint64 ticket = store.importTree(file.tree);
    QObject::connect(&store, &bookmarks::BookmarkStore::imported, &loop,
                     [&](quint64 answered, const bookmarks::ImportCounts &taken, bool written) {
                         if (answered != ticket)
                             return;
                         counts = taken;
                         landed = written;
                         loop.quit();
                     });
    loop.exec();
    if (!landed)
        return fail(QStringLiteral("cannot import bookmarks into %1: it cannot be written")
                        .arg(bookmarks::BookmarkStore::defaultPath()));
    std::printf("turnbuckle: took %s from %s (%s)\n", qPrintable(bookmarks::importreport::taken(counts)),
                qPrintable(path), qPrintable(file.format));
    const QStringList leftOut = bookmarks::importreport::leftOut(file.tree, counts, bookmarklets);
    if (!leftOut.isEmpty())
        std::printf("turnbuckle: left out %s\n", qPrintable(leftOut.join(QLatin1String("; "))));
    if (bookmarklets > 0)
        std::printf("turnbuckle: import the file from the bookmarks page to be asked about its bookmarklets\n");
    return 0;
}
