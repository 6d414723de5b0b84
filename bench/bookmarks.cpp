// The bookmarks: an import of 10,000 bookmarks in 500 folders from each format
// (the files made as the browsers write them, into a scratch folder), from the
// call until the store says it landed, split into the reading and the landing;
// and the search the address bar will ask, at that size, from the call until
// the answer's signal. The median of five imports each, into a fresh store.
// Prints one line per format and one for the search:
//   bookmarks import, a bookmarks HTML file: read 80 ms, landed 250 ms, whole 330 ms
//   bookmarks search, 10000 bookmarks: median 0.3 ms, p99 1.1 ms
// Usage: bench_bookmarks [BOOKMARKS FOLDERS]   (default 10000 500)
#include "bookmarks/bookmarkstore.h"
#include "bookmarks/importfile.h"
#include "support/bookmarkfixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRounds = 5;
constexpr int kQueries = 600;
constexpr quint32 kSeed = 20260316;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Milliseconds until the store says the tree landed.
double land(bookmarks::BookmarkStore &store, const bookmarks::ImportedTree &tree)
{
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    const quint64 ticket = store.importTree(tree);
    QObject::connect(&store, &bookmarks::BookmarkStore::imported, &loop, [&](quint64 answered) {
        if (answered == ticket)
            loop.quit();
    });
    loop.exec();
    return double(clock.nsecsElapsed()) / 1e6;
}

// What a user types: the start of one or two words of some bookmark's title or address.
QStringList typedTexts(const bookmarkfixtures::Tree &tree)
{
    QRandomGenerator rng(kSeed);
    QStringList out;
    for (int i = 0; i < kQueries; ++i) {
        const bookmarkfixtures::Node &node = tree.at(int(rng.bounded(qsizetype(tree.size()))));
        const QStringList words = (node.title + ' ' + node.url).toLower().split(
            QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts);
        QStringList typed;
        for (int w = 0, wanted = 1 + int(rng.bounded(2)); w < wanted; ++w) {
            const QString word = words.at(int(rng.bounded(qsizetype(words.size()))));
            typed.append(word.left(1 + int(rng.bounded(qsizetype(word.size())))));
        }
        out.append(typed.join(' '));
    }
    return out;
}

std::vector<double> timeSearches(bookmarks::BookmarkStore &store, const QStringList &texts)
{
    std::vector<double> times;
    QEventLoop loop;
    quint64 waitingFor = 0;
    QObject::connect(&store, &bookmarks::BookmarkStore::answered, &loop, [&](quint64 ticket) {
        if (ticket == waitingFor)
            loop.quit();
    });
    QElapsedTimer clock;
    for (const QString &typed : texts) {
        clock.start();
        waitingFor = store.search(typed);
        loop.exec();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int folders = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    const bookmarkfixtures::Tree tree = bookmarkfixtures::generated(count, folders);
    QTemporaryDir dir;
    struct Format
    {
        const char *file;
        bool (*write)(const bookmarkfixtures::Tree &, const QString &);
    };
    const Format formats[] = {
        {"bookmarks.html", [](const bookmarkfixtures::Tree &t, const QString &p) {
             return bookmarkfixtures::writeFile(p, bookmarkfixtures::html(t));
         }},
        {"places.sqlite", bookmarkfixtures::writePlaces},
        {"Bookmarks", [](const bookmarkfixtures::Tree &t, const QString &p) {
             return bookmarkfixtures::writeFile(p, bookmarkfixtures::chromiumJson(t));
         }},
    };
    int stores = 0;
    for (const Format &format : formats) {
        const QString path = dir.filePath(QLatin1String(format.file));
        if (!format.write(tree, path)) {
            std::fprintf(stderr, "cannot write %s\n", format.file);
            return 1;
        }
        std::vector<double> reads, landings, wholes;
        QString name;
        for (int round = 0; round < kRounds; ++round) {
            bookmarks::BookmarkStore store(dir.filePath(QStringLiteral("store%1/bookmarks.sqlite").arg(++stores)));
            store.flush(); // the file made and opened before the clock starts
            QElapsedTimer clock;
            clock.start();
            const bookmarks::ImportFile file = bookmarks::readImportFile(path);
            const double read = double(clock.nsecsElapsed()) / 1e6;
            if (!file.error.isEmpty() || file.tree.bookmarkCount() != count) {
                std::fprintf(stderr, "%s: %s, %d bookmarks\n", format.file, qPrintable(file.error),
                             file.tree.bookmarkCount());
                return 1;
            }
            const double landed = land(store, file.tree);
            reads.push_back(read);
            landings.push_back(landed);
            wholes.push_back(read + landed);
            name = file.format;
        }
        std::printf("bookmarks import, %s: %d bookmarks in %d folders, read %.0f ms, landed %.0f ms, whole %.0f ms\n",
                    qPrintable(name), count, folders, median(reads), median(landings), median(wholes));
        std::fflush(stdout);
    }
    bookmarks::BookmarkStore store(dir.filePath(QStringLiteral("store1/bookmarks.sqlite")));
    const QStringList texts = typedTexts(tree);
    timeSearches(store, texts.mid(0, 20)); // the disk cache
    const std::vector<double> times = timeSearches(store, texts);
    std::printf("bookmarks search, %d bookmarks: median %.2f ms, p99 %.2f ms\n", count, percentile(times, 0.5),
                percentile(times, 0.99));
    return 0;
}
