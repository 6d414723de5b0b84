/*
 * Makes a synthetic browsing history and the partial words that search it. page() is the common
 * source: it picks words from the tables, arranges them in one of four title shapes and derives
 * the address from the same words. fill() and typedTexts() each run it on a generator of their own
 * with a fixed seed. Within one run the draws share that generator, so adding, dropping or
 * reordering a single draw changes what comes after it.
 */
#include "bench/historypages.h"

#include "history/historystore.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

namespace historypages {

namespace {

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
    // The double is below 1, so the index stays below N. With the 18 words of kCommon, 0.5 gives
    // 0.25 * 18 = 4.5, index 4: about half of the draws fall on the first five words.
    return QString::fromLatin1(words[size_t(x * x * N)]);
}

} // namespace

Page page(QRandomGenerator &rng, int n)
{
    QStringList words;
    words << pick(rng, kNames) << pick(rng, kNames);
    // Each shape must leave at least five words, since the slug below reads positions 0, 2 and 4.
    // The new lists copy words[0] and words[1] before the assignment replaces them.
    const int shape = int(rng.bounded(4));
    if (shape == 0)
        words = {words[0], "vs", words[1], ":", pick(rng, kEvents), pick(rng, kCommon)};
    else if (shape == 1)
        words = {pick(rng, kEvents), pick(rng, kTopics), pick(rng, kCommon), words[0], pick(rng, kTopics)};
    else if (shape == 2)
        words = {pick(rng, kCommon), pick(rng, kTopics), pick(rng, kCommon), words[0], words[1], pick(rng, kEvents)};
    else
        words = {words[0], pick(rng, kTopics), pick(rng, kTopics), "-", pick(rng, kCommon), pick(rng, kEvents)};
    // One-character words such as "a", ":" and "-" stay as they are. Shape 0 can give "Rhea Vs
    // Ripley : Raw News", whose slug is "rhea-ripley-raw".
    QString title;
    for (const QString &w : words)
        title += (title.isEmpty() ? QString() : QStringLiteral(" ")) + (w.size() > 1 ? w.at(0).toUpper() + w.mid(1) : w);
    const QString slug = QStringList({words.at(0), words.at(2), words.at(4)}).join('-').remove(':');
    // Ending in n keeps two addresses apart even when their drawn words agree.
    const QString url = QStringLiteral("https://%1/%2/%3/%4-%5")
                            .arg(pick(rng, kSites))
                            .arg(2020 + rng.bounded(7))
                            .arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                            .arg(slug)
                            .arg(n);
    return {url, title};
}

// The next chunk is made while the writer lands the last one.
void fill(history::HistoryStore &store, int pages)
{
    QRandomGenerator rng(kSeed);
    // The pages repeat from run to run, but the visit times move with this clock.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int from = 0; from < pages; from += kFillChunk) {
        QList<Page> chunk;
        QList<QDateTime> times;
        for (int n = from; n < std::min(pages, from + kFillChunk); ++n) {
            chunk.append(page(rng, n));
            times.append(now.addSecs(-qint64(rng.bounded(2 * 365 * 86400)))); // two years of browsing
        }
        // Flushed with the new chunk built but not yet posted, so the wait is for the chunk before
        // it; 50000 pages go as 20000, 20000 and 10000.
        store.flush(600000);
        for (int i = 0; i < chunk.size(); ++i)
            store.recordVisit(chunk[i].url, chunk[i].title, times[i]);
    }
    store.flush(600000);
}

QStringList typedTexts(int count)
{
    QRandomGenerator rng(kSeed + 1);
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const Page p = page(rng, int(rng.bounded(1000000)));
        // Section 2 between slashes is the host, "ringside.test" for example. It adds words to
        // every page, so the list is never empty and both bounded() calls below get a positive
        // limit.
        const QStringList words = (p.title + ' ' + p.url.section('/', 2, 2)).toLower().split(
            QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts);
        const int wanted = 1 + int(rng.bounded(3));
        QStringList typed;
        for (int w = 0; w < wanted; ++w) {
            const QString word = words.at(int(rng.bounded(qsizetype(words.size()))));
            // Cut to between one letter and the whole word: "rhea" can become "r", "rh", "rhe" or
            // "rhea".
            typed.append(word.left(1 + int(rng.bounded(qsizetype(word.size())))));
        }
        out.append(typed.join(' '));
    }
    return out;
}

} // namespace historypages
