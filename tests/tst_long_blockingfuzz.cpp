// Hostile filter lines by the hundred thousand: random mixes of the syntax's own
// characters, options real and made up, odd and huge regexes, Unicode, NULs. They
// compile, every line is counted, random addresses get decisions, and the compiled
// cache gives back the same ones.
#include "blocking/compiledcache.h"
#include "blocking/listcompiler.h"
#include "blocking/matcher.h"
#include "blocking/publicsuffix.h"
#include "support/runsize.h"
#include "support/testmain.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace blocking;

namespace {

// Builds filter lists and web addresses from one seeded random stream and runs them through
// compiling, matching and the compiled cache. The generator class makes the lines, and the test
// joins them into ten lists. For each list it checks that accepted and skipped lines add up to the
// lines fed in, then saves and reloads the result and sends requests at it. Lines and requests
// draw from the same generator, so an added or moved draw changes all the input after it. The
// checks compare counts and pairs of decisions, not expected verdicts, since nobody knows
// beforehand what a random rule should do.
constexpr quint32 kSeed = 23;

class Hostile
{
public:
    explicit Hostile(quint32 seed)
        : m_rng(seed)
    {
    }

    // Gives one line without its line end, possibly empty. The shapes are drawn evenly, so about
    // one line in twelve is a directive, apart from the closing ones added first.
    QByteArray line()
    {
        // An "!#if" that stays open hides the rest of the list, as it should; close
        // them soon, so the fuzz keeps feeding rules.
        if (m_openIfs > 0 && m_rng.bounded(3) == 0) {
            // The count carries over from list to list, so a new list can start with an "!#endif"
            // that closes nothing.
            --m_openIfs;
            return "!#endif";
        }
        QByteArray out;
        switch (m_rng.bounded(12)) {
        case 0: out = pick(kPrefixes) + host() + pick(kSuffixes); break;
        case 1: out = "/" + regex() + "/" + (m_rng.bounded(2) ? "$" + options() : QByteArray()); break;
        case 2: out = pick(kPrefixes) + noise(int(m_rng.bounded(1, 40))) + "$" + options(); break;
        case 3: out = pick(kHostsAddresses) + " " + (m_rng.bounded(4) ? host() : noise(8)); break;
        case 4: out = host() + pick(kCosmetic) + noise(int(m_rng.bounded(30))); break;
        case 5:
            out = "!#" + pick(kDirectives) + " " + noise(int(m_rng.bounded(10)));
            // Adds one for the five "if" forms and nothing for "!#include", "!#else" or a drawn
            // "!#endif". The count may therefore run above what is really open, which only yields
            // spare closing lines.
            m_openIfs += out.startsWith("!#if");
            break;
        // The upper bound is exclusive: nine times in ten the length is 0 to 79 bytes, otherwise
        // up to 5999. Length 0 gives an empty line, which must still be counted.
        case 6: out = noise(int(m_rng.bounded(0, m_rng.bounded(10) ? 80 : 6000))); break;
        case 7: out = unicode(int(m_rng.bounded(1, 30))) + "$" + options(); break;
        case 8: out = "||" + host() + "^$" + options() + "," + options(); break;
        case 9: out = pick(kPrefixes) + "*" + noise(3) + "*^*|" + noise(3); break;
        case 10: out = "@@" + pick(kPrefixes) + host() + "/" + noise(10) + "$" + options(); break;
        default: out = host(); break;
        }
        // Lines end at "\n" only: the counts below rely on one generated line per line.
        out.replace('\n', ' ');
        return out;
    }

    QByteArray url()
    {
        QByteArray u = pick(kSchemes) + host();
        if (m_rng.bounded(4) == 0)
            u += ":" + QByteArray::number(m_rng.bounded(65536));
        for (int i = int(m_rng.bounded(5)); i > 0; --i)
            u += "/" + (m_rng.bounded(3) ? word() : noise(int(m_rng.bounded(12))));
        if (m_rng.bounded(2))
            u += "?" + word() + "=" + noise(int(m_rng.bounded(20))) + "&" + word() + "=" + word();
        return u;
    }

    QByteArray host()
    {
        QByteArray h;
        for (int i = int(m_rng.bounded(1, 4)); i > 0; --i)
            h += word() + ".";
        return h + pick(kTlds);
    }

    // Lets the test draw its own choices from the same stream, so one seed covers them too.
    quint32 bounded(quint32 n) { return m_rng.bounded(n); }

private:
    static inline const QList<QByteArray> kPrefixes = {"", "|", "||", "@@", "@@||", "|http://", "*", "/"};
    static inline const QList<QByteArray> kSuffixes = {"^", "", "|", "^|", "/*", "*^", "^$", "$$", "$", "/^"};
    static inline const QList<QByteArray> kHostsAddresses = {"0.0.0.0", "127.0.0.1", "::1", "::", "0.0.0.0\t"};
    static inline const QList<QByteArray> kCosmetic = {"##", "#@#", "#?#", "#$#", "##+js(", "#%#", "##^", "#@?#"};
    static inline const QList<QByteArray> kDirectives = {"if", "else", "include", "if !", "if env_chromium",
                                                         "if env_firefox &&", "if ||", "endif"};
    // Entries such as "," and "=" break the option list itself: "script", "," and "image" join to
    // "script,,,image", with empty options in between.
    static inline const QList<QByteArray> kOptions = {
        "script", "image", "~image", "stylesheet", "css", "xhr", "xmlhttprequest", "frame", "subdocument", "media",
        "font", "websocket", "ping", "other", "document", "doc", "all", "third-party", "3p", "~third-party", "1p",
        "first-party", "~1p", "important", "match-case", "badfilter", "popup", "~popup", "csp=", "removeparam=x",
        "redirect=noop.js", "redirect-rule=", "header=x", "permissions=", "domain=", "domain=|", "domain=~",
        "domain=a.com|~b.a.com", "domain=shop.*", "from=x.test", "to=~", "to=y.test|~z.y.test", "denyallow=q.test",
        "denyallow=~q.test", "~", ",", "=", "$", "unknown", "_____", "ÿ", "domain=/re/", "domain=日本.jp"};
    // Pieces are joined blindly, so many results are not valid regexes. Among them are nested
    // repeats that invite heavy backtracking, huge repeat counts, a code point past the Unicode
    // range and a reversed character range.
    static inline const QList<QByteArray> kRegexBits = {
        "(a+)+b", "[", "]", "(", ")", "\\", "{1000000}", "(?<=x)", "(?R)", ".*.*.*", "^", "$", "|", "\\d{2,}",
        "[^/]+", "(?:ad|ads|banner)", "\\/", "\\.", "ad", "x{0,65535}", "(?i)", "\\p{L}", "+", "?", "*?", "a|b|c|",
        "(((((((", ")))))))", "\\x{110000}", "[z-a]", "\\1"};
    static inline const QList<QByteArray> kSchemes = {"http://", "https://", "wss://", "ftp://", "data:", "about:",
                                                      "http://user:pw@", "https://[::1]", ""};
    static inline const QList<QByteArray> kTlds = {"test", "com", "co.uk", "ck", "kobe.jp", "blogspot.com", "x",
                                                   "", "123"};
    static inline const QList<QByteArray> kWords = {"ad", "ads", "banner", "track", "pixel", "a", "b", "www", "cdn",
                                                    "js", "img", "shop", "news", "x", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};

    // The list must not be empty. The reference stays good because the lists passed in are static.
    const QByteArray &pick(const QList<QByteArray> &list) { return list.at(int(m_rng.bounded(int(list.size())))); }
    QByteArray word() { return pick(kWords); }

    QByteArray noise(int size)
    {
        // Holds a carriage return but no newline: a lone "\r" inside a line must not count as a
        // line end. NUL is drawn separately below.
        static const QByteArray alphabet = QByteArrayLiteral("*^|$,~=/.:?&#@!()[]{}+\\-_% abcxyzADS0129\t\r\x01");
        QByteArray out;
        for (int i = 0; i < size; ++i) {
            const quint32 r = m_rng.bounded(100);
            if (r < 2)
                out += '\0';
            else if (r < 4)
                out += char(m_rng.bounded(128, 256)); // stray bytes of broken UTF-8
            else
                out += alphabet.at(int(m_rng.bounded(int(alphabet.size()))));
        }
        return out;
    }

    QByteArray unicode(int size)
    {
        // The NUL goes through QChar because a "\0" literal would turn into an empty string. Some
        // pieces change length when their case changes, such as "ß", which becomes "SS".
        static const QStringList bits = {"é", "日本", "\u202e", "😀", "ß", QString(QChar(0)), "İ", "ﬀ", "\uFEFF", "Ω"};
        QString s;
        for (int i = 0; i < size; ++i)
            s += bits.at(int(m_rng.bounded(int(bits.size()))));
        return s.toUtf8();
    }

    QByteArray regex()
    {
        QByteArray out;
        // Usually one to seven pieces, but one time in twenty up to 399, for very long patterns.
        for (int i = int(m_rng.bounded(1, m_rng.bounded(20) ? 8 : 400)); i > 0; --i)
            out += m_rng.bounded(4) ? pick(kRegexBits) : word();
        return out;
    }

    QByteArray options()
    {
        QByteArray out;
        for (int i = int(m_rng.bounded(1, 5)); i > 0; --i)
            out += (out.isEmpty() ? "" : ",") + pick(kOptions);
        return out;
    }

    QRandomGenerator m_rng;
    // How many "!#endif" lines are still to be handed out.
    int m_openIfs = 0;
};

} // namespace

class TestLongBlockingFuzz : public QObject
{
    Q_OBJECT
private slots:
    void hostileRules();
};

void TestLongBlockingFuzz::hostileRules()
{
    const int lines = runsize::pick(100000, 1000000);
    const int requests = runsize::pick(100000, 1000000);
    // In lists of a tenth each: one rule that matches everything (a regex that can
    // match nothing at all, say) would otherwise decide every request alone.
    constexpr int kLists = 10;
    Hostile hostile(kSeed);
    // Compiler and reloaded matcher share this one table, so a differing decision can't come from
    // different suffixes.
    auto suffixes = std::make_shared<PublicSuffix>();
    QVERIFY(suffixes->load(QFINDTESTDATA("data/blocking/suffixes.dat")));
    const ResourceType types[] = {ResourceType::Document, ResourceType::Script, ResourceType::Image,
                                  ResourceType::XmlHttpRequest, ResourceType::Subdocument, ResourceType::Other};
    int accepted = 0, blocked = 0, excepted = 0;
    SkipCounts skipped{};
    for (int n = 0; n < kLists; ++n) {
        QByteArray list;
        // The first lists take the remainder: 23 lines would split into three lists of 3 and seven
        // of 2.
        const int count = lines / kLists + (n < lines % kLists);
        for (int i = 0; i < count; ++i)
            list += hostile.line() + '\n';
        ListCompiler compiler(suffixes);
        // The flag alternates, so both of its values pass through compiling and the cache.
        compiler.addText(ListSource{QStringLiteral("fuzz"), QStringLiteral("Fuzz"), n % 2 == 0, false}, list);
        const CompileResult compiled = compiler.finish();
        QVERIFY(compiled.matcher);
        const ListStats &stats = compiled.stats.first();
        // The list ends with "\n", and that last line end must not count as one more, empty line.
        QCOMPARE(stats.lines, count);
        // Each line must land in exactly one of the two totals; one dropped silently or counted
        // twice breaks the sum.
        QCOMPARE(stats.accepted + stats.skippedTotal(), count);
        accepted += stats.accepted;
        for (int r = 0; r < kSkipReasonCount; ++r)
            skipped[size_t(r)] += stats.skipped[size_t(r)];

        // Declared before the reloaded list and its matcher, so it is destroyed after them and the
        // cache file outlasts both.
        QTemporaryDir cache;
        const ListSource &source = compiled.lists.front()->source();
        const QString path = compiledcache::filePath(cache.path(), source);
        const compiledcache::Key key = compiledcache::keyFor(source, QString());
        QVERIFY(compiledcache::save(path, key, *compiled.lists.front()));
        QString why;
        const auto reloaded = compiledcache::load(path, source, key, &why);
        QVERIFY2(reloaded, qPrintable(why));
        const Matcher loaded({reloaded}, suffixes, Matcher::badfiltersOf({reloaded}));

        // The lists share out the request numbers: list 3 takes 3, 13, 23 and so on, so each
        // number is used once over the whole run.
        for (int i = n; i < requests; i += kLists) {
            Request r;
            r.url = hostile.url();
            r.site = hostile.bounded(3) ? hostile.host() : QByteArray();
            r.type = types[hostile.bounded(int(std::size(types)))];
            const Decision a = compiled.matcher->decide(r, hostile.bounded(10) == 0);
            blocked += a.blocked;
            // An unblocked request that still names a rule was let through by that rule; with no
            // match the rule is empty.
            excepted += !a.blocked && !a.rule.isEmpty();
            // Every tenth through the reloaded copy: the same answer, rule for rule.
            if (i % 100 < kLists) {
                // In list 3 this is reached for 3, 103, 203 and so on.
                const Decision b = loaded.decide(r);
                // Decided afresh, because the first decision may have been made with the second
                // argument true, while the reloaded matcher uses its default.
                const Decision c = compiled.matcher->decide(r);
                QVERIFY2(c.blocked == b.blocked && c.rule == b.rule && c.important == b.important,
                         r.url.constData());
            }
        }
    }
    // Without this, a compiler that skipped every line would still pass the sums above.
    QVERIFY(accepted > 0);
    QStringList reasons;
    int skippedTotal = 0;
    for (int r = 0; r < kSkipReasonCount; ++r) {
        // The cast relies on the reasons being numbered from 0 without gaps, in the order of the
        // counters.
        reasons << QStringLiteral("%1 %2").arg(skipReasonName(SkipReason(r))).arg(skipped[size_t(r)]);
        skippedTotal += skipped[size_t(r)];
    }
    std::printf("blocking fuzz: lines %d, accepted %d, skipped %d, requests %d (blocked %d, let through by an "
                "exception %d; skipped as %s)\n",
                lines, accepted, skippedTotal, requests, blocked, excepted, qPrintable(reasons.join(QStringLiteral(", "))));
}

TURNBUCKLE_TEST_MAIN(TestLongBlockingFuzz)
#include "tst_long_blockingfuzz.moc"
