#include "blocking/blocker.h"

#include "blocking/compiledcache.h"
#include "blocking/listcompiler.h"
#include "blocking/matcher.h"
#include "blocking/publicsuffix.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <chrono>

namespace blocking {

Blocker::Config Blocker::defaultConfig()
{
    Config c;
    c.lists = listsources::defaultLists();
    c.suffixListPath = PublicSuffix::systemPath();
    c.cacheFolder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Turnbuckle/blocking");
    return c;
}

Blocker::Blocker(Config config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
{
}

Blocker::~Blocker()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

void Blocker::start()
{
    std::call_once(m_started, [this] { m_thread = std::thread([this] { run(); }); });
}

void Blocker::run()
{
    QElapsedTimer timer;
    timer.start();
    // The suffix list and the compiled rules load side by side: the first page of a
    // start waits for both.
    auto suffixes = std::make_shared<PublicSuffix>();
    std::thread suffixLoader([&] { suffixes->load(m_config.suffixListPath); });

    std::shared_ptr<const Matcher> matcher;
    QList<ListStats> stats;
    bool fromCache = false;
    const QByteArray key = compiledcache::keyFor(m_config.lists, m_config.suffixListPath);
    MatcherData data;
    const bool cached = !m_config.cacheFolder.isEmpty() && compiledcache::load(m_config.cacheFolder, key, data, stats);
    suffixLoader.join();
    if (cached) {
        matcher = std::make_shared<const Matcher>(std::move(data), suffixes);
        fromCache = true;
    } else {
        ListCompiler compiler(suffixes);
        compiler.setCancelFlag(&m_cancel);
        for (const ListSource &list : m_config.lists)
            compiler.addFile(list);
        CompileResult result = compiler.finish();
        matcher = result.matcher;
        stats = result.stats;
        if (matcher && !m_config.cacheFolder.isEmpty())
            compiledcache::save(m_config.cacheFolder, key, matcher->data(), stats);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_matcher = matcher;
        m_stats = stats;
        m_fromCache = fromCache;
        m_loadMs = timer.elapsed();
        m_ready = true;
    }
    m_published.store(true, std::memory_order_release);
    m_readyChanged.notify_all();
    if (!m_cancel)
        QMetaObject::invokeMethod(this, &Blocker::ready, Qt::QueuedConnection);
}

bool Blocker::isReady() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ready;
}

bool Blocker::waitUntilReady(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (timeoutMs < 0) {
        m_readyChanged.wait(lock, [this] { return m_ready; });
        return true;
    }
    return m_readyChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_ready; });
}

Decision Blocker::decide(const Request &request)
{
    // Once ready, the matcher is never replaced: read it without the lock.
    if (!m_published.load(std::memory_order_acquire)) {
        start();
        waitUntilReady();
    }
    const Matcher *m = m_matcher.get();
    if (!m)
        return Decision();
    bool siteAllowed = false;
    if (m_anyAllowed.load(std::memory_order_acquire) && !request.site.isEmpty()) {
        std::lock_guard<std::mutex> lock(m_sitesMutex);
        siteAllowed = m_allowedSites.count(request.site.toStdString()) > 0;
    }
    return m->decide(request, siteAllowed);
}

std::string Blocker::normalizedHost(const QString &host)
{
    QString h = host.trimmed().toLower();
    while (h.endsWith(QLatin1Char('.')))
        h.chop(1);
    return h.toStdString();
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
    return m_stats;
}

bool Blocker::loadedFromCache() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fromCache;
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
