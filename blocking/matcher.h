// Decides requests against the compiled rule index. Immutable once made, so any
// number of threads may call decide() at once.
#pragma once

#include "blocking/matcherdata.h"
#include "blocking/request.h"

#include <memory>
#include <string_view>

class QRegularExpression;

namespace blocking {

class PublicSuffix;

class Matcher
{
public:
    // Without a suffix list, parties are told apart by the last two labels.
    Matcher(MatcherData data, std::shared_ptr<const PublicSuffix> suffixes);
    ~Matcher();
    Matcher(const Matcher &) = delete;
    Matcher &operator=(const Matcher &) = delete;

    // A Document request (a main frame navigation) is checked against the rules of
    // malware lists only: an ad list must never stop a page the user asked for. The
    // same holds for every request when siteAllowed (the page's site is on the user's
    // allow list): the ads go through, the malware does not.
    // Exceptions beat blocks; an $important block beats exceptions other than
    // $important ones.
    Decision decide(const Request &request, bool siteAllowed = false) const;

    const MatcherData &data() const { return m_data; }
    const std::shared_ptr<const PublicSuffix> &suffixes() const { return m_suffixes; }
    int ruleCount() const;

private:
    struct Context;
    int find(Group group, const Context &c, bool importantOnly) const;
    bool ruleMatches(quint32 id, const Context &c, bool hostVerified) const;
    bool conditionsPass(const RuleRecord &r, const Context &c) const;
    std::string_view suffixOf(const Context &c, bool ofHost) const;
    bool regexMatches(const RuleRecord &r, const Context &c) const;
    std::string_view poolText(quint32 offset, quint32 length) const
    {
        return std::string_view(m_data.pool.data() + offset, length);
    }

    MatcherData m_data;
    std::shared_ptr<const PublicSuffix> m_suffixes;
    struct RegexSlot;
    std::unique_ptr<RegexSlot[]> m_regexes;
};

} // namespace blocking
