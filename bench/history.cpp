// The history store at 100,000 and 1,000,000 distinct pages: completion of one to
// three typed words, as the address bar asks it (from the call until the answer's
// signal), and what recording a visit costs the calling thread. The pages are
// generated, the same every run, into a scratch folder that is removed after.
// Prints one line per size and one for the visit:
//   history completion, 100000 pages: median 1.2 ms, p99 4.0 ms
//   history visit, user-interface thread: median 0.05 ms, p99 0.30 ms
// Usage: bench_history [SIZE...]   (default 100000 1000000)
//        bench_history --fill PATH SIZE   (a history of SIZE pages at PATH, for a start with it)
#include "history/historystore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

using history::HistoryStore;

namespace {

constexpr quint32 kSeed = 20260314;
constexpr int kQueries = 600;
constexpr int kVisits = 5000;
// Posted at most this many at once, so the queue of a fill stays small.
constexpr int kFillChunk = 20000;

// Words as they come in a wrestling fan's history: a few in almost every title,
// most in a few.
const char *const kCommon[] = {"wrestling", "news", "results", "the", "and", "of", "in", "vs", "at", "a",
                               "match", "live", "review", "card", "video", "night", "2025", "2026"};
const char *const kNames[] = {"rhea", "ripley", "cody", "rhodes", "seth", "rollins", "becky", "lynch", "roman",
                              "reigns", "bianca", "belair", "kenny", "omega", "okada", "naito", "tanahashi",
                              "asuka", "iyo", "sky", "gunther", "sami", "zayn", "kevin", "owens", "jey", "uso",
                              "liv", "morgan", "damian", "priest", "drew", "mcintyre", "swerve", "strickland",
                              "hangman", "page", "mercedes", "mone", "toni", "storm", "mariah", "may", "will",
                              "ospreay", "zack", "sabre", "jade", "cargill", "kairi", "sane", "dragon", "lee"};
const char *const kEvents[] = {"raw", "smackdown", "dynamite", "collision", "rampage", "nxt", "wrestlemania",
                               "summerslam", "rumble", "survivor", "series", "forbidden", "door", "wrestle",
                               "kingdom", "dominion", "revolution", "double", "or", "nothing", "all", "in",
                               "backlash", "payback", "bash", "berlin", "clash", "castle", "elimination",
                               "chamber", "money", "bank", "crown", "jewel", "g1", "climax", "best", "super"};
const char *const kTopics[] = {"title", "championship", "ladder", "cage", "steel", "tag", "team", "debut",
                               "return", "injury", "update", "rumors", "spoilers", "ratings", "predictions",
                               "grades", "highlights", "promo", "entrance", "theme", "merch", "tickets",
                               "lineup", "interview", "podcast", "biography", "history", "greatest",
                               "moments", "ranking", "power", "rankings", "heel", "turn", "face", "stable",
                               "faction", "contract", "signing", "released", "backstage", "segment"};
const char *const kSites[] = {"www.wrestlingnews.test", "ringside.test", "www.cagematch.test", "fightful.test",
                              "www.pwtorch.test", "wrestlinginc.test", "www.f4wonline.test",
                              "sescoops.test", "www.youtube.test", "en.wikipedia.test", "www.reddit.test",
                              "tickets.arena.test", "shop.wrestling.test", "www.lucha-libre.test"};

template<size_t N>
QString pick(QRandomGenerator &rng, const char *const (&words)[N])
{
    // Squared, so that the first words of each table are the common ones.
    const double x = rng.generateDouble();
    return QString::fromLatin1(words[size_t(x * x * N)]);
}

struct Page
{
    QString url;
    QString title;
};

Page page(QRandomGenerator &rng, int n)
{
    QStringList words;
    words << pick(rng, kNames) << pick(rng, kNames);
    const int shape = int(rng.bounded(4));
    if (shape == 0)
        words = {words[0], "vs", words[1], ":", pick(rng, kEvents), pick(rng, kCommon)};
    else if (shape == 1)
        words = {pick(rng, kEvents), pick(rng, kTopics), pick(rng, kCommon), words[0], pick(rng, kTopics)};
    else if (shape == 2)
        words = {pick(rng, kCommon), pick(rng, kTopics), pick(rng, kCommon), words[0], words[1], pick(rng, kEvents)};
    else
        words = {words[0], pick(rng, kTopics), pick(rng, kTopics), "-", pick(rng, kCommon), pick(rng, kEvents)};
    QString title;
    for (const QString &w : words)
        title += (title.isEmpty() ? QString() : QStringLiteral(" ")) + (w.size() > 1 ? w.at(0).toUpper() + w.mid(1) : w);
    const QString slug = QStringList({words.at(0), words.at(2), words.at(4)}).join('-').remove(':');
    const QString url = QStringLiteral("https://%1/%2/%3/%4-%5")
                            .arg(pick(rng, kSites))
                            .arg(2020 + rng.bounded(7))
                            .arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                            .arg(slug)
                            .arg(n);
    return {url, title};
}

// The next chunk is made while the writer lands the last one.
void fill(HistoryStore &store, int pages)
{
    QRandomGenerator rng(kSeed);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int from = 0; from < pages; from += kFillChunk) {
        QList<Page> chunk;
        QList<QDateTime> times;
        for (int n = from; n < std::min(pages, from + kFillChunk); ++n) {
            chunk.append(page(rng, n));
            times.append(now.addSecs(-qint64(rng.bounded(2 * 365 * 86400)))); // two years of browsing
        }
        store.flush(600000);
        for (int i = 0; i < chunk.size(); ++i)
            store.recordVisit(chunk[i].url, chunk[i].title, times[i]);
    }
    store.flush(600000);
}

// What a user types: the start of one to three words of some page's title or
// address, from a single letter to the whole word.
QStringList typedTexts(int count)
{
    QRandomGenerator rng(kSeed + 1);
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const Page p = page(rng, int(rng.bounded(1000000)));
        const QStringList words = (p.title + ' ' + p.url.section('/', 2, 2)).toLower().split(
            QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts);
        const int wanted = 1 + int(rng.bounded(3));
        QStringList typed;
        for (int w = 0; w < wanted; ++w) {
            const QString word = words.at(int(rng.bounded(qsizetype(words.size()))));
            typed.append(word.left(1 + int(rng.bounded(qsizetype(word.size())))));
        }
        out.append(typed.join(' '));
    }
    return out;
}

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
