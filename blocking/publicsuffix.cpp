/*
 * Parses public suffix list text into an open-addressed hash table and answers from it which tail
 * of a host is a public suffix. load() passes the file's bytes to loadFromData(), which normalises
 * each line and files it through insert(); publicSuffix() then walks a host label by label with
 * kindsOf(), and registrableDomain() adds one label to that result. Loading rewrites the table in
 * place without a lock, so it must finish before lookups on the same object begin.
 */
#include "blocking/publicsuffix.h"

#include <QFile>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstring>

namespace blocking {

namespace {

quint32 nameHash(std::string_view s)
{
    // 32-bit FNV-1a. A result of 0 becomes 1, because 0 marks an empty slot.
    quint32 h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h ? h : 1u;
}

bool isIpAddress(std::string_view host)
{
    if (host.find(':') != std::string_view::npos)
        return true; // IPv6
    if (host.empty())
        return false;
    for (char c : host) {
        if (c != '.' && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

} // namespace

QString PublicSuffix::systemPath()
{
    return QStringLiteral("/usr/share/publicsuffix/public_suffix_list.dat");
}

bool PublicSuffix::load(const QString &path)
{
    QFile file(path);
    // An unreadable file still goes through the parser as empty data, so rules from an earlier
    // load are dropped and the generation advances.
    if (!file.open(QIODevice::ReadOnly))
        return loadFromData(QByteArray());
    // Ten times the real list is still a list; anything bigger is not one. Asking for
    // what the file holds, not for the cap, keeps an 8 MiB block out of the heap.
    constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
    return loadFromData(file.read(file.size() > 0 ? std::min(file.size(), kMaxBytes) : kMaxBytes));
}

void PublicSuffix::insert(std::string_view name, Kind kind)
{
    if (name.empty())
        return;
    // At most half the slots are ever filled, so every probe loop meets an empty one and ends.
    // With 1024 slots, the 513th name doubles the table.
    if ((m_count + 1) * 2 > m_table.size()) {
        std::vector<Entry> old(std::max<size_t>(m_table.size() * 2, 1024));
        old.swap(m_table);
        const size_t mask = m_table.size() - 1;
        for (const Entry &e : old) {
            if (!e.hash)
                continue;
            size_t i = e.hash & mask;
            while (m_table[i].hash)
                i = (i + 1) & mask;
            m_table[i] = e;
        }
    }
    const quint32 hash = nameHash(name);
    const size_t mask = m_table.size() - 1;
    size_t i = hash & mask;
    for (; m_table[i].hash; i = (i + 1) & mask) {
        const Entry &e = m_table[i];
        // A name listed in several forms keeps one entry with the kinds combined: "ck" and "*.ck"
        // give Rule | Wildcard.
        if (e.hash == hash && std::string_view(m_names).substr(e.offset, e.length) == name) {
            m_table[i].kinds |= kind;
            return;
        }
    }
    // The offset is the pool's length before the append, so the entry has to be written first.
    m_table[i] = Entry{hash, quint32(m_names.size()), quint32(name.size()), quint8(kind)};
    m_names.append(name);
    ++m_count;
}

quint8 PublicSuffix::kindsOf(std::string_view name) const
{
    // Without slots the mask would wrap around and the probe would read past the table.
    if (m_table.empty())
        return 0;
    const quint32 hash = nameHash(name);
    const size_t mask = m_table.size() - 1;
    for (size_t i = hash & mask; m_table[i].hash; i = (i + 1) & mask) {
        const Entry &e = m_table[i];
        if (e.hash == hash && e.length == name.size()
            && std::memcmp(m_names.data() + e.offset, name.data(), name.size()) == 0)
            return e.kinds;
    }
    return 0;
}

bool PublicSuffix::loadFromData(const QByteArray &data)
{
    m_names.clear();
    m_table.clear();
    m_count = 0;
    const std::string_view text(data.constData(), size_t(data.size()));
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // A rule is the line up to the first blank.
        const size_t blank = line.find_first_of(" \t\r");
        line = line.substr(0, blank);
        if (line.empty() || line.substr(0, 2) == "//")
            continue;
        bool ascii = true;
        for (char c : line) {
            if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z'))
                ascii = false;
        }
        // Declared outside the branch because line may go on to view its bytes until insert() has
        // copied them.
        QByteArray ace;
        if (!ascii) {
            ace = QUrl::toAce(QString::fromUtf8(line.data(), qsizetype(line.size()))).toLower();
            if (ace.isEmpty())
                continue;
            line = std::string_view(ace.constData(), size_t(ace.size()));
        }
        if (line.front() == '!')
            insert(line.substr(1), Exception);
        else if (line.substr(0, 2) == "*.")
            insert(line.substr(2), Wildcard);
        else
            insert(line, Rule);
    }
    // Shared by all instances, so no two loads get the same number; 0 is left for an object never
    // loaded.
    static std::atomic<quint64> generations{0};
    m_generation = ++generations;
    m_loaded = m_count > 0;
    return m_loaded;
}

bool PublicSuffix::isKnownTopLevel(std::string_view label) const
{
    return label.find('.') == std::string_view::npos && (kindsOf(label) & (Rule | Wildcard));
}

std::string_view PublicSuffix::publicSuffix(std::string_view host) const
{
    while (!host.empty() && host.back() == '.')
        host.remove_suffix(1);
    if (host.empty() || isIpAddress(host))
        return std::string_view();
    const size_t lastDot = host.rfind('.');
    if (!m_loaded) {
        // Without the list, the last label is the suffix: right for most hosts.
        return lastDot == std::string_view::npos ? host : host.substr(lastDot + 1);
    }
    // From the longest candidate down, so the first hit is the longest match. Each
    // step's parent is the next step's candidate: one lookup per label.
    size_t at = 0;
    quint8 kinds = kindsOf(host);
    while (true) {
        const std::string_view candidate = host.substr(at);
        const size_t dot = candidate.find('.');
        if (kinds & Exception)
            return dot == std::string_view::npos ? std::string_view() : candidate.substr(dot + 1);
        if (kinds & Rule)
            return candidate;
        if (dot == std::string_view::npos)
            return candidate; // the implicit "*" rule: an unknown top-level label
        // A wildcard is stored under its parent's name, so "*.ck" makes "b.ck" the suffix of
        // "a.b.ck" when the walk sees "ck" flagged.
        const quint8 parentKinds = kindsOf(candidate.substr(dot + 1));
        if (parentKinds & Wildcard)
            return candidate;
        kinds = parentKinds;
        at += dot + 1;
    }
}

std::string_view PublicSuffix::registrableDomain(std::string_view host) const
{
    while (!host.empty() && host.back() == '.')
        host.remove_suffix(1);
    if (isIpAddress(host))
        return host;
    const std::string_view suffix = publicSuffix(host);
    if (suffix.size() >= host.size())
        return std::string_view();
    const std::string_view rest = host.substr(0, host.size() - suffix.size() - 1);
    const size_t dot = rest.rfind('.');
    return dot == std::string_view::npos ? host : host.substr(dot + 1);
}

} // namespace blocking
