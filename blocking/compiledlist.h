// One filter list compiled, with what reading it gave: made from the list's text or
// mapped back from its cache, shared by every matcher that consults it.
#pragma once

#include "blocking/listindex.h"
#include "blocking/listsources.h"

#include <QRegularExpression>
#include <memory>
#include <string>
#include <vector>

namespace blocking {

class CompiledList
{
public:
    // stats as read alone, before any $badfilter of another list; usesSuffixes: what
    // the list compiled to depends on the suffix list it was read with.
    CompiledList(ListStats stats, bool usesSuffixes, ListIndex index);
    ~CompiledList();
    CompiledList(const CompiledList &) = delete;
    CompiledList &operator=(const CompiledList &) = delete;

    const ListSource &source() const { return m_stats.source; }
    const ListStats &stats() const { return m_stats; }
    bool usesSuffixes() const { return m_usesSuffixes; }
    const ListIndex &index() const { return m_index; }

    struct Regex
    {
        QRegularExpression expression;
        // Pieces every match holds, lowercase unless the rule matches case: an address
        // without one of them needs no run of the expression.
        std::vector<std::string> literals;
    };
    // A regex rule's expression, compiled by the first thread that needs it: most
    // are never met.
    const Regex &regex(const RuleRecord &rule) const;

private:
    const ListStats m_stats;
    const bool m_usesSuffixes;
    const ListIndex m_index;
    struct RegexSlot;
    const std::unique_ptr<RegexSlot[]> m_regexes;
};

} // namespace blocking
