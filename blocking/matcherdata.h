// The compiled rule index as flat arrays: what the matcher reads, what the builder
// writes and what the compiled cache stores byte for byte.
#pragma once

#include <QtGlobal>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

namespace blocking {

namespace ruleflag {
enum : quint16 {
    Exception = 1 << 0,
    Important = 1 << 1,
    MatchCase = 1 << 2,
    Regex = 1 << 3,
    HostAnchor = 1 << 4,
    StartAnchor = 1 << 5,
    EndAnchor = 1 << 6,
    PureHost = 1 << 7,
    FirstParty = 1 << 8,
    ThirdParty = 1 << 9,
};
}

namespace conditionflag {
enum : quint8 {
    Negated = 1 << 0,
    Entity = 1 << 1,
};
}

struct RuleRecord
{
    quint32 pattern = 0; // offset into the string pool
    quint32 text = 0;
    quint32 conditions = 0; // first of domainCount + toCount + denyallowCount entries
    quint16 patternLength = 0;
    quint16 textLength = 0;
    quint16 domainCount = 0;
    quint16 toCount = 0;
    quint16 denyallowCount = 0;
    quint16 types = 0;
    quint16 flags = 0;
    quint16 list = 0;
    quint32 regex = 0; // which regex slot, for Regex rules
};
static_assert(sizeof(RuleRecord) == 32, "the cache stores these as they are");

struct ConditionRecord
{
    quint32 name = 0; // offset into the string pool
    quint16 length = 0;
    quint8 flags = 0;
    quint8 unused = 0;
};
static_assert(sizeof(ConditionRecord) == 8, "the cache stores these as they are");

// A rule as a bucket lists it: its types alongside, so most candidates are turned
// down without reading the rule itself.
struct IdEntry
{
    quint32 id = 0;
    quint16 types = 0;
    quint16 list = 0;
};
static_assert(sizeof(IdEntry) == 8, "the cache stores these as they are");

// One bucket of an open-addressed table: ids[start, start + count).
struct Slot
{
    quint32 hash = 0; // 0: empty
    quint32 start = 0;
    quint32 count = 0;
};
static_assert(sizeof(Slot) == 12, "the cache stores these as they are");

// Blocks ($important ones among them) are searched first; exceptions only when a block matched.
enum Group { Blocks, Exceptions, kGroupCount };

// A read-only view of an array that lives elsewhere: in the builder's vectors or in
// the mapped cache file.
template<typename T>
class Span
{
public:
    Span() = default;
    Span(const T *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    Span(const std::vector<T> &v)
        : m_data(v.data())
        , m_size(v.size())
    {
    }
    const T &operator[](size_t i) const { return m_data[i]; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const T *data() const { return m_data; }
    const T *begin() const { return m_data; }
    const T *end() const { return m_data + m_size; }

private:
    const T *m_data = nullptr;
    size_t m_size = 0;
};

struct GroupIndex
{
    Span<Slot> tokens; // by the hash of one token of the rule; size a power of two
    Span<Slot> hosts;  // "||host^" rules, by the hash of the host
    // Rules limited by domain= to some sites and without a token of their own worth
    // the name, once under each of those sites, by the hash of the site.
    Span<Slot> sites;
    quint32 tokenlessStart = 0;
    quint32 tokenlessCount = 0;
};

struct ListRecord
{
    std::string label;
    bool malware = false;
};

struct MatcherData
{
    std::string_view pool;
    Span<RuleRecord> rules;
    Span<ConditionRecord> conditions;
    Span<IdEntry> ids;
    GroupIndex groups[kGroupCount];
    std::vector<ListRecord> lists;
    quint32 regexCount = 0;
    // What the views point into; shared, so copies of the data are cheap.
    std::shared_ptr<const void> storage;
};

} // namespace blocking
