// The history store at 100,000 and 1,000,000 distinct pages: completion of one to
// three typed words, as the address bar asks it (from the call until the answer's
// signal), and what recording a visit costs the calling thread. The pages are
// generated, the same every run, into a scratch folder that is removed after.
// Prints one line per size and one for the visit:
//   history completion, 100000 pages: median 1.2 ms, p99 4.0 ms
//   history visit, user-interface thread: median 0.05 ms, p99 0.30 ms
// Usage: bench_history [SIZE...]   (default 100000 1000000)
//        bench_history --fill PATH SIZE   (a history of SIZE pages at PATH, for a start with it)
#include "bench/historypages.h"
#include "history/historystore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

using history::HistoryStore;
using historypages::fill;
using historypages::kSeed;
using historypages::page;
using historypages::Page;
using historypages::typedTexts;

namespace {

constexpr int kQueries = 600;
constexpr int kVisits = 5000;

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Milliseconds from complete() until its answer arrives.
std::vector<double> timeCompletions(HistoryStore &store, const QStringList &texts)
{
    std::vector<double> times;
    QEventLoop loop;
    quint64 waitingFor = 0;
    QObject::connect(&store, &HistoryStore::completed, &loop, [&](quint64 ticket) {
        if (ticket == waitingFor)
            loop.quit();
    });
    QElapsedTimer clock;
    for (const QString &typed : texts) {
        clock.start();
        waitingFor = store.complete(typed);
        loop.exec();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return times;
}

// Milliseconds each recordVisit holds its caller, while the writer lands them.
std::vector<double> timeVisits(HistoryStore &store)
{
    std::vector<double> times;
    QRandomGenerator rng(kSeed + 2);
    QElapsedTimer clock;
    for (int i = 0; i < kVisits; ++i) {
        const Page p = page(rng, 2000000 + i % 500); // some visited again
        clock.start();
        store.recordVisit(p.url, p.title);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        // A page load every few milliseconds: faster than anyone browses.
        QThread::usleep(200);
    }
    store.flush(60000);
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--fill") == 0) {
        HistoryStore store(QString::fromLocal8Bit(argv[2]));
        fill(store, QString::fromLocal8Bit(argv[3]).toInt());
        return store.flush(600000) ? 0 : 1;
    }
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    const QStringList texts = typedTexts(kQueries);
    std::vector<double> visits;
    for (const int size : sizes) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.sqlite"));
        {
            HistoryStore store(path);
            QElapsedTimer clock;
            clock.start();
            fill(store, size);
            std::fprintf(stderr, "filled %d pages in %.1f s\n", size, double(clock.elapsed()) / 1000);
        }
        // A new start on the full file, as the program would meet it: the first
        // answer waits for the file's check.
        QElapsedTimer opening;
        opening.start();
        HistoryStore store(path);
        timeCompletions(store, texts.mid(0, 1));
        std::fprintf(stderr, "first answer after opening: %.1f ms\n", double(opening.nsecsElapsed()) / 1e6);
        timeCompletions(store, texts.mid(1, 20)); // the disk cache
        const std::vector<double> times = timeCompletions(store, texts);
        // Which typed texts are slow says what the index lacks.
        std::vector<size_t> order(times.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return times[a] > times[b]; });
        for (size_t i = 0; i < 5 && i < order.size(); ++i)
            std::fprintf(stderr, "  slow: \"%s\" %.1f ms\n", qPrintable(texts.at(int(order[i]))), times[order[i]]);
        std::printf("history completion, %d pages: median %.1f ms, p99 %.1f ms\n", size, percentile(times, 0.5),
                    percentile(times, 0.99));
        std::fflush(stdout);
        if (visits.empty())
            visits = timeVisits(store);
    }
    std::printf("history visit, user-interface thread: median %.2f ms, p99 %.2f ms\n", percentile(visits, 0.5),
                percentile(visits, 0.99));
    return 0;
}
