#include "blocking/indexbuilder.h"

#include "blocking/tokens.h"

#include <algorithm>
#include <memory>

namespace blocking {

namespace {

bool isToken(char c)
{
    return tokens::isTokenChar(static_cast<unsigned char>(c));
}

// Tokens of a plain pattern that an address holding a match must hold whole: a run
// of letters and digits with a literal or an anchor on each side, never a "*".
void plainCandidates(const Rule &rule, std::vector<std::string_view> &out)
{
    const std::string_view p = rule.pattern;
    for (size_t i = 0; i < p.size();) {
        if (!isToken(p[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < p.size() && isToken(p[i]))
            ++i;
        const bool leftBounded = start > 0 ? p[start - 1] != '*' : (rule.hostAnchor || rule.startAnchor);
        const bool rightBounded = i < p.size() ? p[i] != '*' : rule.endAnchor;
        if (leftBounded && rightBounded && i - start >= 2)
            out.push_back(p.substr(start, i - start));
    }
}

// The same for a regex, read conservatively: only literal runs outside any group or
// class, between literal non-token characters, in an expression without "|" outside
// its groups.
void regexCandidates(std::string_view re, std::vector<std::string_view> &out)
{
    enum Kind { TokenChar, Literal, Other };
    struct Atom
    {
        Kind kind;
        size_t at;
    };
    std::vector<Atom> atoms;
    int depth = 0;
    for (size_t i = 0; i < re.size(); ++i) {
        const char c = re[i];
        if (c == '\\') {
            if (i + 1 >= re.size())
                return;
            const char next = re[++i];
            const bool punctuation = !isToken(next) && next != '_' && static_cast<unsigned char>(next) < 0x80;
            if (depth == 0)
                atoms.push_back({punctuation ? Literal : Other, i});
            continue;
        }
        if (c == '[') {
            // A class: skip to its closing bracket; "]" first in it is literal.
            size_t j = i + 1;
            if (j < re.size() && re[j] == '^')
                ++j;
            if (j < re.size() && re[j] == ']')
                ++j;
            for (; j < re.size() && re[j] != ']'; ++j) {
                if (re[j] == '\\')
                    ++j;
            }
            if (j >= re.size())
                return;
            if (depth == 0)
                atoms.push_back({Other, i});
            i = j;
            continue;
        }
        if (c == '|' && depth == 0)
            return; // alternation: nothing is certain
        if (c == '(') {
            if (depth++ == 0)
                atoms.push_back({Other, i});
            continue;
        }
        if (c == ')') {
            if (--depth < 0)
                return;
            continue;
        }
        if (depth > 0)
            continue;
        if (c == '?' || c == '*' || c == '+' || c == '{') {
            // The atom before is optional or repeated: its edges are no longer known.
            if (!atoms.empty())
                atoms.back().kind = Other;
            atoms.push_back({Other, i});
            if (c == '{') {
                const size_t close = re.find('}', i);
                if (close == std::string_view::npos)
                    return;
                i = close;
            }
            continue;
        }
        if (c == '.' || c == '^' || c == '$') {
            atoms.push_back({(c == '^' && atoms.empty()) || (c == '$' && i + 1 == re.size()) ? Literal : Other, i});
            continue;
        }
        atoms.push_back({isToken(c) ? TokenChar : (static_cast<unsigned char>(c) < 0x80 ? Literal : Other), i});
    }
    for (size_t k = 0; k < atoms.size();) {
        if (atoms[k].kind != TokenChar) {
            ++k;
            continue;
        }
        const size_t first = k;
        while (k < atoms.size() && atoms[k].kind == TokenChar)
            ++k;
        const bool bounded = first > 0 && atoms[first - 1].kind == Literal && k < atoms.size()
            && atoms[k].kind == Literal;
        if (bounded && k - first >= 2)
            out.push_back(re.substr(atoms[first].at, k - first));
    }
}

// The whole host a "||host/..." pattern names, or nothing when the host may go on
// past what the pattern says ("||ads*.com", "||cdn.example"): every request it
// matches is to that host or under it.
std::string_view anchoredHost(std::string_view pattern, bool endAnchor)
{
    size_t end = 0;
    while (end < pattern.size() && tokens::isHostChar(static_cast<unsigned char>(pattern[end])))
        ++end;
    if (end == 0 || pattern[0] == '.' || pattern[end - 1] == '.')
        return {};
    const bool closed = end < pattern.size() ? (pattern[end] == '/' || pattern[end] == '^' || pattern[end] == ':')
                                             : endAnchor;
    return closed ? pattern.substr(0, end) : std::string_view();
}

constexpr quint64 kCommonPenalty = 1000000;
// A token this many rules could be filed under is no better than a site.
constexpr quint64 kCrowdedToken = 8;
constexpr quint32 kCommonBit = 0x80000000u;

// Tokens in nearly every address: a rule filed under one is checked on nearly
// every request.
bool commonInAddresses(std::string_view t)
{
    static const std::string_view kCommon[] = {"http", "https", "www", "com", "net", "org", "js", "html",
                                               "php", "cdn", "static", "img", "images", "assets", "api",
                                               "min", "jpg", "png", "gif", "css", "json", "de", "uk", "co"};
    return std::find(std::begin(kCommon), std::end(kCommon), t) != std::end(kCommon);
}

// How many rules could be filed under each token: the rarest is the best file.
class TokenCounts
{
public:
    explicit TokenCounts(const PageVector<quint32> &hashes)
    {
        size_t size = 16;
        while (size < hashes.size() * 2)
            size *= 2;
        m_slots.resize(size);
        for (quint32 hash : hashes)
            ++find(hash).count;
    }
    quint32 count(quint32 hash) { return find(hash).count; }

private:
    struct Entry
    {
        quint32 hash = 0;
        quint32 count = 0;
    };
    Entry &find(quint32 hash)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = hash & mask;
        while (m_slots[i].hash != hash && m_slots[i].hash != 0)
            i = (i + 1) & mask;
        m_slots[i].hash = hash;
        return m_slots[i];
    }
    PageVector<Entry> m_slots;
};

// Where one filing of a rule goes: group, table (kTableCount for the tokenless),
// hash and the rule in one number, so that sorting lays out every bucket as one run.
// A list holds fewer rules than 2^27: it is read up to 256 MiB, two bytes a line.
using Filing = quint64;
constexpr int kRuleBits = 27;

Filing filing(int group, int table, quint32 hash, quint32 rule)
{
    return (quint64(group) << 62) | (quint64(table) << 59) | (quint64(hash) << kRuleBits) | rule;
}
quint32 hashOf(Filing f)
{
    return quint32(f >> kRuleBits);
}
quint32 ruleOf(Filing f)
{
    return quint32(f & ((1u << kRuleBits) - 1));
}
// Group and table: what a bucket's neighbours in the sorted order share.
quint32 placeOf(Filing f)
{
    return quint32(f >> 59);
}

// The arrays the built index's views point into.
struct Storage
{
    PageString pool;
    PageVector<RuleRecord> rules;
    PageVector<ConditionRecord> conditions;
    std::vector<quint64> badfilters;
    PageVector<Slot> tables[kGroupCount][kTableCount];
    PageVector<quint64> filters[kGroupCount][kTableCount];
};

// The filter of a table: about eight bits a bucket, so one in eight or fewer of the
// names it does not hold pass.
PageVector<quint64> makeFilter(const PageVector<Slot> &table)
{
    PageVector<quint64> filter;
    const size_t buckets = size_t(std::count_if(table.begin(), table.end(), [](const Slot &s) { return s.hash; }));
    if (buckets == 0)
        return filter;
    size_t bits = 512;
    while (bits < buckets * 8 && bits < (size_t(1) << 20))
        bits *= 2;
    filter.resize(bits / 64);
    for (const Slot &s : table) {
        if (s.hash) {
            const size_t bit = s.hash >> (32 - qCountTrailingZeroBits(quint64(bits)));
            filter[bit >> 6] |= quint64(1) << (bit & 63);
        }
    }
    return filter;
}

// A table of the buckets in filings[begin, end), which share group and table and are
// sorted by hash. At most four fifths full: the filter in front turns away most
// names the table does not hold, and a lookup that gets past it ends soon.
PageVector<Slot> makeTable(const PageVector<Filing> &filings, size_t begin, size_t end)
{
    size_t buckets = 0;
    for (size_t i = begin; i < end; ++i)
        buckets += i == begin || hashOf(filings[i]) != hashOf(filings[i - 1]);
    PageVector<Slot> table;
    if (buckets == 0)
        return table;
    size_t size = 16;
    while (size * 4 < buckets * 5)
        size *= 2;
    table.resize(size);
    const size_t mask = size - 1;
    for (size_t i = begin; i < end;) {
        const quint32 hash = hashOf(filings[i]);
        size_t j = i;
        while (j < end && hashOf(filings[j]) == hash)
            ++j;
        size_t at = hash & mask;
        while (table[at].hash != 0)
            at = (at + 1) & mask;
        table[at] = Slot{hash, quint32(i), quint32(j - i)};
        i = j;
    }
    return table;
}

} // namespace

quint32 IndexBuilder::addString(std::string_view s, const Rule &rule, quint32 textAt)
{
    // Patterns and names are pieces of the rule as written, or of it lowercased,
    // which is mostly the same: point into the text where the bytes are there.
    const auto within = [s](std::string_view whole) {
        return s.data() >= whole.data() && s.data() + s.size() <= whole.data() + whole.size();
    };
    const std::string_view text = rule.text;
    if (within(text))
        return textAt + quint32(s.data() - text.data());
    if (within(rule.lowerText)) {
        const size_t at = size_t(s.data() - rule.lowerText.data());
        if (text.substr(at, s.size()) == s)
            return textAt + quint32(at);
    }
    const quint32 at = quint32(m_pool.size());
    m_pool.append(s);
    return at;
}

void IndexBuilder::reserveFor(qint64 listBytes)
{
    // The real lists hold a rule in 30 bytes or more, with some three tokens each;
    // room that goes unused is never touched, and costs nothing. Past some ten times
    // the biggest real list the arrays grow as they fill: a system that counts every
    // reserved byte need not refuse a huge file's reserve.
    const size_t bytes = size_t(std::clamp<qint64>(listBytes, 0, qint64(32) << 20));
    const size_t rules = bytes / 16;
    m_pool.reserve(bytes);
    m_rules.reserve(rules);
    m_pending.reserve(rules);
    m_candidateHashes.reserve(rules * 3);
    m_candidateLengths.reserve(rules * 3);
}

void IndexBuilder::add(const Rule &rule)
{
    if (rule.badfilter) {
        m_badfilters.push_back(rule.badfilterKey);
        return;
    }
    RuleRecord r;
    r.text = quint32(m_pool.size());
    m_pool.append(rule.text);
    r.textLength = quint16(std::min<size_t>(rule.text.size(), 0xffff));
    r.pattern = addString(rule.pattern, rule, r.text);
    r.patternLength = quint16(std::min<size_t>(rule.pattern.size(), 0xffff));
    r.key = rule.badfilterKey;
    r.types = rule.types;
    r.flags = (rule.exception ? ruleflag::Exception : 0) | (rule.important ? ruleflag::Important : 0)
        | (rule.matchCase ? ruleflag::MatchCase : 0) | (rule.regex ? ruleflag::Regex : 0)
        | (rule.hostAnchor ? ruleflag::HostAnchor : 0) | (rule.startAnchor ? ruleflag::StartAnchor : 0)
        | (rule.endAnchor ? ruleflag::EndAnchor : 0) | (rule.pureHost ? ruleflag::PureHost : 0)
        | (rule.party == Party::First ? ruleflag::FirstParty : 0)
        | (rule.party == Party::Third ? ruleflag::ThirdParty : 0);
    if (rule.regex)
        r.regex = m_regexCount++;
    r.conditions = quint32(m_conditions.size());
    const auto addConditions = [&](const std::vector<DomainCondition> &list) {
        for (const DomainCondition &d : list) {
            ConditionRecord c;
            c.name = addString(d.name, rule, r.text);
            c.length = quint16(std::min<size_t>(d.name.size(), 0xffff));
            c.flags = (d.negated ? conditionflag::Negated : 0) | (d.entity ? conditionflag::Entity : 0);
            m_conditions.push_back(c);
        }
        return quint16(list.size());
    };
    r.domainCount = addConditions(rule.domains);
    r.toCount = addConditions(rule.to);
    r.denyallowCount = addConditions(rule.denyallow);

    Pending p;
    p.group = quint8(rule.exception ? Exceptions : Blocks);
    p.candidates = quint32(m_candidateHashes.size());
    if (!rule.pureHost) {
        std::vector<std::string_view> &found = m_found;
        found.clear();
        if (rule.regex)
            regexCandidates(rule.pattern, found);
        else
            plainCandidates(rule, found);
        if (found.size() > 0x7fff)
            found.resize(0x7fff);
        for (std::string_view t : found) {
            m_candidateHashes.push_back(tokens::hash(t));
            m_candidateLengths.push_back(quint32(t.size()) | (commonInAddresses(t) ? kCommonBit : 0));
        }
        p.candidateCount = quint16(found.size());
    }
    m_rules.push_back(r);
    m_pending.push_back(p);
}

ListIndex IndexBuilder::build()
{
    TokenCounts counts(m_candidateHashes);
    const auto nameHash = [this](quint32 offset, quint32 length) {
        return tokens::nameHash(std::string_view(m_pool.data() + offset, length));
    };
    PageVector<Filing> filings;
    filings.reserve(m_rules.size() + m_rules.size() / 8);
    PageVector<quint32> filedToken(m_rules.size()); // 0: filed under something else
    for (quint32 id = 0; id < m_rules.size(); ++id) {
        const Pending &p = m_pending[id];
        const RuleRecord &r = m_rules[id];
        const auto file = [&](int table, quint32 hash) { filings.push_back(filing(p.group, table, hash, id)); };
        if (r.flags & ruleflag::PureHost) {
            file(Hosts, nameHash(r.pattern, r.patternLength));
            continue;
        }
        quint32 best = 0;
        quint64 bestScore = ~quint64(0);
        for (quint32 k = p.candidates; k < p.candidates + p.candidateCount; ++k) {
            const quint32 hash = m_candidateHashes[k];
            const quint64 common = (m_candidateLengths[k] & kCommonBit) ? kCommonPenalty : 0;
            const quint64 length = std::min<quint64>(m_candidateLengths[k] & ~kCommonBit, 0xffff);
            // Fewer rules sharing it first, then the longer token.
            const quint64 score = ((counts.count(hash) + common) << 16) | (0xffff - length);
            if (score < bestScore) {
                bestScore = score;
                best = hash;
            }
        }
        // A rule whose best token is common anyway waits under the names its page or
        // its request must be under, where there are some: there it is met on those
        // pages or hosts alone.
        if (!best || (bestScore >> 16) >= kCrowdedToken) {
            const ConditionRecord *domains = m_conditions.data() + r.conditions;
            const ConditionRecord *to = domains + r.domainCount;
            const auto positive = [](const ConditionRecord *first, quint16 count, bool entitiesAllowed) {
                bool any = false;
                for (const ConditionRecord *c = first; c < first + count; ++c) {
                    if (c->flags & conditionflag::Negated)
                        continue;
                    if ((c->flags & conditionflag::Entity) && !entitiesAllowed)
                        return false;
                    any = true;
                }
                return any;
            };
            const auto fileUnderEach = [&](const ConditionRecord *first, quint16 count, int plainTable) {
                for (const ConditionRecord *c = first; c < first + count; ++c) {
                    if (!(c->flags & conditionflag::Negated))
                        file((c->flags & conditionflag::Entity) ? Entities : plainTable, nameHash(c->name, c->length));
                }
            };
            if (positive(domains, r.domainCount, true)) {
                fileUnderEach(domains, r.domainCount, Sites);
                continue;
            }
            // The request's host has no public suffix to take off: "to=name.*" stays unfiled.
            if (positive(to, r.toCount, false)) {
                fileUnderEach(to, r.toCount, Hosts);
                continue;
            }
            const std::string_view pattern(m_pool.data() + r.pattern, r.patternLength);
            if ((r.flags & (ruleflag::HostAnchor | ruleflag::Regex | ruleflag::MatchCase)) == ruleflag::HostAnchor) {
                if (const std::string_view host = anchoredHost(pattern, r.flags & ruleflag::EndAnchor); !host.empty()) {
                    file(Hosts, tokens::nameHash(host));
                    continue;
                }
            }
        }
        file(best ? Tokens : kTableCount, best);
        filedToken[id] = best;
    }
    // Up to two more of each rule's tokens, the rarest first. A rule filed under a
    // token is only looked at when the request holds that one.
    for (quint32 id = 0; id < m_rules.size(); ++id) {
        const Pending &p = m_pending[id];
        quint32 picked[2] = {0, 0};
        quint32 pickedCount[2] = {~0u, ~0u};
        for (quint32 k = p.candidates; k < p.candidates + p.candidateCount; ++k) {
            const quint32 hash = m_candidateHashes[k];
            if (hash == filedToken[id] || hash == picked[0] || hash == picked[1])
                continue;
            const quint32 count = counts.count(hash);
            if (count < pickedCount[0]) {
                picked[1] = picked[0];
                pickedCount[1] = pickedCount[0];
                picked[0] = hash;
                pickedCount[0] = count;
            } else if (count < pickedCount[1]) {
                picked[1] = hash;
                pickedCount[1] = count;
            }
        }
        m_rules[id].required = quint16((picked[0] ? tokens::tokenBit(picked[0]) << 8 : 0)
                                       | (picked[1] ? tokens::tokenBit(picked[1]) : 0));
    }
    std::sort(filings.begin(), filings.end());

    auto store = std::make_shared<Storage>();
    store->rules.reserve(filings.size());
    PageVector<bool> filed(m_rules.size());
    for (const Filing f : filings) {
        RuleRecord r = m_rules[ruleOf(f)];
        if (filed[ruleOf(f)])
            r.flags |= ruleflag::Copy;
        filed[ruleOf(f)] = true;
        store->rules.push_back(r);
    }
    ListIndex index;
    size_t begin = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int t = 0; t <= kTableCount; ++t) {
            size_t end = begin;
            while (end < filings.size() && placeOf(filings[end]) == placeOf(filing(g, t, 0, 0)))
                ++end;
            if (t == kTableCount) {
                index.groups[g].tokenlessStart = quint32(begin);
                index.groups[g].tokenlessCount = quint32(end - begin);
            } else {
                store->tables[g][t] = makeTable(filings, begin, end);
                store->filters[g][t] = makeFilter(store->tables[g][t]);
                index.groups[g].tables[t] = store->tables[g][t];
                index.groups[g].filters[t] = store->filters[g][t];
            }
            begin = end;
        }
    }
    std::sort(m_badfilters.begin(), m_badfilters.end());
    m_badfilters.erase(std::unique(m_badfilters.begin(), m_badfilters.end()), m_badfilters.end());
    store->pool = std::move(m_pool);
    store->conditions = std::move(m_conditions);
    store->badfilters = std::move(m_badfilters);
    index.pool = store->pool;
    index.rules = store->rules;
    index.conditions = store->conditions;
    index.badfilters = store->badfilters;
    index.regexCount = m_regexCount;
    index.ruleCount = quint32(m_rules.size());
    index.storage = std::move(store);
    *this = IndexBuilder();
    return index;
}

} // namespace blocking
