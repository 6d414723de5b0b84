// Compiles the system's filter lists into the folder that every user's browser maps
// them from when its own cache has none, and drops the files of lists that are gone.
// The package runs it at install and whenever a package changes the lists or the
// suffix list, as font and icon caches are kept current.
// Usage: turnbuckle-compile-lists [FOLDER]   (default /var/cache/turnbuckle/blocking)
#include "blocking/compiledcache.h"
#include "blocking/listcompiler.h"
#include "blocking/listsources.h"
#include "blocking/parallel.h"
#include "blocking/publicsuffix.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <atomic>
#include <cstdio>

using namespace blocking;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString folder = arguments.size() > 1 ? arguments.at(1) : listsources::systemCacheFolder();
    if (folder.isEmpty())
        return 0;
    const QList<ListSource> lists = listsources::systemLists(listsources::systemRoot());
    const QString suffixPath = PublicSuffix::systemPath();
    auto suffixes = std::make_shared<PublicSuffix>();
    suffixes->load(suffixPath);
    const ListCompiler compiler(suffixes);

    QSet<QString> current;
    for (const ListSource &list : lists)
        current.insert(QFileInfo(compiledcache::filePath(folder, list)).fileName());
    std::atomic<int> compiled{0}, failed{0};
    parallel::forEach(size_t(lists.size()), parallel::threadCount(), [&](size_t i) {
        const ListSource &list = lists[int(i)];
        const QString path = compiledcache::filePath(folder, list);
        const compiledcache::Key key = compiledcache::keyFor(list, suffixPath);
        if (compiledcache::load(path, list, key))
            return; // up to date
        const auto result = compiler.compile(list);
        if (result && compiledcache::save(path, key, *result))
            ++compiled;
        else
            ++failed;
    });
    int removed = 0;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.compiled")}, QDir::Files)) {
        if (!current.contains(name) && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    std::printf("turnbuckle-compile-lists: %lld lists, %d compiled, %d removed, %d failed\n",
                static_cast<long long>(lists.size()), compiled.load(), removed, failed.load());
    return failed ? 1 : 0;
}
