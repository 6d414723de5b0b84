// Turns parsed rules into the flat index the matcher reads: picks one token per
// rule, files hosts by name, drops what a $badfilter cancels.
#pragma once

#include "blocking/matcherdata.h"
#include "blocking/rule.h"

#include <memory>
#include <unordered_set>

namespace blocking {

class MatcherBuilder
{
public:
    int addList(const std::string &label, bool malware);
    void add(const Rule &rule, int list);

    // Consumes the builder. cancelledPerList gets, per list, how many of its rules
    // a $badfilter rule (from any list) cancelled.
    MatcherData build(std::vector<int> *cancelledPerList = nullptr);

private:
    struct Pending
    {
        quint32 candidates = 0; // first candidate token
        quint16 candidateCount = 0;
        quint8 group = 0;
        bool pureHost = false;
        quint64 key = 0; // hash of the rule without "badfilter"
    };
    quint32 addString(std::string_view s);

    // The arrays the built data's views point into.
    struct Storage
    {
        std::string pool;
        std::vector<RuleRecord> rules;
        std::vector<ConditionRecord> conditions;
        std::vector<IdEntry> ids;
        std::vector<Slot> tables[kGroupCount][3];
        std::vector<ListRecord> lists;
        quint32 regexCount = 0;
    };
    std::shared_ptr<Storage> m_store = std::make_shared<Storage>();
    std::vector<Pending> m_pending;
    std::vector<quint32> m_candidates;
    std::unordered_set<quint64> m_badfilters;
};

} // namespace blocking
