// The content blocker on the system filter lists: compile (all lists, and the malware
// lists alone), cache save and load, memory, a first start against a warm one, and
// time per request over a fixed corpus of addresses, the fastest of five passes. One
// line per measure, "matcher MEASURE: VALUE UNIT (bar ...)", then the counts.
// Usage: bench_matcher [REQUESTS]   (default 50000)
#include "blocking/blocker.h"
#include "blocking/compiledcache.h"
#include "blocking/listcompiler.h"
#include "blocking/listsources.h"
#include "blocking/matcher.h"
#include "blocking/parallel.h"
#include "blocking/publicsuffix.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace blocking;

namespace {

constexpr int kPasses = 5;

// Reads the kernel's figure in kB and returns MiB: a line "VmRSS: 51200 kB" gives 50.0. Returns 0
// when the file can't be read or has no such line.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

long long msSince(const QElapsedTimer &clock)
{
    return static_cast<long long>(clock.elapsed());
}

// Runs body in a child, so that what it allocates stays out of the parent's memory
// figures and each child starts as a fresh browser would. False if it failed.
bool inChild(const std::function<bool()> &body)
{
    // Text still buffered at the fork would be copied into the child and printed by both.
    std::fflush(stdout);
    // fork() copies only the calling thread, so main calls this before it creates its
    // QCoreApplication or loads anything.
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    const bool ok = body();
    std::fflush(stdout);
    // The child must not return into main: it would run the remaining measures and delete the
    // scratch folder that the parent and later children still use. _exit does not flush stdio,
    // hence the flush before it.
    _exit(ok ? 0 : 1);
}

// Compiles every list side by side, as a first start does, and saves each to the cache.
bool compileAndSave(const QList<ListSource> &lists, const QString &suffixPath, const QString &cacheFolder)
{
    // The suffix list is loaded before any clock starts, so its cost is in neither compile figure.
    auto suffixes = std::make_shared<PublicSuffix>();
    suffixes->load(suffixPath);
    ListCompiler malwareOnly(suffixes);
    for (const ListSource &list : lists) {
        if (list.malware)
            malwareOnly.addFile(list);
    }
    // Files are added before the clock starts: only finish() is timed, here and for the full
    // compile below. This result is dropped, as the malware lists are compiled again with the
    // rest.
    QElapsedTimer clock;
    clock.start();
    malwareOnly.finish(parallel::threadCount());
    const long long malwareMs = msSince(clock);

    ListCompiler compiler(suffixes);
    for (const ListSource &list : lists)
        compiler.addFile(list);
    clock.start();
    const CompileResult result = compiler.finish(parallel::threadCount());
    std::printf("matcher compile: %lld ms (%d threads) (bar <= 100)\n", msSince(clock), parallel::threadCount());
    std::printf("matcher compile malware lists: %lld ms\n", malwareMs);
    clock.start();
    qint64 bytes = 0;
    bool saved = true;
    for (const std::shared_ptr<const CompiledList> &list : result.lists) {
        const QString path = compiledcache::filePath(cacheFolder, list->source());
        // Path and key come from the source the compiled list carries; main builds both again from
        // the system list and must arrive at the same values to load it back. After one failed
        // save the && skips the others, and a file that isn't there adds 0 bytes.
        saved = saved && compiledcache::save(path, compiledcache::keyFor(list->source(), suffixPath), *list);
        bytes += QFile(path).size();
    }
    std::printf("matcher cache save: %lld ms (%lld bytes)\n", msSince(clock), static_cast<long long>(bytes));
    int accepted = 0, skipped = 0;
    for (const ListStats &s : result.stats) {
        accepted += s.accepted;
        skipped += s.skippedTotal();
    }
    std::printf("matcher rules: accepted %d, skipped %d\n", accepted, skipped);
    for (const ListStats &s : result.stats) {
        QStringList reasons;
        for (int r = 0; r < kSkipReasonCount; ++r) {
            if (s.skipped[size_t(r)])
                reasons << QStringLiteral("%1 %2").arg(skipReasonName(SkipReason(r))).arg(s.skipped[size_t(r)]);
        }
        std::printf("    %s: accepted %d, skipped %d (%s)\n", qPrintable(s.source.label), s.accepted,
                    s.skippedTotal(), qPrintable(reasons.join(QStringLiteral(", "))));
    }
    return saved;
}

// A browser start as the blocker makes it, from cacheFolder as it is: the time until
// main frames can be decided and until every request can, and what it holds after.
bool blockerStart(const char *name, const QList<ListSource> &lists, const QString &suffixPath,
                  const QString &cacheFolder)
{
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so both are
    // declared before it and outlive it.
    int argc = 1;
    char program[] = "bench_matcher";
    char *argv[] = {program, nullptr};
    QCoreApplication app(argc, argv);
    const double baseline = residentMiB();
    QElapsedTimer clock;
    clock.start();
    // The empty fourth field is the system cache folder: without one, lists can come only from
    // cacheFolder or from a compile, so the first start can't borrow a ready-made cache.
    Blocker blocker(Blocker::Config{lists, suffixPath, cacheFolder, QString(), {}});
    blocker.start();
    blocker.waitUntilMalwareListsReady();
    const long long malwareMs = msSince(clock);
    blocker.waitUntilReady();
    std::printf("matcher %s: malware lists %lld ms, all lists %lld ms, memory %.1f MiB\n", name, malwareMs,
                msSince(clock), residentMiB() - baseline);
    return true;
}

// Hosts the lists name, so part of the corpus meets rules: in the order the lists
// write them (a rule's text lies in the pool in that order), so the corpus does not
// depend on how the index lays out its rules.
QList<QByteArray> ruleHosts(const Matcher::Lists &lists)
{
    QList<QByteArray> hosts;
    for (const std::shared_ptr<const CompiledList> &list : lists) {
        const ListIndex &index = list->index();
        std::vector<const RuleRecord *> written;
        for (const RuleRecord &r : index.rules) {
            if (!(r.flags & ruleflag::Copy))
                written.push_back(&r);
        }
        std::sort(written.begin(), written.end(), [](const RuleRecord *a, const RuleRecord *b) { return a->text < b->text; });
        for (const RuleRecord *r : written) {
            // Only rules tied to a host can give one, and a regular expression is not read as a
            // host even with the anchor flag set.
            if (!(r->flags & (ruleflag::PureHost | ruleflag::HostAnchor)) || (r->flags & ruleflag::Regex))
                continue;
            // pattern is an offset into the pool. The bytes are copied, so the hosts stay valid
            // without the lists.
            QByteArray host(index.pool.data() + r->pattern, r->patternLength);
            // Cut at the first separator: "ads.example.com^" gives "ads.example.com", and
            // "example.com/banner/" gives "example.com". With no separator find_if returns the end
            // and the length stays as it was.
            host.truncate(qsizetype(std::find_if(host.begin(), host.end(), [](char c) { return c == '^' || c == '/'; })
                                    - host.begin()));
            // What is left must be usable as a request's host: "example.*" has a wildcard and
            // "localhost" no dot, so both are dropped, as is anything of three bytes or fewer.
            if (host.size() > 3 && !host.contains('*') && host.contains('.'))
                hosts.append(host);
        }
    }
    return hosts;
}

QList<Request> corpus(int count, const QList<QByteArray> &listed)
{
    // A fixed seed makes the corpus repeat for the same lists and count. Each draw moves the
    // generator on, so adding or removing one changes what is drawn after it and makes older
    // figures incomparable.
    QRandomGenerator rng(20240611);
    // The list must not be empty: there would be no valid index to draw.
    const auto pick = [&rng](const auto &list) { return list.at(int(rng.bounded(int(list.size())))); };
    const QList<QByteArray> words = {"news", "shop", "media", "photos", "travel", "blog", "forum", "weather",
                                     "sport", "games", "recipes", "docs", "mail", "video", "music", "maps"};
    const QList<QByteArray> tlds = {"com", "net", "org", "de", "co.uk", "fr", "io", "info", "com.au", "jp"};
    const QList<QByteArray> subs = {"www", "cdn", "static", "img", "api", "assets", "m", "media"};
    const QList<QByteArray> segments = {"js", "css", "img", "images", "static", "assets", "v2", "api", "ads",
                                        "banner", "track", "pixel", "analytics", "article", "2024", "user",
                                        "content", "widgets", "embed", "player", "thumbs", "fonts"};
    const QList<QByteArray> files = {"main.js", "app.min.js", "style.css", "logo.png", "photo.jpg", "index.html",
                                     "data.json", "collect", "beacon.gif", "font.woff2", "ad.js", "gtm.js",
                                     "frame.html", "video.mp4", ""};
    const QList<QByteArray> keys = {"id", "q", "ref", "utm_source", "page", "v", "cb", "session", "lang", "size"};
    // Image and XmlHttpRequest stand twice among the twelve entries, so each is drawn for about
    // one request in six, the other types for one in twelve.
    const ResourceType types[] = {ResourceType::Script,         ResourceType::Image,  ResourceType::Image,
                                  ResourceType::Stylesheet,     ResourceType::XmlHttpRequest,
                                  ResourceType::XmlHttpRequest, ResourceType::Subdocument,
                                  ResourceType::Font,           ResourceType::Media,  ResourceType::Ping,
                                  ResourceType::Other,          ResourceType::Document};

    QList<QByteArray> sites;
    for (int i = 0; i < 300; ++i)
        sites << pick(subs) + '.' + pick(words) + QByteArray::number(i) + '.' + pick(tlds);

    QList<Request> requests;
    requests.reserve(count);
    for (int i = 0; i < count; ++i) {
        Request r;
        r.site = pick(sites);
        // Of the ten values, 0 to 2 take a listed host, 3 to 5 the page's own and 6 to 9 an
        // invented one. With no listed hosts the first three fall through to the page's own, which
        // then makes up six in ten.
        const int kind = int(rng.bounded(10));
        if (kind < 3 && !listed.isEmpty())
            r.host = pick(listed); // a host some rule names
        else if (kind < 6)
            r.host = r.site; // the page's own
        else
            r.host = pick(subs) + '.' + pick(words) + QByteArray::number(rng.bounded(5000)) + '.' + pick(tlds);
        r.type = types[rng.bounded(int(std::size(types)))];
        // A main frame has no page around it, so its site is emptied. This comes after the host is
        // chosen, which may have been copied from the site.
        if (r.type == ResourceType::Document)
            r.site = QByteArray();
        QByteArray path;
        // The upper bound is exclusive: one to four segments. The empty name in files leaves the
        // path ending in a slash.
        for (int s = int(rng.bounded(1, 5)); s > 0; --s)
            path += '/' + pick(segments);
        path += '/' + pick(files);
        if (rng.bounded(2)) {
            path += '?';
            // One to three parameters, counted down so that an ampersand follows each but the
            // last.
            for (int q = int(rng.bounded(1, 4)); q > 0; --q)
                path += pick(keys) + '=' + QByteArray::number(rng.generate(), 36) + (q > 1 ? "&" : "");
        }
        r.url = (rng.bounded(8) ? "https://" : "http://") + r.host + path;
        requests.append(r);
    }
    return requests;
}

} // namespace

// The measures that need a fresh process run first, in children; then the parent loads the first
// child's cache and times the matcher itself. It returns 1 when a child or a load fails; a figure
// over its bar is only printed and doesn't change the exit code.
int main(int argc, char *argv[])
{
    const QString root = listsources::systemRoot();
    const QList<ListSource> lists = listsources::systemLists(root);
    if (lists.isEmpty()) {
        std::printf("matcher: skipped, no system filter lists (install webext-ublock-origin-chromium)\n");
        return 0;
    }
    const QString suffixPath = PublicSuffix::systemPath();
    QTemporaryDir scratch;
    const QString cacheFolder = scratch.filePath(QStringLiteral("cache"));
    if (!scratch.isValid() || !inChild([&] { return compileAndSave(lists, suffixPath, cacheFolder); }))
        return 1;
    // A folder of its own, since the first child has already filled the other. The first start
    // finds it empty and compiles; the warm start gets what that one saved, so the order matters.
    const QString firstStartFolder = scratch.filePath(QStringLiteral("first-start"));
    if (!inChild([&] { return blockerStart("first start", lists, suffixPath, firstStartFolder); })
        || !inChild([&] { return blockerStart("warm start", lists, suffixPath, firstStartFolder); }))
        return 1;

    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and the floor of 1 keeps the corpus and the vector
    // of times from being empty.
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 50000;
    const double baseline = residentMiB();
    QElapsedTimer clock;
    clock.start();
    auto suffixes = std::make_shared<PublicSuffix>();
    suffixes->load(suffixPath);
    const qint64 suffixMs = clock.elapsed();
    Matcher::Lists loaded;
    QStringList perList;
    for (const ListSource &list : lists) {
        QElapsedTimer listClock;
        listClock.start();
        QString why;
        auto compiled = compiledcache::load(compiledcache::filePath(cacheFolder, list), list,
                                            compiledcache::keyFor(list, suffixPath), &why);
        if (!compiled) {
            std::printf("matcher: %s did not load back: %s\n", qPrintable(list.label), qPrintable(why));
            return 1;
        }
        perList << QStringLiteral("%1 %2").arg(list.label).arg(double(listClock.nsecsElapsed()) / 1e6, 0, 'f', 1);
        loaded.push_back(std::move(compiled));
    }
    const Matcher matcher(loaded, suffixes, Matcher::badfiltersOf(loaded));
    const qint64 loadMs = clock.elapsed();
    const double memory = residentMiB() - baseline;
    std::printf("matcher cache load: %lld ms (suffix list %lld ms of it) (bar <= 50)\n",
                static_cast<long long>(loadMs), static_cast<long long>(suffixMs));
    std::printf("matcher cache load per list: %s ms\n", qPrintable(perList.join(QStringLiteral(", "))));
    std::printf("matcher memory after load: %.1f MiB (bar <= 40)\n", memory);

    // Built after the memory reading, so the corpus is not counted in it.
    const QList<Request> requests = corpus(count, ruleHosts(loaded));
    int blocked = 0, excepted = 0;
    for (const Request &r : requests) { // warm-up: regexes compile on first use
        const Decision d = matcher.decide(r);
        blocked += d.blocked;
        // A rule named in a decision that doesn't block is an exception that won. The counts come
        // from this pass alone; the timed ones ignore their decisions.
        excepted += !d.blocked && !d.rule.isEmpty();
    }
    // A pass over the corpus takes a fraction of a second, and on a shared machine a
    // neighbour's burst can slow any one pass by half: the fastest pass stands for
    // the matcher, and every pass's median is printed beside it.
    std::vector<double> micros;
    QStringList passMedians;
    for (int pass = 0; pass < kPasses; ++pass) {
        std::vector<double> times;
        times.reserve(size_t(requests.size()));
        for (const Request &r : requests) {
            const auto t0 = std::chrono::steady_clock::now();
            const Decision d = matcher.decide(r);
            const auto t1 = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            (void)d;
        }
        std::sort(times.begin(), times.end());
        passMedians << QString::number(times[times.size() / 2], 'f', 2);
        // The whole pass is kept, still sorted, so median, p99 and maximum come from the same one.
        // With medians 2.1, 1.8 and 1.9 the second pass stays.
        if (micros.empty() || times[times.size() / 2] < micros[micros.size() / 2])
            micros.swap(times);
    }
    // For 50000 requests, 0.5 reads index 25000 and 0.99 index 49500; the clamp would hold a q of
    // 1 inside the vector.
    const auto at = [&micros](double q) { return micros[std::min(micros.size() - 1, size_t(q * micros.size()))]; };
    std::printf("matcher request median: %.2f us (bar <= 3), the fastest of %d passes (medians %s)\n", at(0.5),
                kPasses, qPrintable(passMedians.join(QLatin1Char(' '))));
    std::printf("matcher request p99: %.2f us (bar <= 50)\n", at(0.99));
    std::printf("matcher request max: %.1f us\n", micros.back());
    std::printf("matcher corpus: %lld requests, blocked %d, let through by an exception %d\n",
                static_cast<long long>(requests.size()), blocked, excepted);
    return 0;
}
