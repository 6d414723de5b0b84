#include "blocking/ruleparser.h"

#include "blocking/pattern.h"
#include "blocking/publicsuffix.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace blocking {

namespace {

using sv = std::string_view;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

sv trimmed(sv s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool startsWith(sv s, sv prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

std::string lowered(sv s)
{
    std::string out(s);
    for (char &c : out)
        c = lower(c);
    return out;
}

bool isAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHostChar(char c)
{
    return isAlnum(c) || c == '-' || c == '.' || c == '_';
}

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

Marker cosmeticMarker(sv line)
{
    for (size_t i = line.find('#'); i != sv::npos; i = line.find('#', i + 1)) {
        sv rest = line.substr(i + 1);
        if (!rest.empty() && rest.front() == '@')
            rest.remove_prefix(1);
        size_t skip = 0;
        if (!rest.empty() && (rest.front() == '?' || rest.front() == '$' || rest.front() == '%'))
            skip = 1;
        if (rest.size() > skip && rest[skip] == '#') {
            sv body = rest.substr(skip + 1);
            if (rest.front() == '%' || startsWith(body, "+js(") || startsWith(body, "+js "))
                return Marker::Scriptlet;
            return Marker::Cosmetic;
        }
    }
    if (line.find("$$") != sv::npos || line.find("$@$") != sv::npos)
        return Marker::Cosmetic;
    return Marker::None;
}

std::vector<sv> split(sv s, char sep)
{
    std::vector<sv> parts;
    size_t start = 0;
    while (true) {
        const size_t end = s.find(sep, start);
        parts.push_back(s.substr(start, end == sv::npos ? sv::npos : end - start));
        if (end == sv::npos)
            break;
        start = end + 1;
    }
    return parts;
}

// "a.com|~b.a.com|shop.*" into conditions; false if any entry is something we cannot
// match (a regex, an empty name, a negation where none is allowed).
bool parseDomains(sv value, bool negationAllowed, std::vector<DomainCondition> &out)
{
    for (sv entry : split(value, '|')) {
        DomainCondition d;
        if (!entry.empty() && entry.front() == '~') {
            if (!negationAllowed)
                return false;
            d.negated = true;
            entry.remove_prefix(1);
        }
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
            const QByteArray ace = QUrl::toAce(QString::fromUtf8(entry.data(), qsizetype(entry.size())));
            if (ace.isEmpty())
                return false;
            d.name = lowered(sv(ace.constData(), size_t(ace.size())));
        }
        out.push_back(std::move(d));
    }
    return !out.empty();
}

struct TypeName
{
    sv name;
    ResourceType type;
};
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

bool parseOptions(sv options, Rule &rule, bool &typesGiven)
{
    quint16 positive = 0, negative = 0;
    bool first = false, third = false;
    std::vector<sv> kept;
    for (sv option : split(options, ',')) {
        if (option.empty())
            return false;
        if (option == "badfilter") {
            rule.badfilter = true;
            continue;
        }
        kept.push_back(option);
        const bool negated = option.front() == '~';
        const sv bare = negated ? option.substr(1) : option;
        const size_t eq = bare.find('=');
        const sv name = bare.substr(0, eq);
        const sv value = eq == sv::npos ? sv() : bare.substr(eq + 1);
        if (eq != sv::npos) {
            if (negated)
                return false;
            if (name == "domain" || name == "from") {
                if (!parseDomains(value, true, rule.domains))
                    return false;
            } else if (name == "to") {
                if (!parseDomains(value, true, rule.to))
                    return false;
            } else if (name == "denyallow") {
                if (!parseDomains(value, false, rule.denyallow))
                    return false;
            } else if (name == "redirect" || name == "redirect-rule") {
                // Where a redirect would hand the page a harmless stand-in, we block;
                // an exception to a redirect says nothing about blocking.
                if (rule.exception || value.empty())
                    return false;
            } else {
                return false;
            }
            continue;
        }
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
            const auto it = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                         [name](const TypeName &t) { return t.name == name; });
            if (it == std::end(kTypeNames))
                return false;
            (negated ? negative : positive) |= typeBit(it->type);
        }
    }
    rule.party = first == third ? Party::Any : (first ? Party::First : Party::Third);
    typesGiven = positive || negative;
    if (positive)
        rule.types = quint16(positive & ~negative);
    else if (negative)
        rule.types = quint16(kDefaultTypes & ~negative);
    if ((positive || negative) && rule.types == 0)
        return false;
    std::sort(kept.begin(), kept.end());
    for (sv option : kept) {
        rule.badfilterKey += rule.badfilterKey.empty() ? '$' : ',';
        rule.badfilterKey += option;
    }
    return true;
}

bool evaluateCondition(sv expression)
{
    // The lists branch on the capabilities of the blocker. This one runs in a
    // Chromium engine and has no HTML filtering, so the branches written for exactly
    // that are the ones to take; a token we do not know names something we lack.
    bool any = false;
    for (sv alternative : split(expression, '|')) {
        if (alternative.empty())
            continue; // the second bar of "||"
        bool all = true;
        for (sv term : split(alternative, '&')) {
            term = trimmed(term);
            if (term.empty())
                continue;
            bool negated = false;
            while (!term.empty() && term.front() == '!') {
                negated = !negated;
                term = trimmed(term.substr(1));
            }
            const bool value = term == "env_chromium";
            all = all && (value != negated);
        }
        any = any || all;
    }
    return any;
}

} // namespace

RuleParser::RuleParser(const PublicSuffix *suffixes)
    : m_suffixes(suffixes)
{
}

bool RuleParser::active() const
{
    return std::all_of(m_conditions.begin(), m_conditions.end(), [](bool b) { return b; });
}

bool RuleParser::parseDirective(sv line)
{
    if (startsWith(line, "!#if ")) {
        m_conditions.push_back(evaluateCondition(line.substr(5)));
        return true;
    }
    if (line == "!#else" || startsWith(line, "!#else ")) {
        if (!m_conditions.empty())
            m_conditions.back() = !m_conditions.back();
        return true;
    }
    if (line == "!#endif" || startsWith(line, "!#endif ")) {
        if (!m_conditions.empty())
            m_conditions.pop_back();
        return true;
    }
    // "!#include" and the rest: a list we do not fetch, or nothing.
    return startsWith(line, "!#");
}

bool RuleParser::looksLikeBareHost(sv line) const
{
    if (isIpv4(line))
        return true;
    if (line.size() < 4 || line.find('.') == sv::npos)
        return false;
    for (const sv label : split(line, '.')) {
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label) {
            if (!isAlnum(c) && c != '-' && c != '_')
                return false;
        }
    }
    const sv tld = line.substr(line.rfind('.') + 1);
    if (m_suffixes && m_suffixes->isLoaded())
        return m_suffixes->isKnownTopLevel(lowered(tld));
    return tld.size() >= 2 && std::all_of(tld.begin(), tld.end(), [](char c) { return isAlnum(c) && !(c >= '0' && c <= '9'); });
}

bool RuleParser::parse(sv line, Rule &rule, SkipReason &reason)
{
    rule = Rule();
    if (line.size() > size_t(kMaxLineLength)) {
        reason = SkipReason::TooLong;
        return false;
    }
    line = trimmed(line);
    if (line.empty()) {
        reason = SkipReason::Empty;
        return false;
    }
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
    if (line.find('\0') != sv::npos) {
        reason = SkipReason::Invalid;
        return false;
    }
    switch (cosmeticMarker(line)) {
    case Marker::Cosmetic:
        reason = SkipReason::Cosmetic;
        return false;
    case Marker::Scriptlet:
        reason = SkipReason::Scriptlet;
        return false;
    case Marker::None:
        break;
    }
    if (line.front() == '#') { // hosts-file comment
        reason = SkipReason::Comment;
        return false;
    }
    rule.text = std::string(line);

    // Hosts-file lines: "0.0.0.0 host", "127.0.0.1 host", "::1 host".
    const size_t space = line.find_first_of(" \t");
    if (space != sv::npos) {
        const sv address = line.substr(0, space);
        if (address == "0.0.0.0" || address == "127.0.0.1" || address == "::1" || address == "::") {
            sv host = trimmed(line.substr(space + 1));
            host = host.substr(0, host.find_first_of(" \t#"));
            const std::string name = lowered(host);
            if (name.empty() || name == "localhost" || name == "localhost.localdomain" || name == "local"
                || name == "broadcasthost" || name == "0.0.0.0" || startsWith(name, "ip6-")
                || !std::all_of(name.begin(), name.end(), isHostChar) || name.find('.') == std::string::npos) {
                reason = SkipReason::Invalid;
                return false;
            }
            rule.pattern = name;
            rule.hostAnchor = rule.pureHost = true;
            rule.types = kAllTypes;
            return true;
        }
    }
    if (looksLikeBareHost(line)) {
        rule.pattern = lowered(line);
        rule.hostAnchor = rule.pureHost = true;
        rule.types = kAllTypes;
        return true;
    }

    sv body = line;
    if (startsWith(body, "@@")) {
        rule.exception = true;
        body.remove_prefix(2);
    }
    // Options follow the last "$", except in "/regex/", which may hold "$" itself.
    sv pattern = body, options;
    const size_t regexEnd = body.front() == '/' ? body.rfind("/$") : sv::npos;
    if (body.size() > 2 && body.front() == '/' && body.back() == '/') {
        pattern = body;
    } else if (regexEnd != sv::npos && regexEnd > 0) {
        pattern = body.substr(0, regexEnd + 1);
        options = body.substr(regexEnd + 2);
        if (options.empty()) {
            reason = SkipReason::Invalid;
            return false;
        }
    } else if (const size_t dollar = body.rfind('$'); dollar != sv::npos) {
        pattern = body.substr(0, dollar);
        options = body.substr(dollar + 1);
        if (options.empty()) {
            reason = SkipReason::Invalid;
            return false;
        }
    }
    rule.types = kDefaultTypes;
    bool typesGiven = false;
    if (!options.empty() && !parseOptions(options, rule, typesGiven)) {
        reason = SkipReason::UnsupportedOption;
        return false;
    }
    rule.badfilterKey = std::string(line.substr(0, size_t(pattern.data() - line.data()) + pattern.size())) + rule.badfilterKey;

    if (pattern.size() > 2 && pattern.front() == '/' && pattern.back() == '/') {
        const sv expression = pattern.substr(1, pattern.size() - 2);
        if (!blocking::pattern::regex(expression, rule.matchCase).isValid()) {
            reason = SkipReason::BadRegex;
            return false;
        }
        rule.regex = true;
        rule.pattern = std::string(expression);
        return true;
    }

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
    if (!pattern.empty() && pattern.front() == '*') {
        rule.hostAnchor = rule.startAnchor = false;
        while (!pattern.empty() && pattern.front() == '*')
            pattern.remove_prefix(1);
    }
    if (!pattern.empty() && pattern.back() == '*') {
        rule.endAnchor = false;
        while (!pattern.empty() && pattern.back() == '*')
            pattern.remove_suffix(1);
    }
    for (char c : pattern) {
        if (c == '|' || static_cast<unsigned char>(c) < 0x20 || c == ' ') {
            reason = SkipReason::Invalid;
            return false;
        }
    }
    if (pattern.empty() && !rule.startAnchor && !rule.endAnchor && rule.party == Party::Any
        && rule.domains.empty() && rule.to.empty() && !typesGiven) {
        // A rule that matches every request on every page is a mistake, not a wish.
        reason = SkipReason::Invalid;
        return false;
    }
    rule.pattern = rule.matchCase ? std::string(pattern) : lowered(pattern);

    if (rule.hostAnchor && !rule.endAnchor && pattern.size() > 1 && pattern.back() == '^') {
        const sv host = pattern.substr(0, pattern.size() - 1);
        if (std::all_of(host.begin(), host.end(), isHostChar) && host.front() != '.') {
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
