// The address bar's completion as the window asks it, from the keystroke's question
// until the rows are ready: from a history of 100,000 pages alone, and from that
// history with 10,000 bookmarks beside it (the bookmarks first, the history's rows
// at their addresses left out), in turns on the same typed texts, so that both meet
// the machine in the same minute. The bookmarks are pages of the same generator, in
// 500 folders. Prints one line each, and the ratio of the p99s:
//   address bar completion, 100000 pages alone: median 0.20 ms, p99 0.70 ms
//   address bar completion, 100000 pages and 10000 bookmarks: median 0.30 ms, p99 0.80 ms,
//   p99 ratio 1.14 (median of 5 rounds)
// Usage: bench_completion [PAGES BOOKMARKS]   (default 100000 10000)
#include "bench/historypages.h"
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/importedtree.h"
#include "browser/addressbar/completionsources.h"
#include "history/historystore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kQueries = 600;
constexpr int kRounds = 5;
constexpr int kFolders = 500;
constexpr int kRows = 10; // as many as the list shows

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Bookmarked pages as a fan bookmarks them: pages like those visited, a few visited
// ones among them, in folders of ten under the first fifty.
bookmarks::ImportedTree bookmarkedPages(int count)
{
    QRandomGenerator rng(historypages::kSeed + 3);
    bookmarks::ImportedTree tree;
    QList<int> folders;
    for (int f = 0; f < kFolders; ++f) {
        const int parent = f < 50 ? bookmarks::ImportedTree::kTop : folders.at(f % 50);
        folders.append(tree.addFolder(parent, historypages::page(rng, f).title.section(' ', 0, 1), {}));
    }
    for (int b = 0; b < count; ++b) {
        const historypages::Page page = historypages::page(rng, 3000000 + b);
        tree.addBookmark(folders.at(b % kFolders), page.title, page.url, QDateTime::currentDateTimeUtc());
    }
    return tree;
}

bool land(bookmarks::BookmarkStore &store, const bookmarks::ImportedTree &tree)
{
    QEventLoop loop;
    bool landed = false;
    const quint64 ticket = store.importTree(tree);
    QObject::connect(&store, &bookmarks::BookmarkStore::imported, &loop,
                     [&](quint64 answered, const bookmarks::ImportCounts &, bool ok) {
                         if (answered != ticket)
                             return;
                         landed = ok;
                         loop.quit();
                     });
    loop.exec();
    return landed;
}

// Milliseconds from ask() until the rows are ready.
double timeOne(CompletionSources &sources, const QString &typed)
{
    QEventLoop loop;
    const auto connection = QObject::connect(&sources, &CompletionSources::answered, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    sources.ask(typed, kRows);
    loop.exec();
    QObject::disconnect(connection);
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int pages = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int count = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 10000;
    QTemporaryDir dir;
    history::HistoryStore history(dir.filePath(QStringLiteral("history.sqlite")));
    historypages::fill(history, pages);
    bookmarks::BookmarkStore bookmarks(dir.filePath(QStringLiteral("bookmarks.sqlite")));
    if (!land(bookmarks, bookmarkedPages(count))) {
        std::fprintf(stderr, "the bookmarks did not land\n");
        return 1;
    }
    CompletionSources alone(&history, nullptr, &app);
    CompletionSources both(&history, &bookmarks, &app);
    const QStringList texts = historypages::typedTexts(kQueries);
    for (const QString &typed : texts.mid(0, 20)) { // the disk caches
        timeOne(alone, typed);
        timeOne(both, typed);
    }
    // A p99 of a fraction of a millisecond is the machine's as much as ours: each
    // round gives a ratio of its own, and the median of theirs is the figure.
    std::vector<double> aloneTimes, bothTimes, ratios;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<double> aloneRound, bothRound;
        for (int i = 0; i < texts.size(); ++i) {
            // Who goes first alternates: the second finds the history's pages cached.
            if (i % 2 == round % 2) {
                aloneRound.push_back(timeOne(alone, texts.at(i)));
                bothRound.push_back(timeOne(both, texts.at(i)));
            } else {
                bothRound.push_back(timeOne(both, texts.at(i)));
                aloneRound.push_back(timeOne(alone, texts.at(i)));
            }
        }
        ratios.push_back(percentile(bothRound, 0.99) / percentile(aloneRound, 0.99));
        aloneTimes.insert(aloneTimes.end(), aloneRound.begin(), aloneRound.end());
        bothTimes.insert(bothTimes.end(), bothRound.begin(), bothRound.end());
    }
    std::printf("address bar completion, %d pages alone: median %.2f ms, p99 %.2f ms\n", pages,
                percentile(aloneTimes, 0.5), percentile(aloneTimes, 0.99));
    std::printf("address bar completion, %d pages and %d bookmarks: median %.2f ms, p99 %.2f ms,"
                " p99 ratio %.2f (median of %d rounds)\n",
                pages, count, percentile(bothTimes, 0.5), percentile(bothTimes, 0.99), percentile(ratios, 0.5),
                kRounds);
    return 0;
}
