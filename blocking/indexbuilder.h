// Turns the parsed rules of one list into the flat index the matcher reads: picks
// where each rule is filed and lays each bucket out as one run of rules.
#pragma once

#include "blocking/listindex.h"
#include "blocking/pagememory.h"
#include "blocking/rule.h"

#include <vector>

namespace blocking {

class IndexBuilder
{
public:
    // Room for the rules of a list of this many bytes, taken up front: growing the
    // arrays step by step would touch fresh memory at every step.
    void reserveFor(qint64 listBytes);
    // A $badfilter rule is kept as the key it cancels, in whichever list that is.
    void add(const Rule &rule);
    // Consumes the builder.
    ListIndex build();

private:
    struct Pending
    {
        quint32 candidates = 0; // first of its candidate tokens
        quint16 candidateCount = 0;
        quint8 group = 0;
    };
    quint32 addString(std::string_view s, const Rule &rule, quint32 textAt);

    PageString m_pool;
    PageVector<RuleRecord> m_rules; // as added; build() files and orders them
    PageVector<ConditionRecord> m_conditions;
    std::vector<quint64> m_badfilters;
    PageVector<Pending> m_pending;
    // Per candidate token: its hash, and its length with the top bit set when the
    // token is common in addresses.
    PageVector<quint32> m_candidateHashes;
    PageVector<quint32> m_candidateLengths;
    std::vector<std::string_view> m_found; // the candidates of the rule being added
    quint32 m_regexCount = 0;
};

} // namespace blocking
