/*
 * Turns parsed rules into flat tables in which a request's tokens, host or site lead to the few
 * rules that might match it. add() appends a rule's strings and conditions to shared storage and
 * notes the tokens it could be filed under; build() counts those tokens over all rules, then files
 * each rule that is not cancelled. A rule's id is its position both in the stored rules and in
 * m_pending, so the two must grow and be reset together. Call addList() first, since add() takes
 * the number it returns and build() uses it to count cancelled rules per list.
 */
#include "blocking/matcherbuilder.h"

#include "blocking/tokens.h"

#include <algorithm>
#include <unordered_map>

namespace blocking {

namespace {

// 64-bit FNV-1a. The cast to unsigned char matters: a sign-extended byte from 0x80 up would flip
// the upper bits of the hash too.
quint64 keyHash(std::string_view s)
{
    quint64 h = 14695981039346656037ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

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
        // At either end of the pattern only an anchor bounds a run, as the address may go on with
        // more letters there. Without anchors, "/ads/banner.js" yields "ads" and "banner" but not
        // "js", because "/ads/banner.json" matches as well.
        const bool leftBounded = start > 0 ? p[start - 1] != '*' : (rule.hostAnchor || rule.startAnchor);
        const bool rightBounded = i < p.size() ? p[i] != '*' : rule.endAnchor;
        if (leftBounded && rightBounded && i - start >= 2)
            out.push_back(p.substr(start, i - start));
    }
}

// The same for a regex, read conservatively: only literal runs outside any group or
// class, between literal non-token characters, in an expression without "|".
void regexCandidates(std::string_view re, std::vector<std::string_view> &out)
{
    // Literal is an edge no letter or digit can extend: ASCII punctuation, or "^" and "$" at the
    // ends. Other stands for text that isn't known for certain, so a run next to it is dropped.
    enum Kind { TokenChar, Literal, Other };
    struct Atom
    {
        Kind kind;
        size_t at;
    };
    // Candidates are only written once the whole expression has been scanned, so each early return
    // below leaves the rule without any token rather than with a doubtful one.
    std::vector<Atom> atoms;
    int depth = 0;
    for (size_t i = 0; i < re.size(); ++i) {
        const char c = re[i];
        if (c == '\\') {
            if (i + 1 >= re.size())
                return;
            const char next = re[++i];
            // "\." or "\/" stands for that very character, while an escaped letter or digit may be
            // a class such as "\d" or an assertion, so it can neither be part of a token nor bound
            // one.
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
                // Steps over the escaped character, so that "\]" does not end the class.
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
        // Stands before the depth test, so an alternation inside a group gives up the whole
        // expression too. Escaped bars and those in a class were consumed above.
        if (c == '|')
            return; // alternation: nothing is certain
        if (c == '(') {
            // A whole group counts as one Other atom, however deep it nests; its contents add no
            // atoms.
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
        // In "/banner/ads?/" the "s" becomes Other, which leaves "ad" without a right edge, so
        // "banner" is the one token found.
        if (c == '?' || c == '*' || c == '+' || c == '{') {
            // The atom before is optional or repeated: its edges are no longer known.
            if (!atoms.empty())
                atoms.back().kind = Other;
            atoms.push_back({Other, i});
            if (c == '{') {
                // The counts in "{2,3}" are skipped, or their digits would be read as literal
                // text.
                const size_t close = re.find('}', i);
                if (close == std::string_view::npos)
                    return;
                i = close;
            }
            continue;
        }
        if (c == '.' || c == '^' || c == '$') {
            // An unescaped "." may match a letter, so it bounds nothing: "/ads.js/" yields no
            // token, "/ads\.js/" yields both "ads" and "js".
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
        // Taking k - first bytes is right because TokenChar atoms in a row are neighbours in the
        // expression: escapes, classes, groups and quantifiers all put an Other or Literal atom
        // between.
        if (bounded && k - first >= 2)
            out.push_back(re.substr(atoms[first].at, k - first));
    }
}

// Added to a common token's rule count, so it loses to ordinary tokens yet still serves a rule
// that has nothing better. It also lies far above kCrowdedToken, which sends rules with suitable
// domains to their sites.
constexpr quint64 kCommonPenalty = 1000000;
// A token this many rules could be filed under is no better than a site.
constexpr quint64 kCrowdedToken = 8;

// Tokens in nearly every address: a rule filed under one is checked on nearly
// every request.
bool commonInAddresses(std::string_view t)
{
    static const std::string_view kCommon[] = {"http", "https", "www", "com", "net", "org", "js", "html",
                                               "php", "cdn", "static", "img", "images", "assets", "api",
                                               "min", "jpg", "png", "gif", "css", "json", "de", "uk", "co"};
    return std::find(std::begin(kCommon), std::end(kCommon), t) != std::end(kCommon);
}

// Builds an open-addressing table with linear probing. Each slot points to a contiguous run in
// ids, which all tables share, so a slot's start counts from the beginning of ids and not of its
// table. Hash 0 marks a free slot, so no bucket may have it.
std::vector<Slot> makeTable(const std::vector<std::pair<quint32, std::vector<quint32>>> &buckets,
                            const std::vector<RuleRecord> &rules, std::vector<IdEntry> &ids)
{
    std::vector<Slot> table;
    if (buckets.empty())
        return table;
    // A power of two lets the mask replace a modulo. The table stays at most half full, so probing
    // always meets a free slot: 20 buckets need 40 slots and get 64.
    size_t size = 16;
    while (size < buckets.size() * 2)
        size *= 2;
    table.resize(size);
    const size_t mask = size - 1;
    for (const auto &[hash, members] : buckets) {
        size_t i = hash & mask;
        while (table[i].hash != 0)
            i = (i + 1) & mask;
        table[i] = Slot{hash, quint32(ids.size()), quint32(members.size())};
        // Types and list are copied beside the id, so an entry can be ruled out without reading
        // its rule record.
        for (quint32 id : members)
            ids.push_back(IdEntry{id, rules[id].types, rules[id].list});
    }
    return table;
}

} // namespace

int MatcherBuilder::addList(const std::string &label, bool malware)
{
    m_store->lists.push_back(ListRecord{label, malware});
    return int(m_store->lists.size() - 1);
}

quint32 MatcherBuilder::addString(std::string_view s)
{
    // An offset stays valid when the pool grows and moves, which a pointer would not. No
    // terminator is added, so callers must keep the length.
    const quint32 at = quint32(m_store->pool.size());
    m_store->pool.append(s);
    return at;
}

void MatcherBuilder::add(const Rule &rule, int list)
{
    // A $badfilter rule leaves only its key behind. Cancelling waits for build(), so it may be
    // added before or after the rules it cancels, and from another list.
    const quint64 key = keyHash(rule.badfilterKey);
    if (rule.badfilter) {
        m_badfilters.insert(key);
        return;
    }
    RuleRecord r;
    r.pattern = addString(rule.pattern);
    // Clamped before the cast, which would otherwise wrap a length of 65536 to 0.
    r.patternLength = quint16(std::min<size_t>(rule.pattern.size(), 0xffff));
    if (rule.text == rule.pattern) {
        r.text = r.pattern;
    } else {
        r.text = addString(rule.text);
    }
    r.textLength = quint16(std::min<size_t>(rule.text.size(), 0xffff));
    r.types = rule.types;
    r.list = quint16(list);
    r.flags = (rule.exception ? ruleflag::Exception : 0) | (rule.important ? ruleflag::Important : 0)
        | (rule.matchCase ? ruleflag::MatchCase : 0) | (rule.regex ? ruleflag::Regex : 0)
        | (rule.hostAnchor ? ruleflag::HostAnchor : 0) | (rule.startAnchor ? ruleflag::StartAnchor : 0)
        | (rule.endAnchor ? ruleflag::EndAnchor : 0) | (rule.pureHost ? ruleflag::PureHost : 0)
        | (rule.party == Party::First ? ruleflag::FirstParty : 0)
        | (rule.party == Party::Third ? ruleflag::ThirdParty : 0);
    if (rule.regex)
        r.regex = m_store->regexCount++;
    // The three condition lists lie back to back and only the first start is stored, so the order
    // of the calls below is part of the format. With start 10 and counts 2, 1 and 3, domains are
    // at 10 to 11, to at 12 and denyallow at 13 to 15.
    r.conditions = quint32(m_store->conditions.size());
    const auto addConditions = [&](const std::vector<DomainCondition> &list) {
        for (const DomainCondition &d : list) {
            ConditionRecord c;
            c.name = addString(d.name);
            c.length = quint16(std::min<size_t>(d.name.size(), 0xffff));
            c.flags = (d.negated ? conditionflag::Negated : 0) | (d.entity ? conditionflag::Entity : 0);
            m_store->conditions.push_back(c);
        }
        return quint16(list.size());
    };
    r.domainCount = addConditions(rule.domains);
    r.toCount = addConditions(rule.to);
    r.denyallowCount = addConditions(rule.denyallow);

    Pending p;
    p.group = quint8(rule.exception ? Exceptions : Blocks);
    p.pureHost = rule.pureHost;
    p.key = key;
    p.candidates = quint32(m_candidates.size());
    if (!rule.pureHost) {
        std::vector<std::string_view> found;
        if (rule.regex)
            regexCandidates(rule.pattern, found);
        else
            plainCandidates(rule, found);
        // Keeps the count within its 16-bit field. Dropping tokens only narrows the choice of
        // where to file the rule.
        if (found.size() > 0x7fff)
            found.resize(0x7fff);
        // The hashes, then for each its length and whether it is common in addresses.
        for (std::string_view t : found)
            m_candidates.push_back(tokens::hash(t));
        for (std::string_view t : found)
            m_candidates.push_back(quint32(t.size()) | (commonInAddresses(t) ? 0x80000000u : 0));
        p.candidateCount = quint16(found.size());
    }
    m_store->rules.push_back(r);
    m_pending.push_back(p);
}

MatcherData MatcherBuilder::build(std::vector<int> *cancelledPerList)
{
    if (cancelledPerList)
        cancelledPerList->assign(m_store->lists.size(), 0);
    // How many rules could be filed under each token: the rarest is the best file.
    std::unordered_map<quint32, quint32> frequency;
    // Each candidate takes two words, a hash and a length word, so half the size is the most
    // distinct tokens there can be.
    frequency.reserve(m_candidates.size() / 2);
    for (const Pending &p : m_pending) {
        for (quint32 k = 0; k < p.candidateCount; ++k)
            ++frequency[m_candidates[p.candidates + k]];
    }

    std::unordered_map<quint32, std::vector<quint32>> tokenBuckets[kGroupCount];
    std::unordered_map<quint32, std::vector<quint32>> hostBuckets[kGroupCount];
    std::unordered_map<quint32, std::vector<quint32>> siteBuckets[kGroupCount];
    std::vector<quint32> tokenless[kGroupCount];
    for (quint32 id = 0; id < m_pending.size(); ++id) {
        const Pending &p = m_pending[id];
        const RuleRecord &r = m_store->rules[id];
        // A cancelled rule stays in the stored rules, as removing it would shift later ids; it is
        // merely filed nowhere.
        if (m_badfilters.count(p.key)) {
            if (cancelledPerList)
                ++(*cancelledPerList)[r.list];
            continue;
        }
        if (p.pureHost) {
            const std::string_view host(m_store->pool.data() + r.pattern, r.patternLength);
            hostBuckets[p.group][tokens::hash(host)].push_back(id);
            continue;
        }
        // 0 means no token was found.
        quint32 best = 0;
        quint64 bestScore = ~quint64(0);
        for (quint32 k = 0; k < p.candidateCount; ++k) {
            const quint32 hash = m_candidates[p.candidates + k];
            const quint32 lengthWord = m_candidates[p.candidates + p.candidateCount + k];
            const quint64 common = (lengthWord & 0x80000000u) ? kCommonPenalty : 0;
            // The count sits above the low 16 bits, which hold the inverted length. Of two tokens
            // shared by 3 rules, one of 10 letters scores (3 << 16) + 65525 and beats one of 6
            // with (3 << 16) + 65529.
            const quint64 length = lengthWord & 0xffff;
            // Fewer rules sharing it first, then the longer token.
            const quint64 score = ((frequency[hash] + common) << 16) | (0xffff - std::min<quint64>(length, 0xffff));
            if (score < bestScore) {
                bestScore = score;
                best = hash;
            }
        }
        // A rule for some sites only, whose best token is common anyway, waits under
        // those sites instead: there it is met on their pages alone.
        bool bySite = r.domainCount > 0 && (!best || (bestScore >> 16) >= kCrowdedToken);
        // One entity name among the domains, even a negated one, keeps the rule out of the site
        // buckets.
        for (quint32 c = r.conditions; bySite && c < r.conditions + r.domainCount; ++c)
            bySite = !(m_store->conditions[c].flags & conditionflag::Entity);
        // A rule with negated domains alone applies everywhere else, so no set of sites could
        // stand for it; it must be filed by token or as tokenless.
        bool anyIncluded = false;
        for (quint32 c = r.conditions; bySite && c < r.conditions + r.domainCount; ++c)
            anyIncluded = anyIncluded || !(m_store->conditions[c].flags & conditionflag::Negated);
        if (bySite && anyIncluded) {
            // The id goes under every included domain, so one rule can be in several buckets.
            // Negated domains get no bucket but remain among the rule's conditions.
            for (quint32 c = r.conditions; c < r.conditions + r.domainCount; ++c) {
                const ConditionRecord &d = m_store->conditions[c];
                if (!(d.flags & conditionflag::Negated))
                    siteBuckets[p.group][tokens::hash(std::string_view(m_store->pool.data() + d.name, d.length))]
                        .push_back(id);
            }
        } else if (best) {
            tokenBuckets[p.group][best].push_back(id);
        } else {
            tokenless[p.group].push_back(id);
        }
    }

    // Map order is unspecified; sorting by hash gives the same layout for the same rules. The
    // buckets are moved out, so the map must not be read afterwards.
    const auto sorted = [](std::unordered_map<quint32, std::vector<quint32>> &map) {
        std::vector<std::pair<quint32, std::vector<quint32>>> out(std::make_move_iterator(map.begin()),
                                                                  std::make_move_iterator(map.end()));
        std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        return out;
    };
    Storage &store = *m_store;
    MatcherData data;
    for (int g = 0; g < kGroupCount; ++g) {
        GroupIndex &index = data.groups[g];
        store.tables[g][0] = makeTable(sorted(tokenBuckets[g]), store.rules, store.ids);
        store.tables[g][1] = makeTable(sorted(hostBuckets[g]), store.rules, store.ids);
        store.tables[g][2] = makeTable(sorted(siteBuckets[g]), store.rules, store.ids);
        index.tokens = store.tables[g][0];
        index.hosts = store.tables[g][1];
        index.sites = store.tables[g][2];
        // Tokenless rules have no table, just a run of ids after the group's three tables.
        index.tokenlessStart = quint32(store.ids.size());
        index.tokenlessCount = quint32(tokenless[g].size());
        for (quint32 id : tokenless[g])
            store.ids.push_back(IdEntry{id, store.rules[id].types, store.rules[id].list});
    }
    m_pending.clear();
    m_candidates.clear();
    // Taken only after the loop, since ids grows until the last group is done.
    data.pool = store.pool;
    data.rules = store.rules;
    data.conditions = store.conditions;
    data.ids = store.ids;
    data.lists = store.lists;
    data.regexCount = store.regexCount;
    // The reference store stays valid, as the storage now belongs to data. add() and addList()
    // write through m_store and so need a new one, in which list numbers and rule ids start at 0
    // again.
    data.storage = std::move(m_store);
    m_store = std::make_shared<Storage>();
    return data;
}

} // namespace blocking
