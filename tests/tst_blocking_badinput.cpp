// Filter lists and compiled caches as they come off a damaged disk or a careless
// hand: missing, folders, FIFOs, empty, binary, cut short, huge. Reading always
// ends, uses what parses and says what it skipped; a bad cache is refused and the
// lists are compiled again.
#include "blocking/blocker.h"
#include "blocking/compiledcache.h"
#include "blocking/listcompiler.h"
#include "blocking/matcher.h"
#include "blocking/publicsuffix.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace blocking;

namespace {

// Qt Test looks the file up relative to the test's source and build folders, so the tests don't
// depend on the folder they are started from.
QString suffixPath()
{
    return QFINDTESTDATA("data/blocking/suffixes.dat");
}

// Loads a new copy on each call and hands it out as const, so no compiler can change the suffixes
// another one uses. damagedSuffixList() fills its own object instead.
std::shared_ptr<const PublicSuffix> fixtureSuffixes()
{
    auto s = std::make_shared<PublicSuffix>();
    s->load(suffixPath());
    return s;
}

// The request is always for an image on a page at page.test. A rule limited to scripts therefore
// can't match here, and each test host counts as another site than the page.
bool blocks(const Matcher &m, const QByteArray &url)
{
    Request r;
    r.url = url;
    r.site = "page.test";
    r.type = ResourceType::Image;
    return m.decide(r).blocked;
}

// False when the file can't be opened or fewer bytes are taken than were given. The file is closed
// on return, so the code under test can open it straight away.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The seed is fixed by each caller, so a failing run can be repeated with the same bytes.
QByteArray garbage(int size, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    rng.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

} // namespace

// Qt Test runs lists() and damagedCache() once for each row of the slot with the same name plus
// _data. Each run makes its own temporary folder, so no list or cache carries over from one row to
// the next.
class TestBlockingBadInput : public QObject
{
    Q_OBJECT
private slots:
    void lists_data();
    void lists();
    void damagedCache_data();
    void damagedCache();
    void damagedSuffixList();
};

void TestBlockingBadInput::lists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("accepted"); // -1: not checked
    QTest::addColumn<int>("tooLong");
    QTest::addColumn<QByteArray>("blockedUrl"); // a rule that came through; empty: none
    QTest::addColumn<QByteArray>("passingUrl");

    // Three paths that can't be read as a list: nothing may be counted, and the matcher that
    // results must block nothing.
    QTest::newRow("missing") << "missing" << false << 0 << 0 << QByteArray() << QByteArray("http://x.test/");
    QTest::newRow("a folder") << "folder" << false << 0 << 0 << QByteArray() << QByteArray("http://x.test/");
    QTest::newRow("a FIFO") << "fifo" << false << 0 << 0 << QByteArray() << QByteArray("http://x.test/");
    QTest::newRow("empty") << "empty" << true << 0 << 0 << QByteArray() << QByteArray("http://x.test/");
    // Random lines may well parse as rules that match anything: no address must pass.
    QTest::newRow("binary, then a rule") << "binary" << true << -1 << 0 << QByteArray("http://after-garbage.test/")
                                         << QByteArray();
    // A rule cut inside its path is still a valid, shorter rule. "||cut.test/pa" matches /path,
    // which begins with /pa, but not /other, so both lines are accepted.
    QTest::newRow("cut mid-rule") << "cut" << true << 2 << 0 << QByteArray("http://cut.test/path")
                                  << QByteArray("http://cut.test/other");
    // "$scr" is no complete option, so that line has to be dropped. Keeping the rule without its
    // option would block all of opt.test.
    QTest::newRow("cut mid-option") << "cutoption" << true << 1 << 0 << QByteArray("http://whole.test/")
                                    << QByteArray("http://opt.test/");
    QTest::newRow("CRLF") << "crlf" << true << 2 << 0 << QByteArray("http://crlf.test/a")
                          << QByteArray("http://x.test/");
    // Odd numbers become host rules, so 999999 is the last one written and must block; 1000000 is
    // one past the end and must pass.
    QTest::newRow("a million lines") << "million" << true << 1000000 << 0 << QByteArray("http://host999999.test/")
                                     << QByteArray("http://host1000000.test/");
    QTest::newRow("a 100,000-character rule") << "longrule" << true << 1 << 1 << QByteArray("http://short.test/")
                                              << QByteArray("http://long.test/aaaa");
    QTest::newRow("a 100,000-character last line") << "longlast" << true << 1 << 1
                                                   << QByteArray("http://short.test/")
                                                   << QByteArray("http://long.test/aaaa");
}

// Puts one kind of file at the same path, compiles it, then checks the counts and one address each
// way. An empty address in the row leaves that check out.
void TestBlockingBadInput::lists()
{
    QFETCH(QString, kind);
    QFETCH(bool, readable);
    QFETCH(int, accepted);
    QFETCH(int, tooLong);
    QFETCH(QByteArray, blockedUrl);
    QFETCH(QByteArray, passingUrl);

    QTemporaryDir dir;
    const QString path = dir.filePath("list.txt");
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "fifo") {
        // Opening it for reading would wait for a writer forever.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "empty") {
        QVERIFY(writeFile(path, QByteArray()));
    } else if (kind == "binary") {
        // The newline before the rule ends the last line of garbage, so the rule starts on a line
        // of its own and must survive whatever came before it.
        QByteArray bytes = garbage(1 << 20, 17);
        bytes += "\n||after-garbage.test^\n";
        QVERIFY(writeFile(path, bytes));
    } else if (kind == "cut") {
        QVERIFY(writeFile(path, "||whole.test^\n||cut.test/pa"));
    } else if (kind == "cutoption") {
        QVERIFY(writeFile(path, "||whole.test^\n||opt.test^$scr"));
    } else if (kind == "crlf") {
        QVERIFY(writeFile(path, "! comment\r\n||crlf.test^\r\n/banner.gif\r\n"));
    } else if (kind == "million") {
        QByteArray bytes;
        bytes.reserve(30 * 1000000);
        for (int i = 0; i < 1000000; ++i) {
            if (i % 2)
                bytes += "||host" + QByteArray::number(i) + ".test^\n";
            else
                bytes += "/path" + QByteArray::number(i) + "/ad.js$script,domain=site" + QByteArray::number(i % 97)
                    + ".test\n";
        }
        QVERIFY(writeFile(path, bytes));
    } else if (kind == "longrule") {
        // The pattern is 100,012 characters long. The short rule after it shows that reading picks
        // up again at the next line; the "longlast" kind has the long one last, with no newline to
        // end it.
        QVERIFY(writeFile(path, "||long.test/" + QByteArray(100000, 'a') + "\n||short.test^\n"));
    } else if (kind == "longlast") {
        QVERIFY(writeFile(path, "||short.test^\n||long.test/" + QByteArray(100000, 'a')));
    } else {
        // Nothing is created for "missing". The comparison also makes a row with an unknown or
        // misspelt kind fail instead of passing as a missing file.
        QCOMPARE(kind, QStringLiteral("missing"));
    }

    ListCompiler compiler(fixtureSuffixes());
    compiler.addFile(ListSource{path, QStringLiteral("Bad"), false, false});
    const CompileResult result = compiler.finish();
    // There is a matcher even when nothing could be read, so callers can ask it without a special
    // case.
    QVERIFY(result.matcher);
    QCOMPARE(result.stats.size(), 1);
    const ListStats &stats = result.stats.first();
    QCOMPARE(stats.readable, readable);
    if (accepted >= 0)
        QCOMPARE(stats.accepted, accepted);
    QCOMPARE(stats.skipped[size_t(SkipReason::TooLong)], tooLong);
    // Each counted line is either accepted or skipped for a reason; a line lost without a trace
    // would break this sum.
    QCOMPARE(stats.accepted + stats.skippedTotal(), stats.lines);
    if (!readable)
        QCOMPARE(stats.lines, 0);
    if (!blockedUrl.isEmpty())
        QVERIFY(blocks(*result.matcher, blockedUrl));
    if (!passingUrl.isEmpty())
        QVERIFY(!blocks(*result.matcher, passingUrl));
    if (kind == "binary")
        QVERIFY(stats.skippedTotal() > 0); // the garbage was seen, and said so
}

// The text is both the row's name and the value damagedCache() compares, so a new kind needs a
// branch there too. Without one it fails at the comparison in the last branch.
void TestBlockingBadInput::damagedCache_data()
{
    QTest::addColumn<QString>("damage");
    for (const char *d : {"flipped byte", "cut in half", "cut to the header", "grown", "other version", "empty",
                          "garbage", "a folder", "checksum kept, index out of range"})
        QTest::newRow(d) << QString::fromLatin1(d);
}

// A first blocker writes a real cache, which is then damaged in one way and put back. Loading it
// must fail with a reason, and a second blocker with the same settings must compile again and
// replace it.
void TestBlockingBadInput::damagedCache()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString listPath = dir.filePath("list.txt");
    QVERIFY(writeFile(listPath, "||ads.test^\n@@||ads.test/ok^\n/banner/*/img^\n"));
    const QString cacheFolder = dir.filePath("cache");
    const ListSource list{listPath, QStringLiteral("List"), false, false};
    const Blocker::Config config{{list}, suffixPath(), cacheFolder, QString(), {}};
    {
        // The inner scope destroys the first blocker before its cache file is read and changed.
        Blocker first(config);
        first.start();
        QVERIFY(first.waitUntilReady(30000));
        QVERIFY(!first.loadedFromCache());
    }
    const QString cachePath = compiledcache::filePath(cacheFolder, list);
    // The list and the suffix file stay untouched from here on, so this key fits throughout and a
    // refusal comes from the damage, not from a stale key.
    const compiledcache::Key key = compiledcache::keyFor(list, suffixPath());
    QFile cache(cachePath);
    QVERIFY(cache.open(QIODevice::ReadOnly));
    QByteArray bytes = cache.readAll();
    cache.close();
    // Makes sure the edits below stay in range: byte 8 exists, and half the file is still longer
    // than the 20-byte cut.
    QVERIFY(bytes.size() > 64);
    // The path has to be free, since one kind of damage puts a folder there.
    QVERIFY(QFile::remove(cachePath));
    if (damage == "flipped byte") {
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
    } else if (damage == "cut in half") {
        bytes.truncate(bytes.size() / 2);
    } else if (damage == "cut to the header") {
        bytes.truncate(20);
    } else if (damage == "grown") {
        bytes += "trailing";
    } else if (damage == "other version") {
        bytes[8] = char(bytes[8] + 1);
    } else if (damage == "empty") {
        bytes.clear();
    } else if (damage == "garbage") {
        // Same length as the real cache, so the size alone doesn't give it away.
        bytes = garbage(int(bytes.size()), 5);
    } else if (damage == "a folder") {
        QVERIFY(QDir().mkpath(cachePath));
    } else {
        // Damage the checksum cannot see: point a rule far past the strings and sign
        // the result again, as a bug in an older build might have.
        QCOMPARE(damage, QStringLiteral("checksum kept, index out of range"));
        // The good bytes go back first, because the index to be altered comes from a successful
        // load.
        QVERIFY(writeFile(cachePath, bytes));
        const auto good = compiledcache::load(cachePath, list, key);
        QVERIFY(good);
        ListIndex index = good->index();
        std::vector<RuleRecord> rules(index.rules.begin(), index.rules.end());
        // Only the first rule is changed; one bad position must be enough to have the whole cache
        // refused.
        rules.front().pattern = 1000000;
        index.rules = rules;
        QVERIFY(!compiledcache::isConsistent(index));
        QVERIFY(compiledcache::save(cachePath, key, CompiledList(good->stats(), good->usesSuffixes(), index)));
        // Empty bytes keep the write below from replacing the file just saved.
        bytes.clear();
    }
    // Writes the damaged bytes back, except where the path already holds what is to be tested: the
    // folder, or the cache saved again. For "empty" the missing bytes are the damage, so a file of
    // zero length is written.
    if (damage != "a folder" && (!bytes.isEmpty() || damage == "empty"))
        QVERIFY(writeFile(cachePath, bytes));

    QString why;
    QVERIFY(!compiledcache::load(cachePath, list, key, &why));
    QVERIFY(!why.isEmpty());

    // The blocker shrugs it off: compiles the list again and decides as before.
    if (damage == "a folder")
        QVERIFY(QDir(cachePath).removeRecursively());
    Blocker second(config);
    second.start();
    QVERIFY(second.waitUntilReady(30000));
    QVERIFY(!second.loadedFromCache());
    Request ad;
    ad.url = "http://ads.test/x";
    ad.type = ResourceType::Script;
    // The exception rule has to win: /x is blocked by the host rule, while /ok matches both rules
    // and passes.
    QVERIFY(second.decide(ad).blocked);
    ad.url = "http://ads.test/ok";
    QVERIFY(!second.decide(ad).blocked);
    // ...and leaves a good cache behind.
    QVERIFY(compiledcache::load(cachePath, list, key));
}

void TestBlockingBadInput::damagedSuffixList()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("suffixes.dat");
    // After the random bytes come a 100,000-character line, two bytes that are not valid UTF-8,
    // and a wildcard and an exception with no name behind them.
    QVERIFY(writeFile(path, garbage(1 << 16, 3) + "\n" + QByteArray(100000, 'x') + "\n\xff\xfe.\n*.\n!\n"));
    auto suffixes = std::make_shared<PublicSuffix>();
    suffixes->load(path);
    // Whatever it made of that, answers stay inside the host.
    for (const char *host : {"a.b.example.com", "example.com", "com", "", ".", "a..b", "x.y.z.w.v"}) {
        const std::string_view registrable = suffixes->registrableDomain(host);
        // Holds for the empty host too, where the answer can only be empty.
        QVERIFY(registrable.size() <= std::strlen(host));
    }
    ListCompiler compiler(suffixes);
    // The rule is given as text, so the suffix list is the only damaged input. Its third-party
    // option needs the sites of page and request compared, and the two must still count as
    // different.
    compiler.addText(ListSource{QStringLiteral("inline"), QStringLiteral("List"), false, false},
                     "||cdn.example.com^$third-party\n");
    const auto matcher = compiler.finish().matcher;
    QVERIFY(blocks(*matcher, "http://cdn.example.com/a.png"));
}

TURNBUCKLE_TEST_MAIN(TestBlockingBadInput)
#include "tst_blocking_badinput.moc"
