// The content blocker's rules: each piece of the filter syntax blocks what it names
// and nothing next to it; exceptions, $important, parties by registrable domain,
// what is skipped and why; the compiled cache gives back the same decisions.
#include "blocking/blocker.h"
#include "blocking/compiledcache.h"
#include "blocking/listcompiler.h"
#include "blocking/matcher.h"
#include "blocking/publicsuffix.h"
#include "blocking/ruleparser.h"
#include "support/decisiontext.h"
#include "support/testmain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

using namespace blocking;

namespace {

// Built on the first call and kept for the whole run, so the suffix file is parsed once. The
// pointer is to const, so tests can share the table without one changing what another sees.
std::shared_ptr<const PublicSuffix> fixtureSuffixes()
{
    static const std::shared_ptr<const PublicSuffix> suffixes = [] {
        auto s = std::make_shared<PublicSuffix>();
        s->load(QFINDTESTDATA("data/blocking/suffixes.dat"));
        return s;
    }();
    return suffixes;
}

// Turns rule text, one rule per line, into a matcher without touching disk for the rules. The
// malware flag goes into the list's source, because the same rule can decide differently there:
// "||x.com^" blocks a main document from a malware list but not from an ads list.
std::shared_ptr<const Matcher> compile(const QString &rules, bool malware = false)
{
    // A new compiler for each call keeps the rules of one row from meeting those of another, which
    // matters above all for $badfilter.
    ListCompiler compiler(fixtureSuffixes());
    compiler.addText(ListSource{QStringLiteral("inline"), malware ? QStringLiteral("Malware") : QStringLiteral("Ads"),
                                malware, false},
                     rules.toUtf8());
    return compiler.finish().matcher;
}

// Maps the tests' own short names to types. These are not the option names of the filter syntax: a
// rule may say "frame" or "css", while the rows say "subdocument" and "stylesheet".
ResourceType typeNamed(const QString &name)
{
    static const QHash<QString, ResourceType> types = {
        {"document", ResourceType::Document},   {"subdocument", ResourceType::Subdocument},
        {"script", ResourceType::Script},       {"image", ResourceType::Image},
        {"stylesheet", ResourceType::Stylesheet}, {"xhr", ResourceType::XmlHttpRequest},
        {"media", ResourceType::Media},         {"font", ResourceType::Font},
        {"websocket", ResourceType::WebSocket}, {"ping", ResourceType::Ping},
        {"other", ResourceType::Other},
    };
    // In a build with assertions a misspelt name stops here. Without them value() would return a
    // zero-valued type, and the row would quietly test the wrong thing.
    Q_ASSERT(types.contains(name));
    return types.value(name);
}

// Builds a request from the raw text, with no QUrl in between, so the matcher sees the address
// exactly as the row spells it. The site is a bare host, not a URL, and an empty one means that no
// page is known.
Request request(const QString &url, const QString &type = QStringLiteral("image"), const QString &site = QString())
{
    Request r;
    r.url = url.toUtf8();
    r.site = site.toUtf8();
    r.type = typeNamed(type);
    return r;
}

// The order counts: tests read the ads list as index 0 and the malware list as index 1, in the
// stats as well as here.
QList<ListSource> fixtureLists()
{
    return {
        ListSource{QFINDTESTDATA("data/blocking/fixture.txt"), QStringLiteral("Fixture"), false, false},
        ListSource{QFINDTESTDATA("data/blocking/malware.txt"), QStringLiteral("Fixture malware"), true, false},
    };
}

// Compiles the fixture files directly, with neither the cache nor a Blocker involved. The cache
// tests use this result as the reference that loaded lists must agree with.
CompileResult compileFixture()
{
    ListCompiler compiler(fixtureSuffixes());
    for (const ListSource &list : fixtureLists())
        compiler.addFile(list);
    return compiler.finish();
}

// Addresses that touch every rule of the fixture lists, and their neighbours.
QList<Request> fixtureRequests()
{
    // The loops below give 16 hosts x 7 paths x 5 types = 560 requests.
    QList<Request> out;
    const QStringList hosts = {"adserver.test", "a.adserver.test", "tracker.test", "news.test", "sports.news.test",
                               "scripts.test", "strong.test", "cancelled.test", "hosts-style.test",
                               "x.other-hosts.test", "plain-start.test", "evil-downloads.test",
                               "phishing.example.com", "payload.test", "chromium-only.test", "firefox-only.test"};
    const QStringList paths = {"/", "/allowed", "/banner/1/img", "/ad", "/movie.swf", "/bannner7.png", "/dropper.exe"};
    const QStringList types = {"document", "script", "image", "xhr", "subdocument"};
    // The empty entry stands for a request without a page.
    const QStringList sites = {"", "news.test", "sports.news.test", "tracker.test"};
    for (const QString &host : hosts) {
        for (const QString &path : paths) {
            // The site is picked from the type's index plus the path's length, instead of looping
            // over the sites too, which would make four times as many requests. For "/" (length 1)
            // a document gets sites[1], news.test, and xhr gets sites[(3 + 1) % 4], no page. The
            // path lengths leave all four remainders, so each type still meets each site. Changing
            // the paths can break that.
            for (int i = 0; i < types.size(); ++i)
                out << request("http://" + host + path, types[i], sites[(i + path.size()) % sites.size()]);
        }
    }
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a slot named with _data first to
// fill the table for the slot of the same name. The early tests give small rule texts to the
// parser or the matcher, the middle ones compare compiled fixture lists with their cached copies,
// and the last ones go through Blocker and the lookup of installed lists. Each slot builds its own
// matcher or Blocker; what they share is the suffix table and the fixture files, which no test
// writes to.
class TestBlockingMatcher : public QObject
{
    Q_OBJECT
private slots:
    void decisions_data();
    void decisions();
    void skipReasons_data();
    void skipReasons();
    void registrableDomain_data();
    void registrableDomain();
    void fixtureListsCounted();
    void decisionNamesRuleAndList();
    void cacheRoundTrip();
    void cacheRefusedForOtherLists();
    void allowedSiteKeepsMalwareBlocked();
    void decideWaitsForTheWorker();
    void systemListsUnderRoot();
};

// Each row is a whole small list and one request against it. Most features come as a pair, one
// address that must be blocked and a close neighbour that must not, so a matcher that is too eager
// fails as surely as one that is too strict.
void TestBlockingMatcher::decisions_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("malware"); // the rules come from a malware list
    QTest::addColumn<bool>("blocked");

    // The expected answer comes fourth so that the type, site and list kind can be left out: a row
    // without them is an image, with no page, judged by an ads list.
    const auto row = [](const char *name, const QString &rules, const QString &url, bool blocked,
                        const QString &type = QStringLiteral("image"), const QString &site = QString(),
                        bool malware = false) {
        // The values must be streamed in the order of the addColumn calls, which differs from the
        // order of the lambda's parameters: blocked goes last here.
        QTest::newRow(name) << rules << url << type << site << malware << blocked;
    };
    // Plain substrings, anchors, wildcards, separators.
    row("substring", "/banner/ad", "http://x.com/banner/ad.png", true);
    row("substring elsewhere", "/banner/ad", "http://x.com/banners/ad.png", false);
    row("substring case", "/BANNER/ad", "http://x.com/Banner/AD.png", true);
    // A rule that starts and ends with a slash is an expression, here "banner" alone. As plain
    // text "/banner/" would miss this address, which has an "s" where the second slash would be.
    row("between slashes is a regex", "/banner/", "http://x.com/banners.png", true);
    // Long addresses: the search takes sixteen places at a time, then the last few.
    row("substring far in", "/thumbs/banner_ad", "http://cdn.example.com/photos/thumbs/banner_ad.png", true);
    // The match ends on the address's last byte. The next row asks for one character more, which a
    // search reading past the end might wrongly find.
    row("substring at the end", "tail.gif", "http://cdn.example.com/a/b/c/d/e/f/tail.gif", true);
    row("substring one past the end", "tail.gifs", "http://cdn.example.com/a/b/c/d/e/f/tail.gif", false);
    // "/banner_ad" in the address has the length, the first and the last character of "/banner_xd"
    // and differs in one place between them, so comparing the ends is not enough.
    row("substring, ends alike", "/banner_xd", "http://cdn.example.com/photos/thumbs/banner_ad/banner_d", false);
    // The first "/thumbs/banner" is followed by "s", which is no separator. The search has to go
    // on to the second one, followed by "/", instead of giving up at the first failure.
    row("separator, the second place", "/thumbs/banner^",
        "http://cdn.example.com/thumbs/banners/x/thumbs/banner/ad.png", true);
    row("host anchor", "||ads.com^", "https://ads.com/x.js", true);
    row("host anchor subdomain", "||ads.com^", "https://cdn.ads.com/x.js", true);
    // "||" may match at the start of the host or just after a dot in it. Here "ads.com" begins in
    // the middle of the label "badads".
    row("host anchor not inside a label", "||ads.com^", "https://badads.com/x.js", false);
    row("host anchor not in the query", "||ads.com^", "https://x.com/?u=https://ads.com/", false);
    // The dot after "ads.com" does not count as a separator, so "^" fails and a longer host is not
    // taken for the named one.
    row("host anchor not a longer host", "||ads.com^", "https://ads.com.evil.net/", false);
    row("host anchor with path", "||x.com/ad/", "https://www.x.com/ad/1.png", true);
    row("start anchor", "|http://x.com/ad", "http://x.com/ad1.png", true);
    row("start anchor other scheme", "|http://x.com/ad", "https://x.com/ad1.png", false);
    row("start anchor not later", "|http://x.com/ad", "http://y.com/?http://x.com/ad", false);
    row("end anchor", ".swf|", "http://x.com/a.swf", true);
    // The end anchor means the end of the whole address, query included, not the end of the path.
    row("end anchor with query", ".swf|", "http://x.com/a.swf?x=1", false);
    row("wildcard", "/ad*/img", "http://x.com/ad/1/2/img", true);
    row("wildcard order", "/ad*/img", "http://x.com/img/ad", false);
    // The first ".gif" after "/ad" is followed by ".png". With an end anchor the "*" must stretch
    // on to the last ".gif", so taking the earliest match of the final piece would wrongly fail.
    row("wildcard and end anchor", "/ad*.gif|", "http://x.com/ad/a.gif.png/b.gif", true);
    row("separator slash", "||x.com/ad^", "http://x.com/ad/1", true);
    row("separator query", "||x.com/ad^", "http://x.com/ad?x=1", true);
    // "^" also accepts the end of the address, where there is no character to test.
    row("separator end", "||x.com/ad^", "http://x.com/ad", true);
    row("separator port", "||x.com^", "http://x.com:8080/", true);
    // This row and the four after it fix what "^" refuses: a letter, and the characters "_", "-",
    // "." and "%". A "/", "?" or ":" is accepted, as the rows above show.
    row("separator not a letter", "||x.com/ad^", "http://x.com/ads", false);
    row("separator not underscore", "||x.com/ad^", "http://x.com/ad_b", false);
    row("separator not dash", "||x.com/ad^", "http://x.com/ad-b", false);
    row("separator not dot", "||x.com/ad^", "http://x.com/ad.b", false);
    row("separator not percent", "||x.com/ad^", "http://x.com/ad%20", false);
    // Regexes, with options after the last "$" outside the expression.
    row("regex", "/ban+er[0-9]/", "http://x.com/bannnner7.gif", true);
    row("regex no match", "/ban+er[0-9]/", "http://x.com/baer7.gif", false);
    // Two dollars: the first belongs to the expression, the one after the closing slash starts the
    // options. Splitting at the first would leave a broken expression and an unknown option.
    row("regex ending in $", "/\\.php$/$script", "http://x.com/a.php", true, "script");
    row("regex ending in $, query", "/\\.php$/$script", "http://x.com/a.php?x", false, "script");
    row("regex ending in $, type", "/\\.php$/$script", "http://x.com/a.php", false, "image");
    row("regex case", "/AdFrame/", "http://x.com/adframe", true);
    // Expressions ignore case unless $match-case is given, just like plain rules.
    row("regex match-case", "/AdFrame/$match-case", "http://x.com/adframe", false);
    row("match-case", "/AdBanner$match-case", "http://x.com/AdBanner", true);
    row("match-case other case", "/AdBanner$match-case", "http://x.com/adbanner", false);
    // Exceptions and $important.
    row("exception", "||ads.com^\n@@||ads.com/ok^", "https://ads.com/ok", false);
    row("exception elsewhere", "||ads.com^\n@@||ads.com/ok^", "https://ads.com/bad", true);
    // The outcome must not depend on which line comes first, so an exception is weighed after the
    // blocking rules are known, not in list order.
    row("exception first in the list", "@@||ads.com/ok^\n||ads.com^", "https://ads.com/ok", false);
    // The order of strength is: plain block, exception, important block, important exception. The
    // next row tests the last step.
    row("important beats exception", "||ads.com^$important\n@@||ads.com^", "https://ads.com/x", true);
    row("important exception beats important", "||ads.com^$important\n@@||ads.com^$important",
        "https://ads.com/x", false);
    // Types.
    row("type script", "||x.com^$script", "http://x.com/a.js", true, "script");
    row("type script, image", "||x.com^$script", "http://x.com/a.js", false, "image");
    row("type negated", "||x.com^$~script", "http://x.com/a.png", true, "image");
    // A negated type alone means all other resource types, so the script is let through while the
    // image above is blocked.
    row("type negated, script", "||x.com^$~script", "http://x.com/a.js", false, "script");
    row("type xhr", "||x.com^$xhr", "http://x.com/api", true, "xhr");
    row("type xmlhttprequest", "||x.com^$xmlhttprequest", "http://x.com/api", true, "xhr");
    row("type frame", "||x.com^$frame", "http://x.com/f", true, "subdocument");
    row("type subdocument, image", "||x.com^$subdocument", "http://x.com/f", false, "image");
    row("type css", "||x.com^$css", "http://x.com/s.css", true, "stylesheet");
    row("type media", "||x.com^$media", "http://x.com/v.mp4", true, "media");
    row("type font", "||x.com^$font", "http://x.com/f.woff", true, "font");
    row("type websocket", "||x.com^$websocket", "wss://x.com/socket", true, "websocket");
    row("type ping", "||x.com^$ping", "http://x.com/p", true, "ping");
    row("type other", "||x.com^$other", "http://x.com/o", true, "other");
    row("types listed", "||x.com^$script,image", "http://x.com/o", false, "font");
    // Main frames: only malware lists, and only rules that mean the whole site or say so.
    row("document, ads list", "||x.com^", "http://x.com/", false, "document");
    // Naming $document is not enough in an ads list; the kind of list decides first.
    row("document, ads list, $document", "||x.com^$document", "http://x.com/", false, "document");
    row("document, malware host", "||x.com^", "http://x.com/", true, "document", "", true);
    // In a malware list a rule with a path may concern one file on an otherwise usable site, so
    // without $doc or $all it leaves the main page alone. The same rule does block a script, as
    // the last row of this group shows.
    row("document, malware path rule", "||x.com/a/", "http://x.com/a/", false, "document", "", true);
    row("document, malware $doc", "||x.com/a/$doc", "http://x.com/a/", true, "document", "", true);
    row("document, malware $all", "||x.com/a/$all", "http://x.com/a/", true, "document", "", true);
    row("malware subresource", "||x.com/a/", "http://x.com/a/", true, "script", "y.com", true);
    // Hosts-file lines and bare hosts.
    row("hosts 0.0.0.0", "0.0.0.0 tracker.net", "http://a.tracker.net/x", true);
    // Both loopback-style prefixes are read as hosts lines, and the name covers its subdomains as
    // well, as the row above shows.
    row("hosts 127.0.0.1", "127.0.0.1 tracker.net", "http://tracker.net/x", true, "script");
    row("hosts not a longer host", "0.0.0.0 tracker.net", "http://mytracker.net/x", false);
    // Hosts files usually carry this line for the machine itself. Taken as a rule, it would block
    // local servers.
    row("hosts localhost ignored", "127.0.0.1 localhost", "http://localhost/x", false);
    row("bare host", "tracker.net", "http://a.tracker.net/x", true, "document", "", true);
    // A lone host name stands for the host, not for text: as a substring "tracker.net" would be
    // found in this path.
    row("bare host, not in a path", "tracker.net", "http://x.com/tracker.net/", false, "image", "", true);
    // Parties, by registrable domain.
    row("third-party", "||cdn.com^$third-party", "http://cdn.com/a.js", true, "script", "page.com");
    row("third-party, same site", "||cdn.com^$third-party", "http://cdn.com/a.js", false, "script", "cdn.com");
    row("third-party, subdomain", "||cdn.com^$3p", "http://cdn.com/a.js", false, "script", "www.cdn.com");
    // With no page there is nothing to be foreign to, so the request does not count as
    // third-party.
    row("third-party, no page", "||cdn.com^$3p", "http://cdn.com/a.js", false, "script");
    row("first-party", "||x.com/ad$1p", "http://x.com/ad", true, "image", "www.x.com");
    row("first-party, other site", "||x.com/ad$first-party", "http://x.com/ad", false, "image", "y.com");
    // Negating one party gives the other: "~third-party" acts as first-party, and "~1p" in the
    // next row as third-party.
    row("~third-party", "||x.com/ad$~third-party", "http://x.com/ad", false, "image", "y.com");
    row("~first-party", "||x.com/ad$~1p", "http://x.com/ad", true, "image", "y.com");
    row("third-party, other top label", "||x.com^$3p", "http://x.com/a.js", true, "script", "x.de");
    row("first-party, other top label", "||x.com/ad$1p", "http://x.com/ad", false, "image", "www.x.de");
    row("co.uk same site", "||a.example.co.uk^$3p", "http://a.example.co.uk/", false, "image", "b.example.co.uk");
    // The two hosts belong to example.co.uk and other.co.uk. Comparing the last two labels would
    // give "co.uk" for both and call them one site, so this row fails without the suffix table.
    row("co.uk other site", "||a.example.co.uk^$3p", "http://a.example.co.uk/", true, "image", "b.other.co.uk");
    // Since blogspot.com is itself a suffix in the fixture, x.blogspot.com and y.blogspot.com are
    // two separate sites.
    row("blogspot is a suffix", "||x.blogspot.com^$3p", "http://x.blogspot.com/", true, "image", "y.blogspot.com");
    row("wildcard suffix", "||a.b.ck^$3p", "http://a.b.ck/", true, "image", "c.b.ck");
    row("wildcard exception", "||a.www.ck^$3p", "http://a.www.ck/", false, "image", "c.www.ck");
    // domain=, from=, entities, to=, denyallow=.
    row("domain", "/ad.js$domain=news.com|~sports.news.com", "http://cdn.net/ad.js", true, "script", "news.com");
    row("domain subdomain", "/ad.js$domain=news.com|~sports.news.com", "http://cdn.net/ad.js", true, "script",
        "www.news.com");
    // The page is under news.com and under the excluded sports.news.com; the exclusion wins.
    row("domain negated", "/ad.js$domain=news.com|~sports.news.com", "http://cdn.net/ad.js", false, "script",
        "sports.news.com");
    row("domain other", "/ad.js$domain=news.com|~sports.news.com", "http://cdn.net/ad.js", false, "script",
        "other.com");
    // A list with nothing but exclusions applies to all other pages. Treating it as an empty list
    // of allowed names would make the rule match nowhere.
    row("domain only negated", "/ad.js$domain=~news.com", "http://cdn.net/ad.js", true, "script", "other.com");
    row("domain not a longer name", "/ad.js$domain=news.com", "http://cdn.net/ad.js", false, "script",
        "fakenews.com");
    row("from", "/ad.js$from=news.com", "http://cdn.net/ad.js", true, "script", "news.com");
    // Without a page the request's own host is compared with domain=, here cdn.net with cdn.net.
    row("domain without a page", "/ad.js$domain=cdn.net", "http://cdn.net/ad.js", true, "script");
    row("entity", "/ad.js$domain=shop.*", "http://cdn.net/ad.js", true, "script", "www.shop.co.uk");
    row("entity com", "/ad.js$domain=shop.*", "http://cdn.net/ad.js", true, "script", "shop.com");
    row("entity other", "/ad.js$domain=shop.*", "http://cdn.net/ad.js", false, "script", "shopping.com");
    // to= looks at the host of the request, where domain= looks at the page.
    row("to", "/track$to=t.com", "http://t.com/track", true);
    row("to other", "/track$to=t.com", "http://x.com/track", false);
    // The rule blocks third-party scripts on site.com except those from the hosts in denyallow.
    // The request meets each of the other conditions, so the exemption for cdn.com alone lets it
    // pass; the next row shows the same request to another host blocked.
    row("denyallow", "*$script,3p,denyallow=cdn.com,domain=site.com", "http://cdn.com/a.js", false, "script",
        "site.com");
    row("denyallow other", "*$script,3p,denyallow=cdn.com,domain=site.com", "http://other.com/a.js", true,
        "script", "site.com");
    row("many domains, common token", "|https://$script,domain=a.com|b.com|c.com", "https://x.net/a.js", true,
        "script", "www.b.com");
    row("many domains, common token, other", "|https://$script,domain=a.com|b.com|c.com", "https://x.net/a.js",
        false, "script", "d.com");
    // Redirects block; $badfilter cancels; skipped rules match nothing.
    row("redirect", "||x.com/ad.js$script,redirect=noop.js", "http://x.com/ad.js", true, "script");
    row("redirect-rule", "||x.com/ad.js$script,redirect-rule=noop.js", "http://x.com/ad.js", true, "script");
    // The exception concerns the redirect and not the block. Read without its option it would let
    // the address through, so the whole line is dropped.
    row("redirect exception skipped", "||x.com/ad.js\n@@||x.com/ad.js$redirect=noop.js", "http://x.com/ad.js", true);
    row("badfilter", "||x.com^\n||x.com^$badfilter", "http://x.com/", false);
    // $badfilter may stand before the rule it cancels, so cancelling has to wait until all lines
    // are read.
    row("badfilter before", "||x.com^$badfilter\n||x.com^", "http://x.com/", false);
    // Rules are compared by meaning, not by text: both lines say script and third-party, whatever
    // the order and the spelling "3p" around the badfilter option.
    row("badfilter, options in another order", "||x.com^$script,3p\n||x.com^$3p,badfilter,script",
        "http://x.com/a.js", false, "script", "y.com");
    // The cancelled rule must be the same in its options too. Here one has $script and the other
    // has no type, so the rule stays in force.
    row("badfilter other rule", "||x.com^$script\n||x.com^$badfilter", "http://x.com/a.js", true, "script");
    // A rule with an option that is not supported is dropped whole. Ignoring just the option would
    // leave "||x.com^", which would block the site's requests.
    row("popup skipped", "||x.com^$popup", "http://x.com/", false);
    row("csp skipped", "||x.com^$csp=script-src 'none'", "http://x.com/", false);
    row("unknown option skipped", "||x.com^$foo", "http://x.com/", false);
    row("cosmetic skipped", "x.com##.ad", "http://x.com/", false);
    row("scriptlet skipped", "x.com##+js(nowebrtc)", "http://x.com/", false);
    row("comment skipped", "! ||x.com^", "http://x.com/", false);
    // A bare host and "||tracker.net^" mean the same rule, so the one form cancels the other. The
    // next row shows this for a hosts line.
    row("badfilter cancels a bare host", "tracker.net\n||tracker.net^$badfilter", "http://tracker.net/x", false,
        "image", "", true);
    row("badfilter cancels a hosts line", "0.0.0.0 tracker.net\n||tracker.net^$badfilter", "http://tracker.net/x",
        false);
    // The line starts and ends with a slash, yet the last slash belongs to the value of replace=.
    // Read as an expression, its first alternative "theme/app.js" would match this address and
    // block it.
    row("options ending in a slash", "/theme/app.js|$script,replace=/a/b/", "http://x.com/theme/app.js", false,
        "script");
    // Rules whose tokens are common wait under the names they must meet instead.
    row("anchored host, common tokens", "||x.com/js/", "http://cdn.x.com/js/a.js", true, "script");
    // The host's name appears here in the path. A rule filed under its host must still be checked
    // against the real host of the address.
    row("anchored host, another host", "||x.com/js/", "http://y.com/js/x.com/js/", false, "script");
    row("anchored host, longer host", "||x.com/js/", "http://x.com.y.net/js/", false, "script");
    row("entity, common tokens", "/js/$domain=shop.*", "http://cdn.net/js/", true, "script", "www.shop.co.uk");
    // "shop" is a subdomain label here, and the site's name is "example", so "shop.*" does not
    // apply.
    row("entity, a longer name", "/js/$domain=shop.*", "http://cdn.net/js/", false, "script", "shop.example.com");
    row("to, common tokens", "/js/$to=cdn.com", "http://a.cdn.com/js/", true, "script");
    row("to, another host", "/js/$to=cdn.com", "http://cdn.net/js/", false, "script");
    row("two tokens, both there", "/ads/banner/", "http://x.com/ads/banner/1.png", true);
    // "banner" is there but "ads" is not. Finding the rule through one of its tokens must not
    // stand in for matching all of it.
    row("two tokens, one there", "/ads/banner/", "http://x.com/banner/1.png", false);
    // A regex runs only where the plain pieces of every match of it are.
    row("regex pieces", "/ad[0-9]+\\/banner\\.gif/", "http://x.com/ad12/banner.gif", true);
    row("regex pieces, one missing", "/ad[0-9]+\\/banner\\.gif/", "http://x.com/ad12/banner.png", false);
    // The pieces taken from the expression have to be looked for without regard to case, or the
    // address would be ruled out before the expression is tried.
    row("regex pieces, any case", "/AdFrame\\/x/", "http://x.com/adframe/x", true);
    row("regex pieces, case matched", "/AdFrame\\/x/$match-case", "http://x.com/adframe/x", false);
    // "nn" and "d" are alternatives, so neither may be required. What holds for all matches is
    // "ba" before the group and "er/top" after it.
    row("regex pieces around a group", "/ba(nn|d)er\\/top/", "http://x.com/bader/top", true);
    // "(?i)" turns case off from inside the expression, although the rule has $match-case.
    // Requiring "DS/x" literally would rule out "ads/x", which the expression does match.
    row("regex with its own case rule", "/a(?i)DS\\/x/$match-case", "http://x.com/ads/x", true);
    // With alternatives at the top level no piece is common to both. Requiring "banner.gif" would
    // lose the match through "adframe".
    row("regex alternatives", "/banner\\.gif|adframe/", "http://x.com/adframe", true);
    row("if false", "!#if env_firefox\n||x.com^\n!#endif", "http://x.com/", false);
    row("if true", "!#if env_chromium\n||x.com^\n!#endif", "http://x.com/", true);
    // The negated condition is false, so the first branch with y.com is left out and the #else
    // branch supplies the rule for x.com.
    row("if negated else", "!#if !env_chromium\n||y.com^\n!#else\n||x.com^\n!#endif", "http://x.com/", true);
    // A false condition has to stop at its own #endif, or the rest of the list would be lost with
    // it.
    row("after endif", "!#if env_safari\n||y.com^\n!#endif\n||x.com^", "http://x.com/", true);
}

// Decides each row twice, from the raw bytes and from a request built out of QUrls, so that both
// ways of making a request stay in step.
void TestBlockingMatcher::decisions()
{
    QFETCH(QString, rules);
    QFETCH(QString, url);
    QFETCH(QString, type);
    QFETCH(QString, site);
    QFETCH(bool, malware);
    QFETCH(bool, blocked);
    const auto matcher = compile(rules, malware);
    const Decision d = matcher->decide(request(url, type, site));
    // On failure the message shows the decision taken, not just that two booleans differ.
    QVERIFY2(d.blocked == blocked, qPrintable(decisionText(d)));
    // The same request through QUrl gives the same answer.
    const Request viaUrl = Request::fromUrl(QUrl(url), typeNamed(type),
                                            site.isEmpty() ? QUrl() : QUrl("https://" + site + "/"));
    QCOMPARE(matcher->decide(viaUrl).blocked, blocked);
}

// One line each with the reason it is refused. The reason is an int so that -1, which is no
// SkipReason, can mark the lines that must be accepted.
void TestBlockingMatcher::skipReasons_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("reason"); // -1: accepted

    const auto row = [](const char *name, const QString &line, int reason) { QTest::newRow(name) << line << reason; };
    row("rule", "||x.com^$script,3p,domain=a.com", -1);
    row("exception", "@@||x.com^", -1);
    row("hosts line", "0.0.0.0 x.com", -1);
    row("regex with options", "/a[0-9]+b/$image", -1);
    row("comment", "! a comment", int(SkipReason::Comment));
    // The header in brackets that opens many lists counts as a comment, not as a rule.
    row("header", "[Filter list 2.0]", int(SkipReason::Comment));
    row("hosts comment", "# a comment", int(SkipReason::Comment));
    row("empty", "   \t", int(SkipReason::Empty));
    row("element hiding", "x.com##.ad", int(SkipReason::Cosmetic));
    row("generic element hiding", "##.ad-banner", int(SkipReason::Cosmetic));
    row("element hiding exception", "x.com#@#.ad", int(SkipReason::Cosmetic));
    row("extended selector", "x.com#?#div:has(.ad)", int(SkipReason::Cosmetic));
    row("style injection", "x.com#$#.ad { display: none }", int(SkipReason::Cosmetic));
    row("HTML filter", "x.com##^script:has-text(ad)", int(SkipReason::Cosmetic));
    // This form uses "$$" and not "##". Taken for the start of options, the dollar would give the
    // wrong reason.
    row("HTML filter, other syntax", "x.com$$script[tag-content=\"ad\"]", int(SkipReason::Cosmetic));
    row("scriptlet", "x.com##+js(set-constant, ads, false)", int(SkipReason::Scriptlet));
    row("script injection", "x.com#%#window.ads = false;", int(SkipReason::Scriptlet));
    row("popup", "||x.com^$popup", int(SkipReason::UnsupportedOption));
    // Negation does not make an unsupported option harmless: the line is refused just like the
    // plain form.
    row("~popup", "||x.com^$~popup", int(SkipReason::UnsupportedOption));
    row("csp", "||x.com^$csp=default-src 'self'", int(SkipReason::UnsupportedOption));
    row("removeparam", "||x.com^$removeparam=utm_source", int(SkipReason::UnsupportedOption));
    row("header option", "||x.com^$header=via:1.1 google", int(SkipReason::UnsupportedOption));
    row("permissions", "||x.com^$permissions=browsing-topics=()", int(SkipReason::UnsupportedOption));
    row("unknown", "||x.com^$frobnicate", int(SkipReason::UnsupportedOption));
    // The final slash closes the value of ipaddress=, not the expression. The options must be
    // split off after the expression's own closing slash for the reason to come out as an
    // unsupported option.
    row("regex, options ending in a slash", "/^https:\\/\\/x\\.com\\//$doc,ipaddress=/^1\\.2/",
        int(SkipReason::UnsupportedOption));
    // The opposite case: the dollar lies inside the expression, and "|banner/" after it must not
    // be read as options.
    row("regex holding a dollar", "/ads$|banner/", -1);
    row("negated important", "||x.com^$~important", int(SkipReason::UnsupportedOption));
    row("regex domain", "||x.com^$domain=/a.*/", int(SkipReason::UnsupportedOption));
    row("bad regex", "/(unclosed[/", int(SkipReason::BadRegex));
    // The line has 5008 characters, the 8 of "||x.com/" and 5000 more.
    row("too long", "||x.com/" + QString(5000, 'a'), int(SkipReason::TooLong));
    // Though it starts with "!", a directive is counted as inactive, not as a comment.
    row("directive", "!#include other.txt", int(SkipReason::Inactive));
    // A lone star without options would block all requests, so it is refused. With options that
    // narrow it, as in the denyallow rows above, a star is accepted.
    row("matches everything", "*", int(SkipReason::Invalid));
    row("empty options", "||x.com^$", int(SkipReason::Invalid));
    row("blank inside", "||x.com/a b", int(SkipReason::Invalid));
    // The NUL is added as a QChar, so it becomes part of the string and does not end it.
    row("NUL inside", QStringLiteral("||x.com/a") + QChar(0) + "b", int(SkipReason::Invalid));
}

// Gives the line to the parser alone to learn the reason, then compiles it as a list to check that
// the refusal also holds there.
void TestBlockingMatcher::skipReasons()
{
    QFETCH(QString, line);
    QFETCH(int, reason);
    // The parser gets a plain pointer; the static in fixtureSuffixes() keeps the table alive for
    // as long as the parser needs it.
    RuleParser parser(fixtureSuffixes().get());
    Rule rule;
    SkipReason why = SkipReason::Empty;
    const QByteArray utf8 = line.toUtf8();
    // The length is passed explicitly, so a NUL in the middle does not cut the line short before
    // the parser sees it.
    const bool accepted = parser.parse(std::string_view(utf8.constData(), size_t(utf8.size())), rule, why);
    // An accepted line ends the test here, as there is no reason to compare. If it is refused
    // after all, the message names the reason given.
    if (reason < 0) {
        QVERIFY2(accepted, qPrintable(skipReasonName(why)));
        return;
    }
    QVERIFY(!accepted);
    // Comparing names instead of numbers makes a failure readable.
    QCOMPARE(skipReasonName(why), skipReasonName(SkipReason(reason)));
    // A skipped line blocks nothing, not even the host it names.
    QVERIFY(!compile(line)->decide(request("http://x.com/a b", "image")).blocked);
}

// Each host has two expected answers, with the suffix table and without it, so the rows also show
// where the fallback is coarser than the list.
void TestBlockingMatcher::registrableDomain_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("withList");
    QTest::addColumn<QString>("withoutList"); // the fallback: the last two labels

    QTest::newRow("plain") << "www.example.com" << "example.com" << "example.com";
    QTest::newRow("two-level suffix") << "a.b.example.co.uk" << "example.co.uk" << "co.uk";
    // The suffix here has two labels, so the site needs three. The fallback sees blogspot.com and
    // would count all blogs as one site.
    QTest::newRow("private suffix") << "x.blogspot.com" << "x.blogspot.com" << "blogspot.com";
    QTest::newRow("wildcard") << "a.b.ck" << "a.b.ck" << "b.ck";
    QTest::newRow("wildcard exception") << "a.www.ck" << "www.ck" << "www.ck";
    // "*.kobe.jp" would make city.kobe.jp a suffix, but an exception names it, so it is
    // registrable itself. In the next row y.kobe.jp has no exception and the name needs one more
    // label.
    QTest::newRow("exception under wildcard") << "x.city.kobe.jp" << "city.kobe.jp" << "kobe.jp";
    QTest::newRow("under wildcard") << "x.y.kobe.jp" << "x.y.kobe.jp" << "kobe.jp";
    // A suffix by itself has nothing registrable and gives an empty result; the fallback cannot
    // know this and returns the host.
    QTest::newRow("the suffix itself") << "co.uk" << "" << "co.uk";
    // A top label not in the list is treated as a suffix of one label.
    QTest::newRow("unknown top level") << "a.b.internal" << "b.internal" << "b.internal";
    QTest::newRow("IPv4") << "192.168.1.10" << "192.168.1.10" << "192.168.1.10";
    QTest::newRow("IPv6") << "[::1]" << "[::1]" << "[::1]";
}

void TestBlockingMatcher::registrableDomain()
{
    QFETCH(QString, host);
    QFETCH(QString, withList);
    QFETCH(QString, withoutList);
    const std::string h = host.toStdString();
    QCOMPARE(QString::fromStdString(std::string(fixtureSuffixes()->registrableDomain(h))), withList);
    // A failed load must leave an object that can still be used, answering with the fallback.
    PublicSuffix missing;
    QVERIFY(!missing.load(QStringLiteral("/nonexistent/public_suffix_list.dat")));
    QCOMPARE(QString::fromStdString(std::string(missing.registrableDomain(h))), withoutList);
}

// The numbers are tied to the fixture files: a line added to either list has to be counted here as
// well, under the right reason.
void TestBlockingMatcher::fixtureListsCounted()
{
    const CompileResult result = compileFixture();
    QCOMPARE(result.stats.size(), 2);
    const ListStats &fixture = result.stats[0];
    QVERIFY(fixture.readable);
    QCOMPARE(fixture.accepted, 14);
    // The skip counters are an array indexed by the enum's value.
    const auto skipped = [&fixture](SkipReason r) { return fixture.skipped[size_t(r)]; };
    QCOMPARE(skipped(SkipReason::Comment), 4);
    QCOMPARE(skipped(SkipReason::Empty), 2);
    QCOMPARE(skipped(SkipReason::Cosmetic), 2);
    QCOMPARE(skipped(SkipReason::Scriptlet), 2);
    QCOMPARE(skipped(SkipReason::UnsupportedOption), 2);
    QCOMPARE(skipped(SkipReason::BadRegex), 1);
    QCOMPARE(skipped(SkipReason::Inactive), 5);
    QCOMPARE(skipped(SkipReason::Cancelled), 1);
    // The sum of the counts above: 4 + 2 + 2 + 2 + 2 + 1 + 5 + 1 = 19. A skip under a reason not
    // checked here would show up in this total.
    QCOMPARE(fixture.skippedTotal(), 19);
    QFile file(fixture.source.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Counts newlines, which equals the number of lines as long as the file's last line ends with
    // one.
    QCOMPARE(fixture.lines, file.readAll().count('\n'));
    // A cancelled rule moved from accepted to skipped: every line is counted once.
    QCOMPARE(fixture.accepted + fixture.skippedTotal(), fixture.lines);

    const ListStats &malware = result.stats[1];
    QCOMPARE(malware.accepted, 3);
    QCOMPARE(malware.skippedTotal(), 1);
    // This gives 16. The $badfilter line is counted as accepted, since it was understood, but the
    // matcher has nothing to match with it.
    QCOMPARE(result.matcher->ruleCount(), 14 - 1 + 3); // the $badfilter rule is no rule to match
}

// Checks what a decision says about itself: the rule as written in the list, the list's label and
// the flags.
void TestBlockingMatcher::decisionNamesRuleAndList()
{
    const auto matcher = compileFixture().matcher;
    Decision d = matcher->decide(request("http://adserver.test/x.png", "image", "news.test"));
    QVERIFY(d.blocked);
    QCOMPARE(d.rule, QStringLiteral("||adserver.test^"));
    QCOMPARE(d.list, QStringLiteral("Fixture"));
    QVERIFY(!d.malware && !d.important);

    d = matcher->decide(request("http://adserver.test/allowed", "image", "news.test"));
    QVERIFY(!d.blocked);
    // An exception is reported too, so a request let through by a rule can be told from one that
    // met no rule.
    QCOMPARE(d.rule, QStringLiteral("@@||adserver.test/allowed^"));

    d = matcher->decide(request("http://strong.test/", "script", "news.test"));
    QVERIFY(d.blocked && d.important);

    d = matcher->decide(request("https://www.phishing.example.com/login", "document"));
    QVERIFY(d.blocked && d.malware);
    // The rule is named as the list spells it, a bare host, and not in an expanded "||...^" form.
    // The request was for a subdomain, so the name is not taken from the address either.
    QCOMPARE(d.rule, QStringLiteral("phishing.example.com"));
    QCOMPARE(d.list, QStringLiteral("Fixture malware"));

    d = matcher->decide(request("https://news.test/", "document"));
    QVERIFY(!d.blocked);
    // No rule had a say, so the name is empty, unlike the exception above.
    QVERIFY(d.rule.isEmpty());
}

// Saves each compiled list, loads it back and builds a second matcher from the loaded lists alone.
// The two must then agree on counts, statistics and decisions.
void TestBlockingMatcher::cacheRoundTrip()
{
    const CompileResult compiled = compileFixture();
    QTemporaryDir cache;
    const QString suffixes = QFINDTESTDATA("data/blocking/suffixes.dat");
    Matcher::Lists loaded;
    for (const std::shared_ptr<const CompiledList> &list : compiled.lists) {
        const QString path = compiledcache::filePath(cache.path(), list->source());
        // The key is made from the list and the suffix file together, and load() is given the same
        // key that save() got.
        const compiledcache::Key key = compiledcache::keyFor(list->source(), suffixes);
        QVERIFY(compiledcache::save(path, key, *list));
        QString why;
        auto back = compiledcache::load(path, list->source(), key, &why);
        QVERIFY2(back, qPrintable(why));
        loaded.push_back(back);
    }
    // The $badfilter rules are gathered from all loaded lists before the matcher is built. Without
    // them the cancelled rule would come back to life, and the decisions below would differ.
    const Matcher matcher(loaded, fixtureSuffixes(), Matcher::badfiltersOf(loaded));
    QCOMPARE(matcher.ruleCount(), compiled.matcher->ruleCount());
    const QList<ListStats> stats = matcher.listStats();
    QCOMPARE(stats.size(), compiled.stats.size());
    for (int i = 0; i < stats.size(); ++i) {
        QCOMPARE(stats[i].source.label, compiled.stats[i].source.label);
        QCOMPARE(stats[i].accepted, compiled.stats[i].accepted);
        QCOMPARE(stats[i].lines, compiled.stats[i].lines);
        QVERIFY(stats[i].skipped == compiled.stats[i].skipped);
    }
    int blocked = 0;
    for (const Request &r : fixtureRequests()) {
        const Decision a = compiled.matcher->decide(r);
        const Decision b = matcher.decide(r);
        // The text is compared, not just the blocked flag, so a cached list that blocks for
        // another reason is noticed too.
        QCOMPARE(decisionText(b), decisionText(a));
        // The bool adds one for each blocked request; the check after the loop keeps the
        // comparison from passing on requests that no rule touches.
        blocked += a.blocked;
    }
    QVERIFY(blocked > 20); // the addresses did meet the rules
}

// A cache file must be refused when its key does not fit, both for a different list and for the
// same list with new contents.
void TestBlockingMatcher::cacheRefusedForOtherLists()
{
    const CompileResult compiled = compileFixture();
    QTemporaryDir cache;
    const QString suffixes = QFINDTESTDATA("data/blocking/suffixes.dat");
    const std::shared_ptr<const CompiledList> &fixture = compiled.lists.front();
    const QString path = compiledcache::filePath(cache.path(), fixture->source());
    QVERIFY(compiledcache::save(path, compiledcache::keyFor(fixture->source(), suffixes), *fixture));
    // Another list, or the same list changed since: not this file.
    const ListSource other = fixtureLists().at(1);
    // Looks for the malware list in the file written for the ads list, with a correct key for the
    // malware list.
    QVERIFY(!compiledcache::load(path, other, compiledcache::keyFor(other, suffixes)));
    QTemporaryDir copies;
    // Works on a copy, because the list is about to be changed and the fixture itself must stay as
    // other tests expect it.
    ListSource changed = fixture->source();
    changed.path = copies.filePath("fixture.txt");
    QVERIFY(QFile::copy(fixture->source().path, changed.path));
    // Taken before the append, so it describes the old contents.
    const compiledcache::Key before = compiledcache::keyFor(changed, suffixes);
    QVERIFY(compiledcache::save(path, before, *fixture));
    QFile file(changed.path);
    QVERIFY(file.open(QIODevice::Append));
    file.write("||added.test^\n");
    file.close();
    QString why;
    // Same path and same source, but the key is computed anew after the append and no longer fits
    // the saved one.
    QVERIFY(!compiledcache::load(path, changed, compiledcache::keyFor(changed, suffixes), &why));
    QCOMPARE(why, QStringLiteral("made from another list"));
    // The counter-check: with the old key the file still loads, so it was the key and not a
    // damaged file that caused the refusal. It also shows that load() compares the key it is
    // given, so callers have to compute a current one from the list.
    QVERIFY(compiledcache::load(path, changed, before));
}

// Allowing a site switches off ad rules for pages on that host, while rules from a malware list go
// on blocking there.
void TestBlockingMatcher::allowedSiteKeepsMalwareBlocked()
{
    QTemporaryDir cache;
    Blocker blocker(Blocker::Config{fixtureLists(), QFINDTESTDATA("data/blocking/suffixes.dat"), cache.path(), QString(), {}});
    const Request ad = request("http://adserver.test/x.png", "image", "news.test");
    const Request malware = request("http://evil-downloads.test/x.exe", "other", "news.test");
    // Nothing has started the blocker; this first decide() starts it and waits for the lists.
    QVERIFY(blocker.decide(ad).blocked);
    // Capitals and a final dot on purpose: the name has to be brought to one form, or the lookup
    // of "news.test" below would miss it.
    blocker.setAllowedSite(QStringLiteral("News.Test."), true);
    QVERIFY(blocker.isAllowedSite(QStringLiteral("news.test")));
    // Allowing a host does not extend to its subdomains, unlike the host rules of the lists.
    QVERIFY(!blocker.isAllowedSite(QStringLiteral("www.news.test")));
    const Decision allowed = blocker.decide(ad);
    // The flag tells this apart from a request that an exception let through or that no rule met.
    QVERIFY(!allowed.blocked && allowed.allowedSite);
    QVERIFY(blocker.decide(malware).blocked);
    // Only that site: the same ad on another page is still blocked.
    QVERIFY(blocker.decide(request("http://adserver.test/x.png", "image", "www.news.test")).blocked);
    // Taken back with the plain spelling although it was added as "News.Test.", and the list must
    // end up empty.
    blocker.setAllowedSite(QStringLiteral("news.test"), false);
    QVERIFY(blocker.allowedSites().isEmpty());
    QVERIFY(blocker.decide(ad).blocked);
}

// Covers both ways of starting: decide() on a blocker that nobody started, and start() followed by
// a wait. The first run compiles the lists and fills the cache, the second must load from it.
void TestBlockingMatcher::decideWaitsForTheWorker()
{
    QTemporaryDir cache;
    // Both blockers get this same config, and with it the same cache directory, which is empty at
    // first.
    const Blocker::Config config{fixtureLists(), QFINDTESTDATA("data/blocking/suffixes.dat"), cache.path(), QString(), {}};
    const Request ad = request("http://adserver.test/x.png", "image", "news.test");
    {
        // The inner block destroys the first blocker before the second is built, so the second has
        // nothing but the cache to build on.
        Blocker blocker(config);
        // Set up before anything can start the blocker, so the signal cannot be missed.
        QSignalSpy ready(&blocker, &Blocker::ready);
        QVERIFY(!blocker.isReady());
        QVERIFY(!blocker.waitUntilReady(50)); // nobody started it
        // The engine's IO thread asks before anyone started the blocker: it starts and waits.
        bool blocked = false;
        // The lambda refers to local variables, so the thread has to be finished before they go
        // out of scope.
        std::unique_ptr<QThread> io(QThread::create([&] { blocked = blocker.decide(ad).blocked; }));
        io->start();
        // Waiting for the thread to end also makes it sound to read "blocked" here without a lock.
        QVERIFY(io->wait(30000));
        QVERIFY(blocked);
        QVERIFY(blocker.isReady());
        // The signal may have been recorded before this line. Then wait() sees no new one and
        // returns false after its time is up, and the count shows that it did come, once.
        QVERIFY(ready.wait(5000) || ready.count() == 1);
        QVERIFY(!blocker.loadedFromCache());
        QCOMPARE(blocker.listStats().size(), 2);
    }
    Blocker again(config);
    again.start();
    QVERIFY(again.waitUntilReady(30000));
    // Without this check the test would pass just as well if the lists were compiled a second
    // time.
    QVERIFY(again.loadedFromCache());
    QVERIFY(again.decide(ad).blocked);
    // The statistics come from the cache as well. value(0) gives an empty entry if the list is
    // empty, so the comparison fails instead of the test crashing.
    QCOMPARE(again.listStats().value(0).accepted, 14);
}

// Builds a small system tree in a scratch directory and points the lookup at it through the
// environment, so the result does not depend on which lists the machine has installed.
void TestBlockingMatcher::systemListsUnderRoot()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("thirdparties/easylist"));
    QVERIFY(QDir(root.path()).mkpath("thirdparties/urlhaus-filter"));
    QVERIFY(QDir(root.path()).mkpath("ublock"));
    for (const char *path : {"thirdparties/easylist/easylist.txt", "thirdparties/urlhaus-filter/urlhaus-filter-online.txt",
                             "ublock/badlists.txt"}) {
        QFile f(root.filePath(path));
        // Opening for writing creates an empty file. That is enough, since the lookup is checked
        // for what it finds and not for the rules inside.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Has to be set before systemRoot() and defaultLists() are called, as they look under this
    // root.
    qputenv(listsources::kRootVariable, root.path().toLocal8Bit());
    QCOMPARE(listsources::systemRoot(), root.path());
    const QList<ListSource> lists = listsources::defaultLists();
    // Removed before the lists are checked: a failing check leaves the function at once, and the
    // variable would stay set for whatever runs later in this process.
    qunsetenv(listsources::kRootVariable);
    // The list of lists is no filter list; the missing lists are left out; the user's always counts.
    QCOMPARE(lists.size(), 3);
    // The order is part of what is checked: ads, then malware, then the user's own list last.
    QCOMPARE(lists[0].label, QStringLiteral("EasyList"));
    QVERIFY(!lists[0].malware);
    QCOMPARE(lists[1].label, QStringLiteral("URLhaus malware"));
    QVERIFY(lists[1].malware);
    QVERIFY(lists[2].user);
    QVERIFY(lists[2].path.endsWith(QStringLiteral("/Turnbuckle/filters.txt")));
    // The test's scratch home, never the user's own.
    QVERIFY(lists[2].path.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
}

// The class with Q_OBJECT is defined in this .cpp, so the code that moc generates for it has to be
// included after the class, as the next line does.
TURNBUCKLE_TEST_MAIN(TestBlockingMatcher)
#include "tst_blocking_matcher.moc"
