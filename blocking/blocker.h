// The browser's content blocker: maps or compiles the filter lists on threads of its
// own, then decides requests from any thread. A request waits until the lists it is
// decided against are ready, never longer: a main frame for the malware lists, the
// rest for every list. No request goes out unchecked.
#pragma once

#include "blocking/listsources.h"
#include "blocking/request.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace blocking {

class Matcher;
class PublicSuffix;

class Blocker : public QObject
{
    Q_OBJECT
public:
    struct Config
    {
        QList<ListSource> lists;
        QString suffixListPath;
        QString cacheFolder; // empty: compile every time, keep nothing
        // Read only: compiled lists the system keeps for every user, taken where the
        // user's own cache has none.
        QString systemCacheFolder;
        // Called on a compiling thread just before a list is compiled.
        std::function<void(const ListSource &)> beforeCompile;
    };
    // The system lists, the user's filters.txt, the system suffix list, a cache
    // folder under the generic cache location and the package's system-wide one.
    static Config defaultConfig();

    explicit Blocker(Config config, QObject *parent = nullptr);
    ~Blocker() override; // stops a compile under way and waits for the threads

    // Starts loading on the worker thread; decide() starts it too if nobody has.
    void start();
    // Every list is ready.
    bool isReady() const;
    // True once ready; false if timeoutMs (-1: no limit) passed first.
    bool waitUntilReady(int timeoutMs = -1) const;
    // The malware lists are ready, and so are requests decided by them alone.
    bool waitUntilMalwareListsReady(int timeoutMs = -1) const;

    // Thread-safe; waits for the lists the request needs. See Matcher::decide for what
    // is consulted: Document requests only meet malware lists, and so do requests from
    // a page whose host is on the allow list.
    Decision decide(const Request &request);

    // The per-site allow list, by exact host, in memory only: the caller keeps it.
    void setAllowedSite(const QString &host, bool allowed);
    bool isAllowedSite(const QString &host) const;
    QStringList allowedSites() const;

    // The public suffix list the rules are decided with, for others that need a
    // host's registrable domain; waits for it, which is read first, in a moment.
    std::shared_ptr<const PublicSuffix> publicSuffixes();

    // Valid once ready. listStats() reads every rule: for reports.
    QList<ListStats> listStats() const;
    bool loadedFromCache() const; // no list had to be compiled
    qint64 loadMilliseconds() const;
    std::shared_ptr<const Matcher> matcher() const;

signals:
    void ready();

private:
    enum Stage { Loading, MalwareListsReady, Ready };
    void run();
    void publish(Stage stage, std::shared_ptr<const Matcher> matcher);
    bool waitFor(Stage stage, int timeoutMs) const;
    static std::string normalizedHost(const QString &host);

    const Config m_config;
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    std::once_flag m_started;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_stageChanged;
    Stage m_stage = Loading;
    // Set once each, before the stage that uses it is published, and never replaced:
    // read without the lock once the stage is seen.
    std::atomic<int> m_published{Loading};
    std::shared_ptr<const Matcher> m_malwareMatcher;
    std::shared_ptr<const Matcher> m_matcher;
    std::shared_ptr<const PublicSuffix> m_suffixes;
    std::vector<ListOrigin> m_origins;
    qint64 m_loadMs = 0;

    mutable std::mutex m_sitesMutex;
    std::set<std::string> m_allowedSites;
    std::atomic<bool> m_anyAllowed{false};
};

} // namespace blocking
