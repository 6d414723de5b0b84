// One filter list compiled into flat arrays: what the builder writes, what the
// compiled cache stores byte for byte and what the matcher reads in place.
#pragma once

#include <QtGlobal>
#include <QtAlgorithms>
#include <memory>
#include <string_view>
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
    // A second filing of a rule filed under several names: not a rule of its own.
    Copy = 1 << 10,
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
    quint64 key = 0;     // the hash that a $badfilter for this rule carries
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
    // tokens::tokenBit of up to two tokens every address it matches holds, besides
    // the one it is filed under, high byte and low byte; 0: none.
    quint16 required = 0;
    quint32 regex = 0; // which regex slot, for Regex rules
};
static_assert(sizeof(RuleRecord) == 40, "the cache stores these as they are");

struct ConditionRecord
{
    quint32 name = 0; // offset into the string pool
    quint16 length = 0;
    quint8 flags = 0;
    quint8 unused = 0;
};
static_assert(sizeof(ConditionRecord) == 8, "the cache stores these as they are");

// One bucket of an open-addressed table: rules[start, start + count), which the
// builder lays out next to each other.
struct Slot
{
    quint32 hash = 0; // 0: empty
    quint32 start = 0;
    quint32 count = 0;
};
static_assert(sizeof(Slot) == 12, "the cache stores these as they are");

// Blocks ($important ones among them) are searched first; exceptions only when a block matched.
enum Group { Blocks, Exceptions, kGroupCount };

// Where a rule is filed, and so which names of a request look it up.
enum Table {
    Tokens,   // by one token of its pattern: the request's tokens
    Hosts,    // by a host its request must be under ("||host^", to=): the request's host and its parents
    Sites,    // by a site its page must be under (domain=): the page's host and its parents
    Entities, // by "name" of a domain=name.* : the page's host without its public suffix, and its parents
    kTableCount
};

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
    template<typename Allocator>
    Span(const std::vector<T, Allocator> &v)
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

// A hash's bit in a table's filter (see GroupIndex) is its top bits: the hash shifted
// right by this much. For a filter that is not empty.
inline unsigned filterShift(Span<quint64> filter)
{
    return 32 - unsigned(qCountTrailingZeroBits(quint64(filter.size()) * 64));
}

// Whether the filter may hold `hash`: false is certain.
inline bool mayHold(const quint64 *filter, unsigned shift, quint32 hash)
{
    const size_t bit = hash >> shift;
    return (filter[bit >> 6] >> (bit & 63)) & 1;
}

struct GroupIndex
{
    Span<Slot> tables[kTableCount]; // each empty or a power of two in size
    // Per table, one bit for each value of a hash's top bits that the table holds, at
    // about one byte a bucket; a power of two in size, empty with the table. Most
    // names a request looks up are in no table of a list: the bit says so at once.
    Span<quint64> filters[kTableCount];
    // Rules no name of a request can find: tried on every request of their types.
    quint32 tokenlessStart = 0;
    quint32 tokenlessCount = 0;
};

struct ListIndex
{
    std::string_view pool;
    Span<RuleRecord> rules;
    Span<ConditionRecord> conditions;
    Span<quint64> badfilters; // the keys this list's $badfilter rules cancel, in any list
    GroupIndex groups[kGroupCount];
    quint32 regexCount = 0;
    quint32 ruleCount = 0; // rules filed more than once count once
    // What the views point into; shared, so copies of the index are cheap.
    std::shared_ptr<const void> storage;
};

} // namespace blocking
