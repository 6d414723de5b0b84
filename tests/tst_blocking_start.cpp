// The content blocker's start: main frames are decided once the malware lists are
// ready while the other lists still compile, and decided as the finished blocker
// decides them; each list has a cache of its own, so one changed list is compiled
// again alone; the system's compiled lists serve where the user's cache has none.
#include "blocking/blocker.h"
#include "blocking/compiledcache.h"
#include "blocking/listcompiler.h"
#include "blocking/matcher.h"
#include "blocking/publicsuffix.h"
#include "support/decisiontext.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <condition_variable>
#include <mutex>

using namespace blocking;

namespace {

QString suffixPath()
{
    return QFINDTESTDATA("data/blocking/suffixes.dat");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Holds the lists that are not malware lists back from compiling until released.
class Gate
{
public:
    void pass(const ListSource &list)
    {
        if (list.malware)
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_open.wait(lock, [this] { return m_released; });
    }
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_released = true;
        }
        m_open.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_open;
    bool m_released = false;
};

Request request(const QByteArray &url, ResourceType type, const QByteArray &site = QByteArray())
{
    Request r;
    r.url = url;
    r.site = site;
    r.type = type;
    return r;
}

QList<ListStats> statsAfterStart(const Blocker::Config &config)
{
    Blocker blocker(config);
    blocker.start();
    if (!blocker.waitUntilReady(30000))
        return {};
    return blocker.listStats();
}

QList<ListOrigin> origins(const QList<ListStats> &stats)
{
    QList<ListOrigin> out;
    for (const ListStats &s : stats)
        out.append(s.origin);
    return out;
}

} // namespace

class TestBlockingStart : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void mainFrameDecidedWhileTheRestCompiles();
    void decisionsAcrossListsTheSameEitherWay_data();
    void decisionsAcrossListsTheSameEitherWay();
    void oneChangedListCompiledAlone();
    void suffixListMattersOnlyWhereAsked();
    void systemCacheServesWhereTheUsersHasNone();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<ListSource> m_lists;
    Blocker::Config config(const QString &cache = QStringLiteral("cache")) const;
    // The same, with the lists that are not malware lists held at the gate.
    Blocker::Config heldBack(Gate &gate) const;
};

void TestBlockingStart::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    const auto list = [this](const char *name, const char *label, bool malware, bool user, const QByteArray &text) {
        const QString path = m_dir->filePath(QString::fromLatin1(name));
        QVERIFY(writeFile(path, text));
        m_lists.append(ListSource{path, QString::fromLatin1(label), malware, user});
    };
    m_lists.clear();
    // Rules that reach across lists: the ad list cancels a malware rule and excepts
    // a malware host and an ad of its own; the user's list excepts an ad list's rule.
    list("ads.txt", "Ads", false, false,
         "||ads.test^\n||phish.test^$badfilter\n@@||drop.test^$document\n@@||evil.test/ok^\n||mine.test^$badfilter\n");
    list("malware.txt", "Malware", true, false,
         "evil.test\nphish.test\n||drop.test/payload^$all\n");
    list("filters.txt", "My filters", false, true, "@@||ads.test/ok^\n||mine.test^\n||own.test^\n");
}

Blocker::Config TestBlockingStart::config(const QString &cache) const
{
    return Blocker::Config{m_lists, suffixPath(), cache.isEmpty() ? QString() : m_dir->filePath(cache), QString(), {}};
}

Blocker::Config TestBlockingStart::heldBack(Gate &gate) const
{
    Blocker::Config c = config();
    c.beforeCompile = [&gate](const ListSource &list) { gate.pass(list); };
    return c;
}

void TestBlockingStart::mainFrameDecidedWhileTheRestCompiles()
{
    Gate gate;
    Blocker blocker(heldBack(gate));
    const auto release = qScopeGuard([&gate] { gate.release(); });
    blocker.start();

    const Decision page = blocker.decide(request("https://www.evil.test/", ResourceType::Document));
    QVERIFY2(page.blocked && page.malware, qPrintable(decisionText(page)));
    QVERIFY(!blocker.isReady());
    // A page the malware lists let through is let through at once as well.
    QVERIFY(!blocker.decide(request("https://news.test/", ResourceType::Document)).blocked);

    // A sub-resource needs the ad list: it waits for it, and is then blocked by it.
    bool done = false;
    Decision ad;
    std::unique_ptr<QThread> engine(QThread::create([&] {
        ad = blocker.decide(request("https://ads.test/banner.png", ResourceType::Image, "news.test"));
        done = true;
    }));
    engine->start();
    QVERIFY(!engine->wait(200));
    QVERIFY(!done);
    gate.release();
    QVERIFY(engine->wait(30000));
    QVERIFY2(ad.blocked, qPrintable(decisionText(ad)));
    QCOMPARE(ad.list, QStringLiteral("Ads"));
    QVERIFY(blocker.isReady());
}

void TestBlockingStart::decisionsAcrossListsTheSameEitherWay_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("site");
    QTest::addColumn<bool>("blocked");

    const int document = int(ResourceType::Document), image = int(ResourceType::Image);
    QTest::newRow("malware page") << QByteArray("https://evil.test/") << document << QByteArray() << true;
    QTest::newRow("page a $badfilter of the ad list cancels") << QByteArray("https://phish.test/") << document
                                                              << QByteArray() << false;
    QTest::newRow("page an ad list's exception does not reach") << QByteArray("https://drop.test/payload")
                                                                << document << QByteArray() << true;
    QTest::newRow("malware ad an ad list excepts") << QByteArray("https://evil.test/ok") << image
                                                   << QByteArray("news.test") << false;
    QTest::newRow("ad") << QByteArray("https://ads.test/x.png") << image << QByteArray("news.test") << true;
    QTest::newRow("ad the user excepts") << QByteArray("https://ads.test/ok") << image << QByteArray("news.test")
                                         << false;
    QTest::newRow("user rule an ad list cancels") << QByteArray("https://mine.test/x.png") << image
                                                  << QByteArray("news.test") << false;
    QTest::newRow("user rule") << QByteArray("https://own.test/x.png") << image << QByteArray("news.test") << true;
}

void TestBlockingStart::decisionsAcrossListsTheSameEitherWay()
{
    QFETCH(QByteArray, url);
    QFETCH(int, type);
    QFETCH(QByteArray, site);
    QFETCH(bool, blocked);
    const Request r = request(url, ResourceType(type), site);

    // Every list compiled in one go, no stages, no caches.
    auto suffixes = std::make_shared<PublicSuffix>();
    suffixes->load(suffixPath());
    ListCompiler oneGo(suffixes);
    for (const ListSource &list : m_lists)
        oneGo.addFile(list);
    const Decision expected = oneGo.finish().matcher->decide(r);
    QVERIFY2(expected.blocked == blocked, qPrintable(decisionText(expected)));

    // The blocker, first while the other lists are held back (main frames only),
    // then finished, then again from the caches it left.
    Gate gate;
    {
        Blocker blocker(heldBack(gate));
        const auto release = qScopeGuard([&gate] { gate.release(); });
        blocker.start();
        if (r.type == ResourceType::Document) {
            QCOMPARE(decisionText(blocker.decide(r)), decisionText(expected));
            QVERIFY(!blocker.isReady());
        }
        gate.release();
        QCOMPARE(decisionText(blocker.decide(r)), decisionText(expected));
        QVERIFY(blocker.waitUntilReady(30000));
        QVERIFY(!blocker.loadedFromCache());
    }
    Blocker cached(config());
    QCOMPARE(decisionText(cached.decide(r)), decisionText(expected));
    QVERIFY(cached.loadedFromCache());
}

void TestBlockingStart::oneChangedListCompiledAlone()
{
    using O = ListOrigin;
    QCOMPARE(origins(statsAfterStart(config())), QList<O>({O::Compiled, O::Compiled, O::Compiled}));
    QCOMPARE(origins(statsAfterStart(config())), QList<O>({O::Cache, O::Cache, O::Cache}));

    // The user edits filters.txt: that file alone is compiled, and its new rule counts.
    QVERIFY(writeFile(m_lists[2].path, "||own.test^\n||added.test^\n"));
    QCOMPARE(origins(statsAfterStart(config())), QList<O>({O::Cache, O::Cache, O::Compiled}));
    {
        Blocker blocker(config());
        QVERIFY(blocker.decide(request("https://added.test/a.js", ResourceType::Script, "news.test")).blocked);
        QCOMPARE(blocker.listStats().value(2).accepted, 2);
    }
    // The system updates the malware list: that one alone.
    QVERIFY(writeFile(m_lists[1].path, "evil.test\nworse.test\n"));
    QCOMPARE(origins(statsAfterStart(config())), QList<O>({O::Cache, O::Compiled, O::Cache}));
    // A list that goes away takes nothing else with it.
    QVERIFY(QFile::remove(m_lists[0].path));
    const QList<ListStats> gone = statsAfterStart(config());
    QCOMPARE(origins(gone), QList<O>({O::Compiled, O::Cache, O::Cache}));
    QVERIFY(!gone[0].readable);
}

void TestBlockingStart::suffixListMattersOnlyWhereAsked()
{
    // The malware list names bare hosts: whether "phish.test" is a host depends on
    // the suffix list. The ad list's rules do not ask it.
    const QString suffixes = m_dir->filePath("suffixes.dat");
    QVERIFY(QFile::copy(suffixPath(), suffixes));
    Blocker::Config c = config();
    c.suffixListPath = suffixes;
    using O = ListOrigin;
    QCOMPARE(origins(statsAfterStart(c)), QList<O>({O::Compiled, O::Compiled, O::Compiled}));
    QFile file(suffixes);
    QVERIFY(file.open(QIODevice::Append));
    file.write("\n// an update of the suffix list\nnewtld\n");
    file.close();
    QCOMPARE(origins(statsAfterStart(c)), QList<O>({O::Cache, O::Compiled, O::Cache}));
}

void TestBlockingStart::systemCacheServesWhereTheUsersHasNone()
{
    // What the package leaves in the system folder when the lists change.
    const QString system = m_dir->filePath("system");
    {
        auto suffixes = std::make_shared<PublicSuffix>();
        suffixes->load(suffixPath());
        ListCompiler compiler(suffixes);
        for (const ListSource &list : m_lists) {
            if (!list.user) {
                QVERIFY(compiledcache::save(compiledcache::filePath(system, list),
                                            compiledcache::keyFor(list, suffixPath()), *compiler.compile(list)));
            }
        }
    }
    Blocker::Config c = config();
    c.systemCacheFolder = system;
    using O = ListOrigin;
    // The user's own list is never in the system's folder.
    QCOMPARE(origins(statsAfterStart(c)), QList<O>({O::SystemCache, O::SystemCache, O::Compiled}));
    {
        Blocker blocker(c);
        QVERIFY(blocker.decide(request("https://evil.test/", ResourceType::Document)).blocked);
    }
    // A system file out of date (its list changed since) is passed over.
    QVERIFY(writeFile(m_lists[0].path, "||ads.test^\n||more-ads.test^\n"));
    QVERIFY(QDir(m_dir->filePath("cache")).removeRecursively());
    QCOMPARE(origins(statsAfterStart(c)), QList<O>({O::Compiled, O::SystemCache, O::Compiled}));
}

TURNBUCKLE_TEST_MAIN(TestBlockingStart)
#include "tst_blocking_start.moc"
