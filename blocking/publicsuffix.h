// The registrable domain of a host ("eTLD+1"), from the public suffix list.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace blocking {

class PublicSuffix
{
public:
    static QString systemPath(); // /usr/share/publicsuffix/public_suffix_list.dat

    // Reads the list; false (and a fallback of "the last two labels") when it is
    // missing or holds no rules. Lookups are lock-free and safe from any thread.
    bool load(const QString &path);
    bool loadFromData(const QByteArray &data);
    bool isLoaded() const { return m_loaded; }
    int ruleCount() const { return int(m_count); }

    // Both take a lowercase ASCII host (punycode) and return a view into it.
    std::string_view publicSuffix(std::string_view host) const;
    // Empty when the host is itself a public suffix. An IP address is its own.
    std::string_view registrableDomain(std::string_view host) const;
    bool isKnownTopLevel(std::string_view label) const;
    // Changes with every load, so answers remembered elsewhere can tell they are stale.
    quint64 generation() const { return m_generation; }

private:
    enum Kind : quint8 { Rule = 1, Wildcard = 2, Exception = 4 };
    struct Entry
    {
        quint32 hash = 0; // 0: empty
        quint32 offset = 0;
        quint32 length = 0;
        quint8 kinds = 0;
    };
    void insert(std::string_view name, Kind kind);
    quint8 kindsOf(std::string_view name) const;

    std::string m_names; // every name once, back to back
    std::vector<Entry> m_table; // open addressing, a power of two in size
    size_t m_count = 0;
    bool m_loaded = false;
    quint64 m_generation = 0;
};

} // namespace blocking
