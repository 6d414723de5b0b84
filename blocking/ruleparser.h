// Reads filter list lines, one at a time, into network rules. Keeps the state of
// "!#if" blocks across lines, so one parser reads one list from the top.
#pragma once

#include "blocking/rule.h"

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

    // True with `rule` filled in, or false with `reason` set.
    bool parse(std::string_view line, Rule &rule, SkipReason &reason);

private:
    bool parseDirective(std::string_view line);
    bool active() const;
    bool looksLikeBareHost(std::string_view line) const;

    const PublicSuffix *m_suffixes;
    // One entry per open "!#if": whether its current branch is taken.
    std::vector<bool> m_conditions;
};

} // namespace blocking
