// Decides requests against compiled lists. Immutable once made, so any number of
// threads may call decide() at once.
#pragma once

#include "blocking/compiledlist.h"
#include "blocking/request.h"

#include <QList>
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace blocking {

class PublicSuffix;

class Matcher
{
public:
    using Lists = std::vector<std::shared_ptr<const CompiledList>>;

    // Decisions name a rule of the first list that has one. badfilters: the keys the
    // $badfilter rules of every list cancel, lists that are not among these included.
    // Without a suffix list, parties are told apart by the last two labels.
    Matcher(Lists lists, std::shared_ptr<const PublicSuffix> suffixes, std::vector<quint64> badfilters);
    ~Matcher();
    Matcher(const Matcher &) = delete;
    Matcher &operator=(const Matcher &) = delete;

    // The keys every $badfilter rule of these lists cancels.
    static std::vector<quint64> badfiltersOf(const Lists &lists);

    // A Document request (a main frame navigation) is checked against the rules of
    // malware lists only: an ad list must never stop a page the user asked for. The
    // same holds for every request when siteAllowed (the page's site is on the user's
    // allow list): the ads go through, the malware does not.
    static bool onlyMalwareLists(const Request &request, bool siteAllowed)
    {
        return request.type == ResourceType::Document || siteAllowed;
    }

    // Exceptions beat blocks; an $important block beats exceptions other than
    // $important ones.
    Decision decide(const Request &request, bool siteAllowed = false) const;

    const std::shared_ptr<const PublicSuffix> &suffixes() const { return m_suffixes; }
    // Each list's counts, rules that a $badfilter cancelled moved from accepted to
    // skipped. Reads every rule: for reports, not for every start.
    QList<ListStats> listStats() const;
    int ruleCount() const;

private:
    // The keys a $badfilter cancels, and a quick "certainly not" for the rest.
    class KeySet
    {
    public:
        explicit KeySet(std::vector<quint64> keys);
        bool contains(quint64 key) const
        {
            return (m_seen[(key >> 6) % kWords] >> (key & 63)) & 1
                && std::binary_search(m_keys.begin(), m_keys.end(), key);
        }

    private:
        static constexpr size_t kWords = 256;
        std::vector<quint64> m_keys;
        quint64 m_seen[kWords] = {};
    };
    struct Context;
    struct Hit
    {
        const CompiledList *list = nullptr;
        quint32 rule = 0;
    };
    Hit find(Group group, const Context &c, bool importantOnly) const;
    bool findIn(const CompiledList &list, Group group, const Context &c, bool importantOnly, quint32 &rule) const;
    bool ruleMatches(const CompiledList &list, const RuleRecord &r, const Context &c, bool hostVerified) const;
    bool conditionsPass(const ListIndex &index, const RuleRecord &r, const Context &c) const;
    static bool holdsRequired(const RuleRecord &r, const Context &c);
    std::string_view suffixOf(const Context &c, bool ofHost) const;
    int cancelledRules(const ListIndex &index) const;

    Lists m_lists;
    std::shared_ptr<const PublicSuffix> m_suffixes;
    KeySet m_cancelled;
};

} // namespace blocking
