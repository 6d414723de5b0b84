/*
 * Turns one filter-list line at a time into a Rule or a reason for skipping it. parse() resets the
 * rule, tries the cheap rejections and directives first, then hosts-file lines and bare hosts, and
 * splits what remains into pattern and options. The rule's strings are views into the caller's
 * line, its lowercased copy or m_converted, so the caller's buffer must live as long as the rule
 * is used. The stack of conditional blocks carries over between calls, so a list's lines must
 * arrive in file order.
 */
#include "blocking/ruleparser.h"

#include "blocking/pattern.h"
#include "blocking/publicsuffix.h"

#include <QUrl>
#include <algorithm>
#include <cstring>

namespace blocking {

namespace {

using sv = std::string_view;

// A fixed ASCII set: std::isspace depends on the locale and is undefined for negative values,
// which UTF-8 bytes become where char is signed.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The result still points into the same buffer as s, which lowered() relies on when it computes
// offsets.
sv trimmed(sv s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A literal prefix: its length is known where it is written, so the comparison is a
// few instructions in place.
template<size_t N>
bool startsWith(sv s, const char (&prefix)[N])
{
    // N counts the literal's terminating zero, hence N - 1. The size test comes first so that
    // memcmp stays within the view.
    return s.size() >= N - 1 && std::memcmp(s.data(), prefix, N - 1) == 0;
}

// ASCII only. UTF-8 bytes from 0x80 up pass unchanged and no length changes, so offsets in the
// lowered copy match those in the line.
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

constexpr bool isAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr bool isHostChar(char c)
{
    return isAlnum(c) || c == '-' || c == '.' || c == '_';
}

// What kinds of character a line holds, found in one pass: most lines need none of
// the searches that look for the rarer ones.
namespace kind {
// The eight flags fill the unsigned char of a table entry; a ninth would need a wider element
// type.
enum : unsigned {
    Blank = 1 << 0,   // space or tab
    Hash = 1 << 1,
    Dollar = 1 << 2,
    Nul = 1 << 3,
    Upper = 1 << 4,
    NotHost = 1 << 5, // anything a host name cannot hold
    Bar = 1 << 6,
    Control = 1 << 7, // below 0x20
};
}

struct KindTable
{
    unsigned char of[256] = {};
    constexpr KindTable()
    {
        for (int c = 0; c < 256; ++c) {
            // Bytes from 0x80 up match no range in isHostChar, so non-ASCII text counts as
            // NotHost. A tab collects NotHost, Blank and Control: 32 + 1 + 128 = 161.
            unsigned k = isHostChar(char(c)) ? 0u : unsigned(kind::NotHost);
            if (c == ' ' || c == '\t')
                k |= kind::Blank;
            if (c == '#')
                k |= kind::Hash;
            if (c == '$')
                k |= kind::Dollar;
            if (c == 0)
                k |= kind::Nul;
            if (c >= 'A' && c <= 'Z')
                k |= kind::Upper;
            if (c == '|')
                k |= kind::Bar;
            if (c < 0x20)
                k |= kind::Control;
            of[c] = static_cast<unsigned char>(k);
        }
    }
};
constexpr KindTable kKinds;

unsigned kindsOf(sv line)
{
    // Four at a time: every line passes here once or twice.
    const auto *p = reinterpret_cast<const unsigned char *>(line.data());
    const auto *end = p + line.size();
    // Four separate accumulators keep the ORs independent of each other. The result tells which
    // kinds occur, not where: "Ads.com" gives Upper alone.
    unsigned a = 0, b = 0, c = 0, d = 0;
    for (; end - p >= 4; p += 4) {
        a |= kKinds.of[p[0]];
        b |= kKinds.of[p[1]];
        c |= kKinds.of[p[2]];
        d |= kKinds.of[p[3]];
    }
    for (; p < end; ++p)
        a |= kKinds.of[*p];
    return a | b | c | d;
}

// Calls f on each part of s between separators, empty parts included, until f says stop.
template<typename F>
bool forEachPart(sv s, char separator, F &&f)
{
    // The body runs at least once, so an empty s yields one empty part, and "a||b" split at '|'
    // yields "a", "" and "b".
    while (true) {
        const size_t end = s.find(separator);
        if (!f(s.substr(0, end)))
            return false;
        if (end == sv::npos)
            return true;
        s.remove_prefix(end + 1);
    }
}

// Judges by shape: four groups of one to three digits, without comparing a group to 255. "1.2.3"
// fails with two dots, "1..2.3" fails at the second dot because no digit precedes it.
bool isIpv4(sv s)
{
    int parts = 0, digits = 0;
    for (char c : s) {
        if (c == '.') {
            if (digits == 0)
                return false;
            ++parts;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > 3)
                return false;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0;
}

// The element hiding and injection markers: "##", "#@#", "#?#", "#$#", "#%#" and their
// exception forms, and the "$$" HTML filters of some lists.
enum class Marker { None, Cosmetic, Scriptlet };

Marker cosmeticMarker(sv line, unsigned kinds)
{
    // Without a "#" only the dollar forms are possible, and the kinds bits save both searches on a
    // line that has no "$" either.
    if (!(kinds & kind::Hash))
        return (kinds & kind::Dollar) && (line.find("$$") != sv::npos || line.find("$@$") != sv::npos)
            ? Marker::Cosmetic
            : Marker::None;
    // Each "#" is tried in turn, since an earlier one may be part of an address. In "a.com#@?#div"
    // the first leaves "@?#div"; dropping "@" gives "?#div", skip becomes 1, and the "#" found
    // there makes it a marker with the body "div".
    for (size_t i = line.find('#'); i != sv::npos; i = line.find('#', i + 1)) {
        sv rest = line.substr(i + 1);
        if (!rest.empty() && rest.front() == '@')
            rest.remove_prefix(1);
        size_t skip = 0;
        if (!rest.empty() && (rest.front() == '?' || rest.front() == '$' || rest.front() == '%'))
            skip = 1;
        if (rest.size() > skip && rest[skip] == '#') {
            sv body = rest.substr(skip + 1);
            // rest.front() can be '%' only when skip is 1, so this test means "#%#" or "#@%#". The
            // "+js" forms count as scriptlets after the other markers too.
            if (rest.front() == '%' || startsWith(body, "+js(") || startsWith(body, "+js "))
                return Marker::Scriptlet;
            return Marker::Cosmetic;
        }
    }
    if ((kinds & kind::Dollar) && (line.find("$$") != sv::npos || line.find("$@$") != sv::npos))
        return Marker::Cosmetic;
    return Marker::None;
}

// The first "$" in a line from "/" to "/" that options follow: unescaped, and then a
// name such as "doc" or "~third-party" that a comma, a "=" or the end closes.
size_t optionsStart(sv body)
{
    // Starting at 1 means body[at - 1] exists. In "/ads/$replace=/a/b/" the "$" at 5 is followed
    // by the name "replace", so 5 is returned; in "/ads$/" the name would be "/", which is no
    // option, so the line stays a regex.
    for (size_t at = body.find('$', 1); at != sv::npos; at = body.find('$', at + 1)) {
        if (body[at - 1] == '\\')
            continue;
        sv name = body.substr(at + 1);
        if (!name.empty() && name.front() == '~')
            name.remove_prefix(1);
        name = name.substr(0, name.find_first_of(",="));
        const auto nameChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; };
        if (!name.empty() && std::all_of(name.begin(), name.end(), nameChar))
            return at;
    }
    return sv::npos;
}

struct TypeName
{
    sv name;
    ResourceType type;
};
// Several names share one type. The comparison is exact and options are taken from the line as
// written, so "Script" is not found.
constexpr TypeName kTypeNames[] = {
    {"script", ResourceType::Script},
    {"image", ResourceType::Image},
    {"stylesheet", ResourceType::Stylesheet},
    {"css", ResourceType::Stylesheet},
    {"xmlhttprequest", ResourceType::XmlHttpRequest},
    {"xhr", ResourceType::XmlHttpRequest},
    {"subdocument", ResourceType::Subdocument},
    {"frame", ResourceType::Subdocument},
    {"media", ResourceType::Media},
    {"font", ResourceType::Font},
    {"websocket", ResourceType::WebSocket},
    {"ping", ResourceType::Ping},
    {"beacon", ResourceType::Ping},
    {"other", ResourceType::Other},
    {"document", ResourceType::Document},
    {"doc", ResourceType::Document},
};

// Splitting at '|' before '&' makes "&&" bind tighter than "||". For "env_x || env_chromium &&
// !cap_y" the first alternative is false; in the second, env_chromium is true and the unknown
// cap_y is false but negated, so the whole is true.
bool evaluateCondition(sv expression)
{
    // The lists branch on the capabilities of the blocker. This one runs in a
    // Chromium engine and has no HTML filtering, so the branches written for exactly
    // that are the ones to take; a token we do not know names something we lack.
    bool any = false;
    forEachPart(expression, '|', [&](sv alternative) {
        if (alternative.empty())
            return true; // the second bar of "||"
        bool all = true;
        forEachPart(alternative, '&', [&](sv term) {
            term = trimmed(term);
            if (term.empty())
                return true;
            bool negated = false;
            // Each "!" toggles the sign, so "!!x" equals "x"; trimming again lets blanks follow
            // the "!".
            while (!term.empty() && term.front() == '!') {
                negated = !negated;
                term = trimmed(term.substr(1));
            }
            const bool value = term == "env_chromium";
            all = all && (value != negated);
            return true;
        });
        any = any || all;
        return true;
    });
    return any;
}

// FNV-1a, 64 bits, continued over several pieces.
quint64 keyHash(quint64 h, sv s)
{
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}
constexpr quint64 kKeySeed = 14695981039346656037ull;

} // namespace

// Keeps the pointer without owning it, so the suffix list must outlive the parser.
RuleParser::RuleParser(const PublicSuffix *suffixes)
    : m_suffixes(suffixes)
{
}

// Errs on the side of true: "badfilter" inside an address passes as well, and parse() then sorts
// it out. The test is case-sensitive, as is the one in parseOptions().
bool RuleParser::mayMatterForBadfilters(sv line)
{
    return startsWith(trimmed(line), "!#") || line.find("badfilter") != sv::npos;
}

// part must point into m_line, as the pointer difference is meaningless for other buffers, and
// parse() must have set both line views first. In "@@||Ads.com^" the part "Ads.com" at offset 4
// becomes "ads.com" at offset 4.
sv RuleParser::lowered(sv part) const
{
    // Lowercasing keeps every byte in its place: the same part of the lowered copy.
    return sv(m_lowerLine.data() + (part.data() - m_line.data()), part.size());
}

// A hosts-file line or a bare host: the whole site, as "||host^" says it, and so
// cancelled by "||host^$badfilter" too.
void RuleParser::wholeHost(sv host, Rule &rule)
{
    // host must be lowercase already, because both the pattern and the key take it as it is.
    rule.pattern = host;
    rule.hostAnchor = rule.pureHost = true;
    rule.types = kAllTypes;
    rule.badfilterKey = keyHash(keyHash(keyHash(kKeySeed, "||"), host), "^");
}

bool RuleParser::parseDirective(sv line)
{
    if (startsWith(line, "!#if ")) {
        const bool taken = evaluateCondition(line.substr(5));
        // Pushed even inside an inactive block, so that a nested "!#endif" closes its own "!#if"
        // and not the outer one.
        m_conditions.push_back(taken);
        m_inactiveDepth += !taken;
        return true;
    }
    if (line == "!#else" || startsWith(line, "!#else ")) {
        if (!m_conditions.empty()) {
            // The depth counts false entries, so it must be adjusted from the old value before the
            // flip: a true entry about to turn false adds one, a false one takes one off. An
            // "!#else" with no open block is ignored.
            m_inactiveDepth += m_conditions.back() ? 1 : -1;
            m_conditions.back() = !m_conditions.back();
        }
        return true;
    }
    if (line == "!#endif" || startsWith(line, "!#endif ")) {
        if (!m_conditions.empty()) {
            m_inactiveDepth -= !m_conditions.back();
            m_conditions.pop_back();
        }
        return true;
    }
    // "!#include" and the rest: a list we do not fetch, or nothing.
    return startsWith(line, "!#");
}

// kinds must describe the whole line, and m_line must be set, because the last label goes through
// lowered().
bool RuleParser::looksLikeBareHost(sv line, unsigned kinds)
{
    if (line.size() < 4 || (kinds & kind::NotHost))
        return false;
    // Accepted before the last label is examined, since a numeric label would fail the alphabetic
    // test below.
    if (isIpv4(line))
        return true;
    if (line.find('.') == sv::npos)
        return false;
    // Leading, trailing and doubled dots show up as empty labels and fail here. 63 is the longest
    // label DNS permits.
    const bool labelsFit = forEachPart(line, '.', [](sv label) {
        return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-';
    });
    if (!labelsFit)
        return false;
    const sv tld = line.substr(line.rfind('.') + 1);
    // Whatever the suffix list holds (or whether it is there at all) decides this line.
    m_consultedSuffixes = true;
    if (m_suffixes && m_suffixes->isLoaded())
        return m_suffixes->isKnownTopLevel(lowered(tld));
    // Alphanumeric minus digits leaves ASCII letters: "ads.net" passes, "ads.n1" does not.
    return tld.size() >= 2 && std::all_of(tld.begin(), tld.end(), [](char c) { return isAlnum(c) && !(c >= '0' && c <= '9'); });
}

// "a.com|~b.a.com|shop.*" into conditions; false if any entry is something we cannot
// match (a regex, an empty name, a negation where none is allowed).
bool RuleParser::parseDomains(sv value, bool negationAllowed, std::vector<DomainCondition> &out)
{
    // domain= and from= append to the same vector, so success is measured from the size on entry.
    // After a failure, entries already added stay in out; the caller then rejects the whole rule.
    const size_t before = out.size();
    const bool ok = forEachPart(value, '|', [&](sv entry) {
        DomainCondition d;
        if (!entry.empty() && entry.front() == '~') {
            if (!negationAllowed)
                return false;
            d.negated = true;
            entry.remove_prefix(1);
        }
        // More than two characters means something is left in front of ".*": "~shop.*" becomes
        // negated, entity, name "shop". A lone ".*" keeps its dot and is refused below.
        if (entry.size() > 2 && entry.substr(entry.size() - 2) == ".*") {
            d.entity = true;
            entry.remove_suffix(2);
        }
        if (entry.empty() || entry.front() == '/' || entry.front() == '.' || entry.back() == '.')
            return false;
        bool ascii = true;
        for (char c : entry) {
            if (static_cast<unsigned char>(c) >= 0x80)
                ascii = false;
            else if (!isHostChar(c))
                return false;
        }
        if (ascii) {
            d.name = lowered(entry);
        } else {
            // QUrl::toAce gives an empty result for a name it cannot convert, and that rejects the
            // entry.
            const QByteArray ace = QUrl::toAce(QString::fromUtf8(entry.data(), qsizetype(entry.size()))).toLower();
            if (ace.isEmpty())
                return false;
            // The name becomes a view of the stored string. Appending to a deque leaves existing
            // elements in place, so views taken earlier in the same line stay valid; a vector
            // could move its strings when it grows.
            d.name = m_converted.emplace_back(ace.constData(), size_t(ace.size()));
        }
        out.push_back(d);
        return true;
    });
    return ok && out.size() > before;
}

bool RuleParser::parseOptions(sv options, Rule &rule, bool &typesGiven)
{
    quint16 positive = 0, negative = 0;
    bool first = false, third = false;
    m_keptOptions.clear();
    const bool ok = forEachPart(options, ',', [&](sv option) {
        if (option.empty())
            return false;
        // Left out of m_keptOptions, so that the key matches that of the rule to be cancelled.
        if (option == "badfilter") {
            rule.badfilter = true;
            return true;
        }
        m_keptOptions.push_back(option);
        const bool negated = option.front() == '~';
        const sv bare = negated ? option.substr(1) : option;
        const size_t eq = bare.find('=');
        const sv name = bare.substr(0, eq);
        const sv value = eq == sv::npos ? sv() : bare.substr(eq + 1);
        // No option with a value may be negated, and a name not handled here rejects the whole
        // rule.
        if (eq != sv::npos) {
            if (negated)
                return false;
            if (name == "domain" || name == "from")
                return parseDomains(value, true, rule.domains);
            if (name == "to")
                return parseDomains(value, true, rule.to);
            if (name == "denyallow")
                return parseDomains(value, false, rule.denyallow);
            // Reads rule.exception, so parse() must have handled "@@" before it calls this method.
            if (name == "redirect" || name == "redirect-rule") {
                // Where a redirect would hand the page a harmless stand-in, we block;
                // an exception to a redirect says nothing about blocking.
                return !rule.exception && !value.empty();
            }
            return false;
        }
        // Negation swaps the side: "~third-party" has the effect of "first-party".
        if (name == "third-party" || name == "3p") {
            (negated ? first : third) = true;
        } else if (name == "first-party" || name == "1p") {
            (negated ? third : first) = true;
        } else if (name == "important" && !negated) {
            rule.important = true;
        } else if (name == "match-case" && !negated) {
            rule.matchCase = true;
        } else if (name == "all" && !negated) {
            positive |= kAllTypes;
        } else {
            // Also reached by "~important", "~match-case" and "~all"; the table has none of them,
            // so the rule is rejected.
            const auto it = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                         [name](const TypeName &t) { return t.name == name; });
            if (it == std::end(kTypeNames))
                return false;
            (negated ? negative : positive) |= typeBit(it->type);
        }
        return true;
    });
    if (!ok)
        return false;
    // Both or neither of the two flags means no restriction.
    rule.party = first == third ? Party::Any : (first ? Party::First : Party::Third);
    typesGiven = positive || negative;
    // "script,~image" leaves script; "~image" leaves the default types without image;
    // "all,~document" leaves everything but the main frame. With no type option, the types parse()
    // set beforehand stay.
    if (positive)
        rule.types = quint16(positive & ~negative);
    else if (negative)
        rule.types = quint16(kDefaultTypes & ~negative);
    // "script,~script" cancels itself out to no types at all, which fails the rule.
    return !typesGiven || rule.types != 0;
}

// The same Rule can be passed again and again: its fields are reset first, and clearing the
// vectors lets them keep their capacity. After false the rule may be partly filled and is not to
// be used.
bool RuleParser::parse(sv line, Rule &rule, SkipReason &reason)
{
    rule.pattern = rule.text = rule.lowerText = sv();
    rule.exception = rule.important = rule.matchCase = rule.regex = false;
    rule.hostAnchor = rule.startAnchor = rule.endAnchor = rule.pureHost = rule.badfilter = false;
    rule.party = Party::Any;
    rule.types = 0;
    rule.domains.clear();
    rule.to.clear();
    rule.denyallow.clear();
    rule.badfilterKey = 0;
    if (!m_converted.empty())
        m_converted.clear();

    if (line.size() > size_t(kMaxLineLength)) {
        reason = SkipReason::TooLong;
        return false;
    }
    line = trimmed(line);
    if (line.empty()) {
        reason = SkipReason::Empty;
        return false;
    }
    // Must precede the active() test: otherwise the "!#else" or "!#endif" that ends an inactive
    // block would be skipped along with its contents.
    if (startsWith(line, "!#")) {
        parseDirective(line);
        reason = SkipReason::Inactive;
        return false;
    }
    if (!active()) {
        reason = SkipReason::Inactive;
        return false;
    }
    if (line.front() == '!' || line.front() == '[') {
        reason = SkipReason::Comment;
        return false;
    }
    const unsigned kinds = kindsOf(line);
    if (kinds & kind::Nul) {
        reason = SkipReason::Invalid;
        return false;
    }
    switch (cosmeticMarker(line, kinds)) {
    case Marker::Cosmetic:
        reason = SkipReason::Cosmetic;
        return false;
    case Marker::Scriptlet:
        reason = SkipReason::Scriptlet;
        return false;
    case Marker::None:
        break;
    }
    // Comes after the marker test because "##.ad" begins with "#" too.
    if (line.front() == '#') { // hosts-file comment
        reason = SkipReason::Comment;
        return false;
    }
    // From here on lowered() can be used; the host checks and option parsing below depend on it.
    rule.text = m_line = line;
    if (kinds & kind::Upper) {
        m_lower.assign(line);
        for (char &c : m_lower)
            c = lower(c);
        // Taken after m_lower has its final content, since assign() may reallocate its buffer.
        m_lowerLine = m_lower;
    } else {
        m_lowerLine = line;
    }
    rule.lowerText = m_lowerLine;

    // Hosts-file lines: "0.0.0.0 host", "127.0.0.1 host", "::1 host".
    const size_t space = (kinds & kind::Blank) ? line.find_first_of(" \t") : sv::npos;
    if (space != sv::npos) {
        const sv address = line.substr(0, space);
        if (address == "0.0.0.0" || address == "127.0.0.1" || address == "::1" || address == "::") {
            sv host = trimmed(line.substr(space + 1));
            host = host.substr(0, host.find_first_of(" \t#"));
            const sv name = lowered(host);
            // Names hosts files carry for the machine itself are no sites to block, nor is a name
            // without a dot.
            if (name.empty() || name == "localhost" || name == "localhost.localdomain" || name == "local"
                || name == "broadcasthost" || name == "0.0.0.0" || startsWith(name, "ip6-")
                || (kindsOf(name) & kind::NotHost) || name.find('.') == sv::npos) {
                reason = SkipReason::Invalid;
                return false;
            }
            wholeHost(name, rule);
            return true;
        }
    }
    if (looksLikeBareHost(line, kinds)) {
        wholeHost(lowered(line), rule);
        return true;
    }

    sv body = line;
    if (startsWith(body, "@@")) {
        rule.exception = true;
        body.remove_prefix(2);
    }
    // Options follow the last "$", except in "/regex/", which may hold "$" itself. A
    // line from "/" to "/" is a regex alone unless options start inside it: an
    // option's value may end in "/" too ("/ads/$replace=/a/b/").
    sv pattern = body, options;
    // In "/ad[0-9]+/$script" the last "/$" is at 9, giving the pattern "/ad[0-9]+/" and the
    // options "script". Position 0, as in "/$script", is no closing slash, so such a line goes to
    // the last-dollar branch.
    const size_t regexEnd = body.front() == '/' ? body.rfind("/$") : sv::npos;
    const bool slashToSlash = body.size() > 2 && body.front() == '/' && body.back() == '/';
    const size_t innerOptions = slashToSlash ? optionsStart(body) : sv::npos;
    if (slashToSlash && innerOptions == sv::npos) {
        pattern = body;
    } else if (innerOptions != sv::npos) {
        pattern = body.substr(0, innerOptions);
        options = body.substr(innerOptions + 1);
    } else if (regexEnd != sv::npos && regexEnd > 0) {
        pattern = body.substr(0, regexEnd + 1);
        options = body.substr(regexEnd + 2);
        if (options.empty()) {
            reason = SkipReason::Invalid;
            return false;
        }
    } else if (const size_t dollar = body.rfind('$'); dollar != sv::npos) {
        // Splitting at the last "$" lets the pattern hold others: "||a.com/x$y$script" has the
        // pattern "||a.com/x$y".
        pattern = body.substr(0, dollar);
        options = body.substr(dollar + 1);
        if (options.empty()) {
            reason = SkipReason::Invalid;
            return false;
        }
    }
    // Set before the options are read, because parseOptions() leaves the types alone when no type
    // option is given.
    rule.types = kDefaultTypes;
    bool typesGiven = false;
    // parseOptions() is not called for a line without options; views left from the previous line
    // would otherwise enter this rule's key.
    m_keptOptions.clear();
    if (!options.empty() && !parseOptions(options, rule, typesGiven)) {
        reason = SkipReason::UnsupportedOption;
        return false;
    }
    // The pattern as written, then the options but "badfilter" in a fixed order.
    quint64 key = keyHash(kKeySeed, line.substr(0, size_t(pattern.data() - line.data()) + pattern.size()));
    // Sorting makes the order of options irrelevant: "||a.com^$script,badfilter,3p" hashes as
    // "||a.com^$3p,script". The pattern part starts at the beginning of the line, so "@@" counts
    // and an exception has a different key from the blocking rule.
    std::sort(m_keptOptions.begin(), m_keptOptions.end());
    for (size_t i = 0; i < m_keptOptions.size(); ++i)
        key = keyHash(keyHash(key, i == 0 ? "$" : ","), m_keptOptions[i]);
    rule.badfilterKey = key;

    // "/ads/" is a regex by this test, even if a path was meant. The options had to be parsed
    // first, as the validity check needs matchCase.
    if (pattern.size() > 2 && pattern.front() == '/' && pattern.back() == '/') {
        const sv expression = pattern.substr(1, pattern.size() - 2);
        if (!pattern::isValidRegex(expression, rule.matchCase)) {
            reason = SkipReason::BadRegex;
            return false;
        }
        rule.regex = true;
        // Keeps its capitals even without match-case, because lowercasing would change the meaning
        // of escapes: "\D" would turn into "\d".
        rule.pattern = expression;
        return true;
    }

    // The longer anchor is tested first, since "||" also starts with "|".
    if (startsWith(pattern, "||")) {
        rule.hostAnchor = true;
        pattern.remove_prefix(2);
    } else if (startsWith(pattern, "|")) {
        rule.startAnchor = true;
        pattern.remove_prefix(1);
    }
    if (!pattern.empty() && pattern.back() == '|') {
        rule.endAnchor = true;
        pattern.remove_suffix(1);
    }
    // A leading wildcard lets the match begin anywhere, so "||*ads" is reduced to plain "ads" with
    // no anchor.
    if (!pattern.empty() && pattern.front() == '*') {
        rule.hostAnchor = rule.startAnchor = false;
        while (!pattern.empty() && pattern.front() == '*')
            pattern.remove_prefix(1);
    }
    // The same at the other end: in "ads*|" the bar sets endAnchor, then the star takes it back.
    if (!pattern.empty() && pattern.back() == '*') {
        rule.endAnchor = false;
        while (!pattern.empty() && pattern.back() == '*')
            pattern.remove_suffix(1);
    }
    // Bars that were anchors are gone by now, so one still present sits inside the pattern.
    // Non-ASCII bytes pass.
    if (kindsOf(pattern) & (kind::Bar | kind::Control | kind::Blank)) {
        reason = SkipReason::Invalid;
        return false;
    }
    // A lone "*" ends here with an empty pattern, while "*$script" or "*$domain=a.com" is kept.
    // denyallow and important do not count as narrowing the rule.
    if (pattern.empty() && !rule.startAnchor && !rule.endAnchor && rule.party == Party::Any
        && rule.domains.empty() && rule.to.empty() && !typesGiven) {
        // A rule that matches every request on every page is a mistake, not a wish.
        reason = SkipReason::Invalid;
        return false;
    }
    rule.pattern = rule.matchCase ? pattern : lowered(pattern);

    // "||ads.com^" and "||ads.com^*" both arrive here as "ads.com^" and become pure hosts;
    // "||ads.com/x^" does not, because of its slash. The host is lowercased even under match-case,
    // since host names ignore case.
    if (rule.hostAnchor && !rule.endAnchor && pattern.size() > 1 && pattern.back() == '^') {
        const sv host = pattern.substr(0, pattern.size() - 1);
        if (!(kindsOf(host) & kind::NotHost) && host.front() != '.') {
            rule.pureHost = true;
            rule.pattern = lowered(host);
            // A rule naming nothing but a host means the whole site, main frame included.
            if (!typesGiven)
                rule.types = kAllTypes;
        }
    }
    return true;
}

} // namespace blocking
