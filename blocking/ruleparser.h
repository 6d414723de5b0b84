// Reads filter list lines, one at a time, into network rules. Keeps the state of
// "!#if" blocks across lines, so one parser reads one list from the top.
#pragma once

#include "blocking/rule.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace blocking {

class PublicSuffix;

class RuleParser
{
public:
    // Longer lines are skipped unread: no real rule comes near, and a runaway line
    // (a binary file, a list cut into one line) must not cost more than a glance.
    static constexpr int kMaxLineLength = 4096;

    // With the suffix list, a bare "host.tld" line counts as a host only when its last
    // label is a known top-level domain; without one, any alphabetic last label does.
    explicit RuleParser(const PublicSuffix *suffixes = nullptr);

    // True with `rule` filled in, or false with `reason` set. The rule's views stay
    // valid until the next call.
    bool parse(std::string_view line, Rule &rule, SkipReason &reason);

    // Whether a line asked the suffix list: what this list compiles to then depends on it.
    bool consultedSuffixes() const { return m_consultedSuffixes; }

    // Lines that can change what parse() makes of other lines ("!#if" and its kin)
    // or that can be a $badfilter rule: all a reader after the $badfilter rules
    // alone needs to hand over.
    static bool mayMatterForBadfilters(std::string_view line);

private:
    bool parseDirective(std::string_view line);
    void wholeHost(std::string_view host, Rule &rule);
    bool active() const { return m_inactiveDepth == 0; }
    bool looksLikeBareHost(std::string_view line, unsigned kinds);
    bool parseOptions(std::string_view options, Rule &rule, bool &typesGiven);
    bool parseDomains(std::string_view value, bool negationAllowed, std::vector<DomainCondition> &out);
    std::string_view lowered(std::string_view part) const;

    const PublicSuffix *m_suffixes;
    // One entry per open "!#if": whether its current branch is taken.
    std::vector<bool> m_conditions;
    int m_inactiveDepth = 0; // entries of m_conditions that are false
    bool m_consultedSuffixes = false;
    // The current line, and lowercased position for position (the line itself when it
    // has no capitals), and the names that had to be converted to their ASCII form:
    // what the rule's views point into.
    std::string_view m_line;
    std::string_view m_lowerLine;
    std::string m_lower;
    std::deque<std::string> m_converted;
    std::vector<std::string_view> m_keptOptions;
};

} // namespace blocking
