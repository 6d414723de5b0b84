/*
 * Keeps one list's index and compiles each regex rule on first use, so threads can share the list.
 */
#include "blocking/compiledlist.h"

#include "blocking/pattern.h"

#include <mutex>

namespace blocking {

struct CompiledList::RegexSlot
{
    std::once_flag once;
    std::unique_ptr<Regex> regex;
};

// Slots are counted from m_index because index is already moved from; m_index must stay declared
// before m_regexes.
CompiledList::CompiledList(ListStats stats, bool usesSuffixes, ListIndex index)
    : m_stats(std::move(stats))
    , m_usesSuffixes(usesSuffixes)
    , m_index(std::move(index))
    , m_regexes(new RegexSlot[m_index.regexCount])
{
}

// Defined here because deleting the slots needs RegexSlot complete.
CompiledList::~CompiledList() = default;

const CompiledList::Regex &CompiledList::regex(const RuleRecord &rule) const
{
    // Only valid for rules flagged Regex; copies of a rule share its slot.
    RegexSlot &slot = m_regexes[rule.regex];
    std::call_once(slot.once, [&] {
        const std::string_view source(m_index.pool.data() + rule.pattern, rule.patternLength);
        const bool matchCase = rule.flags & ruleflag::MatchCase;
        slot.regex.reset(new Regex{pattern::regex(source, matchCase), pattern::regexLiterals(source, matchCase)});
    });
    return *slot.regex;
}

} // namespace blocking
