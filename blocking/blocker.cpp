/*
 * Loads the filter lists on a worker thread and answers requests against them as soon as enough is
 * loaded. run() takes what it can from the caches, compiles the rest in parallel and publishes two
 * matchers in turn: one of the malware lists, then one of every list. publish() moves the stage
 * forward, and decide() waits for the stage its request needs before using a matcher. m_mutex
 * guards the stage and the load's results, while the allowed sites have a mutex of their own, so
 * changing them does not hold up a load.
 */
#include "blocking/blocker.h"

#include "addresses/normalhost.h"
#include "blocking/compiledcache.h"
#include "blocking/listcompiler.h"
#include "blocking/matcher.h"
#include "blocking/parallel.h"
#include "blocking/publicsuffix.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace blocking {

namespace {

// The heap a compile grew is free again; hand it back, so that a start that compiled
// holds what a start that mapped its cache holds.
void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

Blocker::Config Blocker::defaultConfig()
{
    Config c;
    c.lists = listsources::defaultLists();
    c.suffixListPath = PublicSuffix::systemPath();
    c.cacheFolder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Turnbuckle/blocking");
    c.systemCacheFolder = listsources::systemCacheFolder();
    return c;
}

Blocker::Blocker(Config config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
{
}

Blocker::~Blocker()
{
    // Set before the join, so that a compile under way can stop early. A thread that was never
    // started is not joinable and needs no wait.
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

void Blocker::start()
{
    // decide() and publicSuffixes() call this too, from whatever thread they run on; call_once
    // lets just one of the calls create the worker.
    std::call_once(m_started, [this] { m_thread = std::thread([this] { run(); }); });
}

void Blocker::run()
{
    QElapsedTimer timer;
    timer.start();
    const QList<ListSource> &sources = m_config.lists;
    const size_t count = size_t(sources.size());
    // The suffix list loads beside the cached lists: every decision needs both.
    auto suffixes = std::make_shared<PublicSuffix>();
    std::thread suffixLoader([&] {
        suffixes->load(m_config.suffixListPath);
        {
            // Stored as soon as it is loaded, ahead of both stages, so publicSuffixes() need not
            // wait for the lists. The condition variable is shared with the stages: each waiter
            // checks its own predicate.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_suffixes = suffixes;
        }
        m_stageChanged.notify_all();
    });

    const QString &cache = m_config.cacheFolder;
    if (!cache.isEmpty()) // the one file of every list that earlier versions kept
        QFile::remove(QDir(cache).filePath(QStringLiteral("rules.compiled")));
    Matcher::Lists lists(count);
    std::vector<compiledcache::Key> keys(count);
    std::vector<ListOrigin> origins(count, ListOrigin::Compiled);
    std::vector<std::vector<quint64>> badfilters(count);
    // The user's cache is tried first, then the system's, which is skipped for the user's own
    // lists. A list found in neither stays null, and that is what queues it for compiling below.
    for (size_t i = 0; i < count; ++i) {
        const ListSource &source = sources[int(i)];
        keys[i] = compiledcache::keyFor(source, m_config.suffixListPath);
        if (!cache.isEmpty() && (lists[i] = compiledcache::load(compiledcache::filePath(cache, source), source, keys[i])))
            origins[i] = ListOrigin::Cache;
        else if (!m_config.systemCacheFolder.isEmpty() && !source.user
                 && (lists[i] = compiledcache::load(compiledcache::filePath(m_config.systemCacheFolder, source),
                                                    source, keys[i])))
            origins[i] = ListOrigin::SystemCache;
        if (lists[i])
            badfilters[i].assign(lists[i]->index().badfilters.begin(), lists[i]->index().badfilters.end());
    }
    // From here on the suffixes are read by the compiler and by both matchers, so loading them
    // must be over.
    suffixLoader.join();

    // The malware lists first, then what the other lists' $badfilter rules cancel:
    // with those, main frames can be decided while the rest compiles, biggest first.
    struct Task
    {
        size_t list;
        bool badfiltersOnly;
    };
    std::vector<Task> tasks;
    std::vector<qint64> sizes(count);
    for (size_t i = 0; i < count; ++i)
        sizes[i] = QFileInfo(sources[int(i)].path).size();
    // Sorts only the tasks it has just added, so the groups keep their order. With a malware list
    // M and others A (5 MB) and B (2 MB) missing, the tasks are M, A and B for badfilters only,
    // then A and B in full.
    const auto queue = [&](bool malware, bool badfiltersOnly) {
        const size_t first = tasks.size();
        for (size_t i = 0; i < count; ++i) {
            if (!lists[i] && sources[int(i)].malware == malware)
                tasks.push_back(Task{i, badfiltersOnly});
        }
        std::stable_sort(tasks.begin() + qsizetype(first), tasks.end(),
                         [&](const Task &a, const Task &b) { return sizes[a.list] > sizes[b.list]; });
    };
    queue(true, false);
    queue(false, true);
    queue(false, false);
    // Counts the tasks the malware matcher depends on: 3 of the 5 in the example of M, A and B.
    std::atomic<size_t> awaited{size_t(std::count_if(tasks.begin(), tasks.end(), [&](const Task &t) {
        return t.badfiltersOnly || sources[int(t.list)].malware;
    }))};
    // Runs while other lists may still be compiling, so it reads just the malware entries of
    // lists. The badfilter keys of every list are complete by then.
    const auto publishMalwareLists = [&] {
        if (m_cancel)
            return;
        Matcher::Lists malware;
        std::vector<quint64> cancelled;
        for (size_t i = 0; i < count; ++i) {
            if (sources[int(i)].malware)
                malware.push_back(lists[i]);
            cancelled.insert(cancelled.end(), badfilters[i].begin(), badfilters[i].end());
        }
        publish(MalwareListsReady, std::make_shared<const Matcher>(std::move(malware), suffixes, std::move(cancelled)));
    };
    // Zero means no list is missing, since each missing one adds an awaited task. No task is then
    // left to make the last decrement.
    if (awaited == 0)
        publishMalwareLists();

    ListCompiler compiler(suffixes);
    compiler.setCancelFlag(&m_cancel);
    // Tasks run at the same time without a lock, each writing only to the slots of its own list.
    parallel::forEach(tasks.size(), parallel::threadCount(), [&](size_t t) {
        const Task &task = tasks[t];
        const ListSource &source = sources[int(task.list)];
        if (task.badfiltersOnly) {
            badfilters[task.list] = compiler.badfilterKeys(source);
        } else {
            if (m_config.beforeCompile)
                m_config.beforeCompile(source);
            std::shared_ptr<const CompiledList> compiled = compiler.compile(source);
            if (compiled && !cache.isEmpty()) {
                // Mapped back from its file, the compile's heap freed: what a later start holds.
                const QString path = compiledcache::filePath(cache, source);
                // If saving or loading back fails, the list compiled on the heap is used as it is.
                if (compiledcache::save(path, keys[task.list], *compiled)) {
                    if (auto mapped = compiledcache::load(path, source, keys[task.list], nullptr,
                                                          compiledcache::Check::JustWritten))
                        compiled = std::move(mapped);
                }
            }
            // Malware lists only: another list's keys came from its badfilters-only task, and
            // publishMalwareLists() may be reading them at this moment.
            if (compiled && source.malware)
                badfilters[task.list].assign(compiled->index().badfilters.begin(), compiled->index().badfilters.end());
            lists[task.list] = std::move(compiled);
        }
        // The decrement is atomic, so exactly one task sees zero and publishes.
        if ((task.badfiltersOnly || source.malware) && --awaited == 0)
            publishMalwareLists();
    });

    std::shared_ptr<const Matcher> matcher;
    if (!m_cancel)
        matcher = std::make_shared<const Matcher>(lists, suffixes, Matcher::badfiltersOf(lists));
    // The matcher holds its own references; these are dropped before the heap is trimmed.
    lists.clear();
    returnFreedMemory();
    {
        // Stored before Ready is published, so that whoever sees that stage finds them filled in.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_origins = std::move(origins);
        m_loadMs = timer.elapsed();
    }
    // After a cancel the matcher is null, but the stage is published all the same: threads waiting
    // for it would otherwise never wake.
    publish(Ready, std::move(matcher));
    // Queued, so the signal is emitted in the thread this object lives in and not on the worker.
    if (!m_cancel)
        QMetaObject::invokeMethod(this, &Blocker::ready, Qt::QueuedConnection);
}

void Blocker::publish(Stage stage, std::shared_ptr<const Matcher> matcher)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        (stage == Ready ? m_matcher : m_malwareMatcher) = std::move(matcher);
        m_stage = stage;
    }
    // Stored after the matcher, with release order: a thread that reads this stage with acquire
    // also sees the matcher, without taking the lock.
    m_published.store(stage, std::memory_order_release);
    m_stageChanged.notify_all();
}

bool Blocker::waitFor(Stage stage, int timeoutMs) const
{
    // Does not start the load: without a limit, it returns only once somebody has called start().
    // A timeout of 0 just reports the present state.
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto reached = [this, stage] { return m_stage >= stage; };
    if (timeoutMs < 0) {
        m_stageChanged.wait(lock, reached);
        return true;
    }
    return m_stageChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), reached);
}

std::shared_ptr<const PublicSuffix> Blocker::publicSuffixes()
{
    start();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stageChanged.wait(lock, [this] { return m_suffixes != nullptr; });
    return m_suffixes;
}

bool Blocker::isReady() const
{
    return m_published.load(std::memory_order_acquire) == Ready;
}

bool Blocker::waitUntilReady(int timeoutMs) const
{
    return waitFor(Ready, timeoutMs);
}

bool Blocker::waitUntilMalwareListsReady(int timeoutMs) const
{
    return waitFor(MalwareListsReady, timeoutMs);
}

Decision Blocker::decide(const Request &request)
{
    bool siteAllowed = false;
    // The flag spares requests the lock while no site is allowed.
    if (m_anyAllowed.load(std::memory_order_acquire) && !request.site.isEmpty()) {
        std::lock_guard<std::mutex> lock(m_sitesMutex);
        siteAllowed = m_allowedSites.count(request.site.toStdString()) > 0;
    }
    // With only the malware lists published, a main frame goes straight on, while a script from a
    // site that is not allowed waits for Ready.
    const Stage needed = Matcher::onlyMalwareLists(request, siteAllowed) ? MalwareListsReady : Ready;
    int published = m_published.load(std::memory_order_acquire);
    if (published < needed) {
        start();
        waitFor(needed, -1);
        published = m_published.load(std::memory_order_acquire);
    }
    const Matcher *m = published == Ready ? m_matcher.get() : m_malwareMatcher.get();
    if (!m)
        return Decision();
    return m->decide(request, siteAllowed);
}

std::string Blocker::normalizedHost(const QString &host)
{
    // The form Request::fromUrl gives a page's host, so a site allowed as typed or as
    // the page menu names it is the site its requests come from.
    return addresses::normalHost(host).toStdString();
}

void Blocker::setAllowedSite(const QString &host, bool allowed)
{
    const std::string h = normalizedHost(host);
    if (h.empty())
        return;
    std::lock_guard<std::mutex> lock(m_sitesMutex);
    if (allowed)
        m_allowedSites.insert(h);
    else
        m_allowedSites.erase(h);
    // Updated under the lock, so that the flag and the set change together.
    m_anyAllowed.store(!m_allowedSites.empty(), std::memory_order_release);
}

bool Blocker::isAllowedSite(const QString &host) const
{
    const std::string h = normalizedHost(host);
    std::lock_guard<std::mutex> lock(m_sitesMutex);
    return m_allowedSites.count(h) > 0;
}

QStringList Blocker::allowedSites() const
{
    std::lock_guard<std::mutex> lock(m_sitesMutex);
    QStringList out;
    for (const std::string &h : m_allowedSites)
        out.append(QString::fromStdString(h));
    return out;
}

QList<ListStats> Blocker::listStats() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_matcher)
        return {};
    QList<ListStats> stats = m_matcher->listStats();
    // Origins follow the order of the configured lists and are matched to the statistics by
    // position.
    for (int i = 0; i < stats.size() && size_t(i) < m_origins.size(); ++i)
        stats[i].origin = m_origins[size_t(i)];
    return stats;
}

bool Blocker::loadedFromCache() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Before the load ends m_origins is empty, and none_of() is true of an empty vector, so the
    // answer means something only once ready.
    return std::none_of(m_origins.begin(), m_origins.end(),
                        [](ListOrigin origin) { return origin == ListOrigin::Compiled; });
}

qint64 Blocker::loadMilliseconds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadMs;
}

std::shared_ptr<const Matcher> Blocker::matcher() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_matcher;
}

} // namespace blocking
