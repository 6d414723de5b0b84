#include "blocking/matcher.h"

#include "blocking/pattern.h"
#include "blocking/publicsuffix.h"
#include "blocking/tokens.h"

#include <QRegularExpression>
#include <algorithm>
#include <mutex>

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

const Slot *lookup(Span<Slot> table, quint32 hash)
{
    if (table.empty())
        return nullptr;
    const size_t mask = table.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &s = table[i];
        if (s.hash == hash)
            return &s;
        if (s.hash == 0)
            return nullptr;
    }
}

// Where the host sits in an address: after "//" and any "user@", up to the port or path.
void locateHost(std::string_view url, size_t &start, size_t &end)
{
    start = end = 0;
    const size_t scheme = url.find("://");
    if (scheme == npos)
        return;
    const size_t authority = scheme + 3;
    size_t stop = url.find_first_of("/?#", authority);
    if (stop == npos)
        stop = url.size();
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

struct Scratch
{
    std::string lower;
    std::vector<quint32> tokens;
    std::vector<std::pair<std::string_view, quint32>> hostSuffixes;
    std::vector<std::pair<std::string_view, quint32>> siteSuffixes;
};

// host and each of its parents, with their hashes.
void suffixesOf(std::string_view host, std::vector<std::pair<std::string_view, quint32>> &out)
{
    out.clear();
    for (size_t at = 0; at < host.size();) {
        const std::string_view suffix = host.substr(at);
        out.emplace_back(suffix, tokens::hash(suffix));
        const size_t dot = suffix.find('.');
        if (dot == npos)
            break;
        at += dot + 1;
    }
}

} // namespace

struct Matcher::RegexSlot
{
    std::once_flag once;
    std::unique_ptr<QRegularExpression> expression;
};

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
    const std::vector<std::pair<std::string_view, quint32>> *hostSuffixes = nullptr;
    const std::vector<std::pair<std::string_view, quint32>> *siteSuffixes = nullptr;
    mutable int thirdParty = -1;
    // Public suffixes, found when first needed: most requests never ask.
    mutable std::string_view hostSuffix, siteSuffix;
    mutable bool hostSuffixKnown = false, siteSuffixKnown = false;
    mutable QString urlText;
    mutable bool urlTextMade = false;
};

Matcher::Matcher(MatcherData data, std::shared_ptr<const PublicSuffix> suffixes)
    : m_data(std::move(data))
    , m_suffixes(suffixes ? std::move(suffixes) : std::make_shared<const PublicSuffix>())
    , m_regexes(new RegexSlot[m_data.regexCount])
{
}

Matcher::~Matcher() = default;

int Matcher::ruleCount() const
{
    // A rule filed under several sites is one rule.
    std::vector<bool> seen(m_data.rules.size());
    int n = 0;
    for (const IdEntry &e : m_data.ids) {
        if (!seen[e.id]) {
            seen[e.id] = true;
            ++n;
        }
    }
    return n;
}

bool Matcher::regexMatches(const RuleRecord &r, const Context &c) const
{
    if (r.regex >= m_data.regexCount)
        return false;
    RegexSlot &slot = m_regexes[r.regex];
    std::call_once(slot.once, [&] {
        const std::string_view source = poolText(r.pattern, r.patternLength);
        slot.expression = std::make_unique<QRegularExpression>(
            pattern::regex(source, r.flags & ruleflag::MatchCase));
    });
    if (!slot.expression->isValid())
        return false;
    if (!c.urlTextMade) {
        c.urlText = QString::fromLatin1(c.url.data(), qsizetype(c.url.size()));
        c.urlTextMade = true;
    }
    return slot.expression->match(c.urlText).hasMatch();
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

bool Matcher::conditionsPass(const RuleRecord &r, const Context &c) const
{
    const auto passes = [&](quint32 first, quint16 count, std::string_view host) {
        bool anyIncluded = false, included = false;
        for (quint32 i = first; i < first + count; ++i) {
            const ConditionRecord &d = m_data.conditions[i];
            const std::string_view name = poolText(d.name, d.length);
            bool hit;
            if (d.flags & conditionflag::Entity) {
                // "shop.*": shop under any public suffix.
                const std::string_view suffix = suffixOf(c, host.data() == c.host.data());
                hit = !suffix.empty() && suffix.size() + 1 < host.size()
                    && hostUnder(host.substr(0, host.size() - suffix.size() - 1), name);
            } else {
                hit = hostUnder(host, name);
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
        const ConditionRecord &d = m_data.conditions[i];
        if (hostUnder(c.host, poolText(d.name, d.length)))
            return false;
    }
    return true;
}

bool Matcher::ruleMatches(quint32 id, const Context &c, bool hostVerified) const
{
    const RuleRecord &r = m_data.rules[id];
    if (!(r.types & c.type))
        return false;
    if (c.onlyMalware && !m_data.lists[r.list].malware)
        return false;
    if (!hostVerified && !(r.flags & ruleflag::Regex)) {
        const std::string_view pat = poolText(r.pattern, r.patternLength);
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
            c.thirdParty = c.hasSite && c.host != c.site
                && registrable(c.host, suffixOf(c, true)) != registrable(c.site, suffixOf(c, false));
        }
        if ((r.flags & ruleflag::ThirdParty) ? !c.thirdParty : c.thirdParty)
            return false;
    }
    if (!conditionsPass(r, c))
        return false;
    // A regex costs more than everything above together: last.
    return hostVerified || !(r.flags & ruleflag::Regex) || regexMatches(r, c);
}

int Matcher::find(Group group, const Context &c, bool importantOnly) const
{
    const GroupIndex &g = m_data.groups[group];
    const auto check = [&](const Slot *slot, bool viaHost, std::string_view host) -> int {
        if (!slot)
            return -1;
        for (quint32 i = slot->start; i < slot->start + slot->count; ++i) {
            const IdEntry &e = m_data.ids[i];
            if (!(e.types & c.type) || (c.onlyMalware && !m_data.lists[e.list].malware))
                continue;
            const RuleRecord &r = m_data.rules[e.id];
            if (importantOnly && !(r.flags & ruleflag::Important))
                continue;
            if (viaHost && poolText(r.pattern, r.patternLength) != host)
                continue;
            if (ruleMatches(e.id, c, viaHost))
                return int(e.id);
        }
        return -1;
    };
    if (!g.hosts.empty()) {
        for (const auto &[suffix, hash] : *c.hostSuffixes) {
            if (int id = check(lookup(g.hosts, hash), true, suffix); id >= 0)
                return id;
        }
    }
    if (!g.sites.empty()) {
        for (const auto &[suffix, hash] : *c.siteSuffixes) {
            if (int id = check(lookup(g.sites, hash), false, {}); id >= 0)
                return id;
        }
    }
    if (!g.tokens.empty()) {
        for (quint32 hash : *c.tokens) {
            if (int id = check(lookup(g.tokens, hash), false, {}); id >= 0)
                return id;
        }
    }
    if (g.tokenlessCount) {
        const Slot all{1, g.tokenlessStart, g.tokenlessCount};
        return check(&all, false, {});
    }
    return -1;
}

Decision Matcher::decide(const Request &request, bool siteAllowed) const
{
    thread_local Scratch scratch;
    Context c;
    c.url = std::string_view(request.url.constData(), size_t(request.url.size()));
    scratch.lower.assign(c.url);
    for (char &ch : scratch.lower)
        ch = char(tokens::lower(static_cast<unsigned char>(ch)));
    c.lower = scratch.lower;
    locateHost(c.lower, c.hostStart, c.hostEnd);
    c.host = request.host.isEmpty() ? c.lower.substr(c.hostStart, c.hostEnd - c.hostStart)
                                    : std::string_view(request.host.constData(), size_t(request.host.size()));
    c.hasSite = !request.site.isEmpty();
    c.site = c.hasSite ? std::string_view(request.site.constData(), size_t(request.site.size())) : c.host;
    c.type = typeBit(request.type);
    c.onlyMalware = request.type == ResourceType::Document || siteAllowed;

    scratch.tokens.clear();
    tokens::forEachToken(c.lower, [&](quint32 h) { scratch.tokens.push_back(h); });
    std::sort(scratch.tokens.begin(), scratch.tokens.end());
    scratch.tokens.erase(std::unique(scratch.tokens.begin(), scratch.tokens.end()), scratch.tokens.end());
    c.tokens = &scratch.tokens;

    suffixesOf(c.host, scratch.hostSuffixes);
    c.hostSuffixes = &scratch.hostSuffixes;
    if (c.hasSite) {
        suffixesOf(c.site, scratch.siteSuffixes);
        c.siteSuffixes = &scratch.siteSuffixes;
    } else {
        c.siteSuffixes = &scratch.hostSuffixes;
    }

    Decision d;
    d.allowedSite = siteAllowed;
    const auto describe = [&](int id) {
        const RuleRecord &r = m_data.rules[quint32(id)];
        const std::string_view text = poolText(r.text, r.textLength);
        d.rule = QString::fromUtf8(text.data(), qsizetype(text.size()));
        const ListRecord &list = m_data.lists[r.list];
        d.list = QString::fromStdString(list.label);
        d.malware = list.malware;
    };
    // Most requests match no block at all: one pass over the blocks settles them.
    const int id = find(Blocks, c, false);
    if (id < 0)
        return d;
    int strong = (m_data.rules[quint32(id)].flags & ruleflag::Important) ? id : -1;
    if (strong < 0) {
        const int exception = find(Exceptions, c, false);
        if (exception < 0) {
            describe(id);
            d.blocked = true;
            return d;
        }
        // Excepted, unless an $important block matches as well.
        strong = find(Blocks, c, true);
        if (strong < 0) {
            describe(exception);
            return d;
        }
    }
    if (const int exception = find(Exceptions, c, true); exception >= 0) {
        describe(exception);
        return d;
    }
    describe(strong);
    d.blocked = d.important = true;
    return d;
}

} // namespace blocking
