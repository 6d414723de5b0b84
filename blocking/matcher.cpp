#include "blocking/matcher.h"

#include "blocking/pattern.h"
#include "blocking/publicsuffix.h"
#include "blocking/tokens.h"

#include <QRegularExpression>

namespace blocking {

namespace {

constexpr size_t npos = std::string_view::npos;

// host is name, or ends in "." + name.
bool hostUnder(std::string_view host, std::string_view name)
{
    if (host.size() == name.size())
        return host == name;
    return host.size() > name.size() && host[host.size() - name.size() - 1] == '.'
        && host.substr(host.size() - name.size()) == name;
}

// A table of a list that is not empty, and its filter, ready for names: the
// filter's shift is worked out once a table, not once a name.
class TableProbe
{
public:
    TableProbe(Span<Slot> table, Span<quint64> filter)
        : m_slots(table.data()), m_mask(table.size() - 1), m_filter(filter.data()), m_shift(filterShift(filter))
    {
    }

    // Asks memory for the bucket of `hash` ahead of find(), where the filter lets it by.
    void prefetch(quint32 hash) const
    {
        if (mayHold(m_filter, m_shift, hash))
            __builtin_prefetch(&m_slots[hash & m_mask]);
    }

    // The bucket of `hash`, or null.
    const Slot *find(quint32 hash) const
    {
        if (!mayHold(m_filter, m_shift, hash))
            return nullptr;
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot &s = m_slots[i];
            if (s.hash == hash)
                return &s;
            if (s.hash == 0)
                return nullptr;
        }
    }

private:
    const Slot *m_slots;
    size_t m_mask;
    const quint64 *m_filter;
    unsigned m_shift;
};

// Where the host sits in an address: after "//" and any "user@", up to the port or path.
void locateHost(std::string_view url, size_t &start, size_t &end)
{
    start = end = 0;
    const size_t scheme = url.find("://");
    if (scheme == npos)
        return;
    const size_t authority = scheme + 3;
    size_t stop = authority;
    while (stop < url.size() && url[stop] != '/' && url[stop] != '?' && url[stop] != '#')
        ++stop;
    const size_t at = url.substr(authority, stop - authority).rfind('@');
    start = at == npos ? authority : authority + at + 1;
    end = stop;
    if (start < stop && url[start] == '[') {
        const size_t close = url.find(']', start);
        end = close == npos || close > stop ? stop : close + 1;
        return;
    }
    const size_t colon = url.find(':', start);
    if (colon != npos && colon < stop)
        end = colon;
}

// The label after the last dot.
std::string_view lastLabel(std::string_view host)
{
    const size_t dot = host.rfind('.');
    return dot == npos ? host : host.substr(dot + 1);
}

// The registrable domain given the public suffix: one label more.
std::string_view registrable(std::string_view host, std::string_view suffix)
{
    if (suffix.empty())
        return host; // an address, or no suffix list: the host stands for itself
    if (suffix.size() >= host.size())
        return host;
    const size_t dot = host.rfind('.', host.size() - suffix.size() - 2);
    return dot == npos ? host : host.substr(dot + 1);
}

using Names = std::vector<std::pair<std::string_view, quint32>>;

// host and each of its parents, the shortest first, with their hashes.
void suffixesOf(std::string_view host, Names &out)
{
    out.clear();
    tokens::forEachParent(host, [&out](std::string_view parent, quint32 hash) { out.emplace_back(parent, hash); });
}

struct Scratch
{
    std::string lower;
    std::vector<quint32> tokens;
    quint64 tokenBits[4] = {};
    Names hostSuffixes;
    Names siteSuffixes;
    Names entityNames;
};

} // namespace

struct Matcher::Context
{
    std::string_view url;
    std::string_view lower;
    size_t hostStart = 0, hostEnd = 0;
    std::string_view host;
    std::string_view site; // the page's host, or the request's own when there is no page
    bool hasSite = false;
    quint16 type = 0;
    bool onlyMalware = false;
    const std::vector<quint32> *tokens = nullptr;
    const quint64 *tokenBits = nullptr; // tokens::tokenBit of each token
    const Names *hostSuffixes = nullptr;
    const Names *siteSuffixes = nullptr;
    Names *entityNames = nullptr; // filled when a list first asks
    mutable bool entityNamesMade = false;
    mutable int thirdParty = -1;
    // Public suffixes, found when first needed: most requests never ask.
    mutable std::string_view hostSuffix, siteSuffix;
    mutable bool hostSuffixKnown = false, siteSuffixKnown = false;
    mutable QString urlText;
    mutable bool urlTextMade = false;
};

// Whether the request holds the tokens the rule needs besides the one it was found by.
bool Matcher::holdsRequired(const RuleRecord &r, const Context &c)
{
    const unsigned first = r.required >> 8, second = r.required & 0xff;
    return (!first || ((c.tokenBits[first >> 6] >> (first & 63)) & 1))
        && (!second || ((c.tokenBits[second >> 6] >> (second & 63)) & 1));
}

Matcher::KeySet::KeySet(std::vector<quint64> keys)
    : m_keys(std::move(keys))
{
    std::sort(m_keys.begin(), m_keys.end());
    for (quint64 key : m_keys)
        m_seen[(key >> 6) % kWords] |= quint64(1) << (key & 63);
}

Matcher::Matcher(Lists lists, std::shared_ptr<const PublicSuffix> suffixes, std::vector<quint64> badfilters)
    : m_lists(std::move(lists))
    , m_suffixes(suffixes ? std::move(suffixes) : std::make_shared<const PublicSuffix>())
    , m_cancelled(std::move(badfilters))
{
}

Matcher::~Matcher() = default;

std::vector<quint64> Matcher::badfiltersOf(const Lists &lists)
{
    std::vector<quint64> keys;
    for (const std::shared_ptr<const CompiledList> &list : lists)
        keys.insert(keys.end(), list->index().badfilters.begin(), list->index().badfilters.end());
    return keys;
}

int Matcher::cancelledRules(const ListIndex &index) const
{
    return int(std::count_if(index.rules.begin(), index.rules.end(), [this](const RuleRecord &r) {
        return !(r.flags & ruleflag::Copy) && m_cancelled.contains(r.key);
    }));
}

QList<ListStats> Matcher::listStats() const
{
    QList<ListStats> out;
    for (const std::shared_ptr<const CompiledList> &list : m_lists) {
        ListStats stats = list->stats();
        const int cancelled = cancelledRules(list->index());
        stats.accepted -= cancelled;
        stats.skipped[size_t(SkipReason::Cancelled)] += cancelled;
        out.append(stats);
    }
    return out;
}

int Matcher::ruleCount() const
{
    int n = 0;
    for (const std::shared_ptr<const CompiledList> &list : m_lists)
        n += int(list->index().ruleCount) - cancelledRules(list->index());
    return n;
}

std::string_view Matcher::suffixOf(const Context &c, bool ofHost) const
{
    if (ofHost) {
        if (!c.hostSuffixKnown) {
            c.hostSuffix = m_suffixes->publicSuffix(c.host);
            c.hostSuffixKnown = true;
        }
        return c.hostSuffix;
    }
    if (!c.siteSuffixKnown) {
        // Pages ask many times in a row: keep the last site's answer per thread.
        thread_local std::string lastSite;
        thread_local size_t lastSuffixLength = 0;
        thread_local quint64 lastGeneration = 0;
        if (lastGeneration == m_suffixes->generation() && c.site == lastSite) {
            c.siteSuffix = c.site.substr(c.site.size() - lastSuffixLength);
        } else {
            c.siteSuffix = m_suffixes->publicSuffix(c.site);
            lastSite.assign(c.site);
            lastSuffixLength = c.siteSuffix.size();
            lastGeneration = m_suffixes->generation();
        }
        c.siteSuffixKnown = true;
    }
    return c.siteSuffix;
}

bool Matcher::conditionsPass(const ListIndex &index, const RuleRecord &r, const Context &c) const
{
    const auto name = [&index](const ConditionRecord &d) {
        return std::string_view(index.pool.data() + d.name, d.length);
    };
    const auto passes = [&](quint32 first, quint16 count, std::string_view host) {
        bool anyIncluded = false, included = false;
        for (quint32 i = first; i < first + count; ++i) {
            const ConditionRecord &d = index.conditions[i];
            bool hit;
            if (d.flags & conditionflag::Entity) {
                // "shop.*": shop under any public suffix.
                const std::string_view suffix = suffixOf(c, host.data() == c.host.data());
                hit = !suffix.empty() && suffix.size() + 1 < host.size()
                    && hostUnder(host.substr(0, host.size() - suffix.size() - 1), name(d));
            } else {
                hit = hostUnder(host, name(d));
            }
            if (d.flags & conditionflag::Negated) {
                if (hit)
                    return false;
            } else {
                anyIncluded = true;
                included = included || hit;
            }
        }
        return !anyIncluded || included;
    };
    if (r.domainCount && !passes(r.conditions, r.domainCount, c.site))
        return false;
    if (r.toCount && !passes(r.conditions + r.domainCount, r.toCount, c.host))
        return false;
    for (quint32 i = r.conditions + r.domainCount + r.toCount;
         i < r.conditions + r.domainCount + r.toCount + r.denyallowCount; ++i) {
        if (hostUnder(c.host, name(index.conditions[i])))
            return false;
    }
    return true;
}

bool Matcher::ruleMatches(const CompiledList &list, const RuleRecord &r, const Context &c, bool hostVerified) const
{
    const ListIndex &index = list.index();
    if (!hostVerified && !(r.flags & ruleflag::Regex)) {
        const std::string_view pat(index.pool.data() + r.pattern, r.patternLength);
        if (r.flags & ruleflag::PureHost) {
            if (!hostUnder(c.host, pat))
                return false;
        } else {
            pattern::Anchors anchors;
            anchors.host = r.flags & ruleflag::HostAnchor;
            anchors.start = r.flags & ruleflag::StartAnchor;
            anchors.end = r.flags & ruleflag::EndAnchor;
            if (!pattern::matches(pat, anchors, (r.flags & ruleflag::MatchCase) ? c.url : c.lower, c.hostStart,
                                  c.hostEnd))
                return false;
        }
    }
    if (r.flags & (ruleflag::FirstParty | ruleflag::ThirdParty)) {
        if (c.thirdParty < 0) {
            // A registrable domain ends in its name's last label: names under different
            // ones, most third parties, are told apart without the suffix list.
            c.thirdParty = c.hasSite && c.host != c.site
                && (lastLabel(c.host) != lastLabel(c.site)
                    || registrable(c.host, suffixOf(c, true)) != registrable(c.site, suffixOf(c, false)));
        }
        if ((r.flags & ruleflag::ThirdParty) ? !c.thirdParty : c.thirdParty)
            return false;
    }
    if (!conditionsPass(index, r, c))
        return false;
    if (!(r.flags & ruleflag::Regex))
        return true;
    // A regex costs more than everything above together: last.
    const CompiledList::Regex &regex = list.regex(r);
    if (!regex.expression.isValid())
        return false;
    const std::string_view subject = (r.flags & ruleflag::MatchCase) ? c.url : c.lower;
    for (const std::string &literal : regex.literals) {
        if (subject.find(literal) == npos)
            return false;
    }
    if (!c.urlTextMade) {
        c.urlText = QString::fromLatin1(c.url.data(), qsizetype(c.url.size()));
        c.urlTextMade = true;
    }
    return regex.expression.match(c.urlText).hasMatch();
}

bool Matcher::findIn(const CompiledList &list, Group group, const Context &c, bool importantOnly,
                     quint32 &rule) const
{
    const ListIndex &index = list.index();
    const GroupIndex &g = index.groups[group];
    // viaHost: the bucket was looked up by `name`, one of the request's host and its
    // parents; a rule that names nothing but a host is then settled by its name.
    const auto check = [&](quint32 start, quint32 count, bool viaHost, std::string_view name) {
        for (quint32 i = start; i < start + count; ++i) {
            const RuleRecord &r = index.rules[i];
            if (!(r.types & c.type) || (importantOnly && !(r.flags & ruleflag::Important)) || !holdsRequired(r, c))
                continue;
            const bool hostVerified = viaHost && (r.flags & ruleflag::PureHost);
            if (hostVerified && std::string_view(index.pool.data() + r.pattern, r.patternLength) != name)
                continue;
            if (!ruleMatches(list, r, c, hostVerified) || m_cancelled.contains(r.key))
                continue;
            rule = i;
            return true;
        }
        return false;
    };
    // Every bucket a name below may be in is asked of memory before the first is read:
    // the look-ups then wait on memory side by side, not one after the other.
    const auto prefetch = [&](Table table, auto hashOf, const auto &names) {
        if (g.tables[table].empty())
            return;
        const TableProbe probe(g.tables[table], g.filters[table]);
        for (const auto &name : names)
            probe.prefetch(hashOf(name));
    };
    const auto nameHash = [](const Names::value_type &name) { return name.second; };
    prefetch(Hosts, nameHash, *c.hostSuffixes);
    prefetch(Sites, nameHash, *c.siteSuffixes);
    prefetch(Tokens, [](quint32 hash) { return hash; }, *c.tokens);
    const auto lookUp = [&](Table table, const Names &names) {
        if (g.tables[table].empty())
            return false;
        const TableProbe probe(g.tables[table], g.filters[table]);
        for (auto it = names.rbegin(); it != names.rend(); ++it) { // the host itself first
            const auto &[name, hash] = *it;
            if (const Slot *slot = probe.find(hash); slot && check(slot->start, slot->count, table == Hosts, name))
                return true;
        }
        return false;
    };
    if (lookUp(Hosts, *c.hostSuffixes) || lookUp(Sites, *c.siteSuffixes))
        return true;
    if (!g.tables[Entities].empty()) {
        if (!c.entityNamesMade) {
            // "name.*" is the page's host without its public suffix, or a parent of that.
            const std::string_view suffix = suffixOf(c, false);
            c.entityNames->clear();
            if (!suffix.empty() && suffix.size() + 1 < c.site.size())
                suffixesOf(c.site.substr(0, c.site.size() - suffix.size() - 1), *c.entityNames);
            c.entityNamesMade = true;
        }
        if (lookUp(Entities, *c.entityNames))
            return true;
    }
    if (!g.tables[Tokens].empty()) {
        const TableProbe probe(g.tables[Tokens], g.filters[Tokens]);
        for (const quint32 hash : *c.tokens) {
            if (const Slot *slot = probe.find(hash); slot && check(slot->start, slot->count, false, {}))
                return true;
        }
    }
    return g.tokenlessCount && check(g.tokenlessStart, g.tokenlessCount, false, {});
}

Matcher::Hit Matcher::find(Group group, const Context &c, bool importantOnly) const
{
    for (const std::shared_ptr<const CompiledList> &list : m_lists) {
        if (c.onlyMalware && !list->source().malware)
            continue;
        if (quint32 rule; findIn(*list, group, c, importantOnly, rule))
            return Hit{list.get(), rule};
    }
    return Hit{};
}

Decision Matcher::decide(const Request &request, bool siteAllowed) const
{
    thread_local Scratch scratch;
    Context c;
    c.url = std::string_view(request.url.constData(), size_t(request.url.size()));
    // The address lowercased and its tokens, each once: a token seen before has its bit set already.
    scratch.tokens.clear();
    std::fill(std::begin(scratch.tokenBits), std::end(scratch.tokenBits), 0);
    tokens::lowerAndTokenize(c.url, scratch.lower, [&](quint32 h) {
        const unsigned bit = tokens::tokenBit(h);
        quint64 &word = scratch.tokenBits[bit >> 6];
        if (!((word >> (bit & 63)) & 1) || std::find(scratch.tokens.begin(), scratch.tokens.end(), h) == scratch.tokens.end())
            scratch.tokens.push_back(h);
        word |= quint64(1) << (bit & 63);
    });
    c.tokens = &scratch.tokens;
    c.tokenBits = scratch.tokenBits;
    c.lower = scratch.lower;
    locateHost(c.lower, c.hostStart, c.hostEnd);
    c.host = request.host.isEmpty() ? c.lower.substr(c.hostStart, c.hostEnd - c.hostStart)
                                    : std::string_view(request.host.constData(), size_t(request.host.size()));
    c.hasSite = !request.site.isEmpty();
    c.site = c.hasSite ? std::string_view(request.site.constData(), size_t(request.site.size())) : c.host;
    c.type = typeBit(request.type);
    c.onlyMalware = onlyMalwareLists(request, siteAllowed);


    suffixesOf(c.host, scratch.hostSuffixes);
    c.hostSuffixes = &scratch.hostSuffixes;
    if (c.hasSite) {
        suffixesOf(c.site, scratch.siteSuffixes);
        c.siteSuffixes = &scratch.siteSuffixes;
    } else {
        c.siteSuffixes = &scratch.hostSuffixes;
    }
    c.entityNames = &scratch.entityNames;

    Decision d;
    d.allowedSite = siteAllowed;
    const auto describe = [&](Hit hit) {
        const ListIndex &index = hit.list->index();
        const RuleRecord &r = index.rules[hit.rule];
        d.rule = QString::fromUtf8(index.pool.data() + r.text, r.textLength);
        d.list = hit.list->source().label;
        d.malware = hit.list->source().malware;
    };
    const auto important = [](Hit hit) { return hit.list->index().rules[hit.rule].flags & ruleflag::Important; };
    // Most requests match no block at all: one pass over the blocks settles them.
    const Hit block = find(Blocks, c, false);
    if (!block.list)
        return d;
    Hit strong = important(block) ? block : Hit{};
    if (!strong.list) {
        const Hit exception = find(Exceptions, c, false);
        if (!exception.list) {
            describe(block);
            d.blocked = true;
            return d;
        }
        // Excepted, unless an $important block matches as well.
        strong = find(Blocks, c, true);
        if (!strong.list) {
            describe(exception);
            return d;
        }
    }
    if (const Hit exception = find(Exceptions, c, true); exception.list) {
        describe(exception);
        return d;
    }
    describe(strong);
    d.blocked = d.important = true;
    return d;
}

} // namespace blocking
