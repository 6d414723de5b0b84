// The browser's content blocker: reads (or compiles) the filter lists on a thread of
// its own, then decides requests from any thread. Until it is ready, decide() waits:
// no request goes out unchecked.
#pragma once

#include "blocking/listsources.h"
#include "blocking/request.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace blocking {

class Matcher;

class Blocker : public QObject
{
    Q_OBJECT
public:
    struct Config
    {
        QList<ListSource> lists;
        QString suffixListPath;
        QString cacheFolder; // empty: compile every time, keep nothing
    };
    // The system lists, the user's filters.txt, the system suffix list, and a cache
    // folder under the generic cache location.
    static Config defaultConfig();

    explicit Blocker(Config config, QObject *parent = nullptr);
    ~Blocker() override; // stops a compile under way and waits for the thread

    // Starts loading on the worker thread; decide() starts it too if nobody has.
    void start();
    bool isReady() const;
    // True once ready; false if timeoutMs (-1: no limit) passed first.
    bool waitUntilReady(int timeoutMs = -1) const;

    // Thread-safe; waits until ready. See Matcher::decide for what is consulted:
    // Document requests only meet malware lists, and so do requests from a page whose
    // host is on the allow list.
    Decision decide(const Request &request);

    // The per-site allow list, by exact host, in memory only: the caller keeps it.
    void setAllowedSite(const QString &host, bool allowed);
    bool isAllowedSite(const QString &host) const;
    QStringList allowedSites() const;

    // Valid once ready.
    QList<ListStats> listStats() const;
    bool loadedFromCache() const;
    qint64 loadMilliseconds() const;
    std::shared_ptr<const Matcher> matcher() const;

signals:
    void ready();

private:
    void run();
    static std::string normalizedHost(const QString &host);

    const Config m_config;
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::once_flag m_started;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_readyChanged;
    bool m_ready = false;
    std::atomic<bool> m_published{false};
    std::shared_ptr<const Matcher> m_matcher;
    QList<ListStats> m_stats;
    bool m_fromCache = false;
    qint64 m_loadMs = 0;

    mutable std::mutex m_sitesMutex;
    std::set<std::string> m_allowedSites;
    std::atomic<bool> m_anyAllowed{false};
};

} // namespace blocking
