// A network rule as read from one line of a filter list, before it is indexed.
#pragma once

#include "blocking/request.h"

#include <QString>
#include <array>
#include <string_view>
#include <vector>

namespace blocking {

// Why a line did not become a rule. The order is the order a help page lists them.
enum class SkipReason : quint8 {
    Comment,           // "!" comments and "[...]" headers
    Empty,
    Cosmetic,          // element hiding, including HTML filters
    Scriptlet,         // script injection
    UnsupportedOption, // an option this blocker does not implement: the rule would be misread
    BadRegex,
    TooLong,
    Invalid,           // nothing a network rule can be made of
    Inactive,          // inside a "!#if" block that is false for this browser, or a directive
    Cancelled,         // cancelled by a $badfilter rule
};
constexpr int kSkipReasonCount = 10;
QString skipReasonName(SkipReason reason);

using SkipCounts = std::array<int, kSkipReasonCount>;

enum class Party : quint8 { Any, First, Third };

// The names and the pattern are views into the line the parser read last (or into
// the parser's own scratch): a rule is valid until the parser reads the next line.
struct DomainCondition
{
    std::string_view name; // lowercase; for an entity ("example.*") the part before ".*"
    bool negated = false;
    bool entity = false;
};

struct Rule
{
    // The pattern with its anchors taken off, lowercased unless matchCase. For a
    // regex rule, the expression between the slashes, as written.
    std::string_view pattern;
    bool exception = false;
    bool important = false;
    bool matchCase = false;
    bool regex = false;
    bool hostAnchor = false;  // "||"
    bool startAnchor = false; // "|" at the start
    bool endAnchor = false;   // "|" at the end
    bool pureHost = false;    // "||host^": pattern holds just the host
    bool badfilter = false;
    Party party = Party::Any;
    quint16 types = 0;
    std::vector<DomainCondition> domains; // domain= / from=: the page's site
    std::vector<DomainCondition> to;      // to=: the request's host
    std::vector<DomainCondition> denyallow;
    std::string_view text; // the line as written, for the decision and the log
    std::string_view lowerText; // the same lowercased, byte for byte: what lowercase views point into
    // The hash of the rule with "badfilter" taken out and its options sorted: a
    // $badfilter rule and the rule it cancels carry the same.
    quint64 badfilterKey = 0;
};

// Types a rule without type options applies to: everything but the main frame,
// which only names-a-whole-site rules and explicit $document rules block.
constexpr quint16 kDefaultTypes = quint16(((1u << kResourceTypeCount) - 1) & ~1u);
constexpr quint16 kAllTypes = quint16((1u << kResourceTypeCount) - 1);

} // namespace blocking
