#include "blocking/compiledcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstring>
#include <deque>
#include <filesystem>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <type_traits>

namespace blocking::compiledcache {

namespace {

constexpr char kMagic[8] = {'T', 'B', 'R', 'U', 'L', 'E', 'S', '\n'};
// Bump on any change to the records or to how rules are read: an old cache then
// recompiles instead of being misread.
constexpr quint32 kVersion = 4;
constexpr quint32 kByteOrder = 0x01020304;
constexpr int kHeaderSize = 8 + 4 + 4 + 8 + 8;

// The checksum of a payload, fed in pieces of any size: the same as over the whole.
class Checksum
{
public:
    explicit Checksum(quint64 size)
        : m_h(0x9E3779B97F4A7C15ull ^ size)
    {
    }
    void add(const char *data, size_t size)
    {
        while (size > 0) {
            if (m_carried > 0 || size < 8) {
                const size_t n = std::min(size, 8 - m_carried);
                std::memcpy(m_carry + m_carried, data, n);
                m_carried += n;
                data += n;
                size -= n;
                if (m_carried == 8) {
                    word(m_carry);
                    m_carried = 0;
                }
                continue;
            }
            for (; size >= 8; data += 8, size -= 8)
                word(data);
        }
    }
    quint64 value()
    {
        for (size_t i = 0; i < m_carried; ++i)
            m_h = (m_h ^ static_cast<unsigned char>(m_carry[i])) * 0x100000001b3ull;
        return m_h ^ (m_h >> 29);
    }

private:
    void word(const char *at)
    {
        quint64 w;
        std::memcpy(&w, at, 8);
        m_h = (m_h ^ w) * 0xff51afd7ed558ccdull;
        m_h ^= m_h >> 32;
    }
    quint64 m_h;
    char m_carry[8] = {};
    size_t m_carried = 0;
};

// Hands pages of the mapped cache back to the page cache: the index is read at
// random and sparsely, so only what requests touch need stay in memory.
void releasePages(const char *data, size_t size)
{
#ifdef Q_OS_LINUX
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (uintptr_t(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(data) + size) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

// The checksum of a mapped file, a piece at a time, each piece released once
// read: the whole file is never resident at once.
quint64 mappedChecksum(const char *data, size_t size, bool mapped)
{
    constexpr size_t kPiece = 1 << 20;
    Checksum sum(size);
    for (size_t at = 0; at < size; at += kPiece) {
        const size_t length = std::min(kPiece, size - at);
        sum.add(data + at, length);
        if (mapped)
            releasePages(data + at, length);
    }
    return sum.value();
}

// What is written, in order: small values copied in, arrays pointed at where they
// lie, so a file of several MiB is written without a copy of it.
class Writer
{
public:
    template<typename T>
    void value(T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        copy(&v, sizeof(T));
    }
    // Every blob starts on an 8-byte boundary of the file, so the arrays can be used
    // where they lie in the mapped file. The data is written from where it lies.
    void blob(const void *data, quint64 size)
    {
        static const char zeros[8] = {};
        copy(zeros, (8 - m_size % 8) % 8);
        value(size);
        if (size > 0)
            m_pieces.push_back({static_cast<const char *>(data), size_t(size)});
        m_size += size;
    }
    // A short blob, copied: it may be a temporary.
    void blob(const QByteArray &b)
    {
        static const char zeros[8] = {};
        copy(zeros, (8 - m_size % 8) % 8);
        value(quint64(b.size()));
        copy(b.constData(), size_t(b.size()));
    }
    template<typename T>
    void array(Span<T> v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        blob(v.data(), v.size() * sizeof(T));
    }
    quint64 size() const { return m_size; }
    template<typename F>
    bool forEachPiece(F &&f) const
    {
        for (const auto &[data, size] : m_pieces) {
            if (!f(data, size))
                return false;
        }
        return true;
    }
    QByteArray bytes() const
    {
        QByteArray out;
        forEachPiece([&out](const char *data, size_t size) {
            out.append(data, qsizetype(size));
            return true;
        });
        return out;
    }

private:
    void copy(const void *data, size_t size)
    {
        if (size == 0)
            return;
        // Small values gather in buffers that never move (each filled within its
        // reserve), one piece for each run of them between two arrays.
        const bool continues = !m_pieces.empty() && !m_small.empty()
            && m_pieces.back().first + m_pieces.back().second == m_small.back().data() + m_small.back().size()
            && m_small.back().size() + size <= m_small.back().capacity();
        if (!continues) {
            if (m_small.empty() || m_small.back().size() + size > m_small.back().capacity())
                m_small.emplace_back().reserve(std::max<size_t>(4096, size));
            m_pieces.push_back({m_small.back().data() + m_small.back().size(), 0});
        }
        m_small.back().append(static_cast<const char *>(data), size);
        m_pieces.back().second += size;
        m_size += size;
    }
    std::deque<std::string> m_small;
    std::vector<std::pair<const char *, size_t>> m_pieces;
    quint64 m_size = 0;
};

class Reader
{
public:
    Reader(const char *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_size; }
    size_t position() const { return m_at; }
    template<typename T>
    T value()
    {
        T v{};
        if (take(sizeof(T)))
            std::memcpy(&v, m_data + m_at - sizeof(T), sizeof(T));
        return v;
    }
    std::string_view blob()
    {
        take((8 - m_at % 8) % 8);
        const quint64 size = value<quint64>();
        if (!m_ok || size > m_size - m_at) {
            m_ok = false;
            return {};
        }
        m_at += size;
        return std::string_view(m_data + m_at - size, size);
    }
    template<typename T>
    Span<T> array()
    {
        const std::string_view b = blob();
        if (b.size() % sizeof(T) || reinterpret_cast<quintptr>(b.data()) % alignof(T)) {
            m_ok = false;
            return {};
        }
        return Span<T>(reinterpret_cast<const T *>(b.data()), b.size() / sizeof(T));
    }

private:
    bool take(size_t n)
    {
        if (!m_ok || n > m_size - m_at) {
            m_ok = false;
            return false;
        }
        m_at += n;
        return true;
    }
    const char *m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_ok = true;
};

// The cache file as the loaded index points into it: mapped where the system allows,
// else read into memory aligned for the arrays.
struct LoadedFile
{
    QFile file;
    const char *bytes = nullptr;
    std::unique_ptr<quint64[]> copy;
};

bool tableConsistent(Span<Slot> table, size_t ruleCount)
{
    if (table.empty())
        return true;
    if (table.size() & (table.size() - 1))
        return false;
    bool anyEmpty = false;
    for (const Slot &s : table) {
        if (s.hash == 0)
            anyEmpty = true;
        else if (s.start > ruleCount || s.count > ruleCount - s.start)
            return false;
    }
    return anyEmpty; // a full table would make a lookup for a missing key go round forever
}

QByteArray fileKey(const QString &path, bool named)
{
    const QFileInfo info(path);
    Writer w;
    w.blob(named ? path.toUtf8() : QByteArray());
    w.value<qint64>(info.exists() ? info.size() : -1);
    w.value<qint64>(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0);
    return w.bytes();
}

bool writeReplacing(const QString &path, const Writer &header, const Writer &payload, bool ownerOnly)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    const auto write = [&file](const Writer &w) {
        return w.forEachPiece([&file](const char *data, size_t size) { return file.write(data, qint64(size)) == qint64(size); });
    };
    if (!file.open() || !write(header) || !write(payload) || !file.flush())
        return false;
    // The system-wide cache serves every user; a user's own rules stay theirs.
    if (!ownerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                            | QFileDevice::ReadOther);
    file.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
    if (error)
        return false;
    file.setAutoRemove(false);
    return true;
}

} // namespace

Key keyFor(const ListSource &list, const QString &suffixListPath)
{
    Writer w;
    w.value(kVersion);
    // The user's own list is named by its place, not by its path: the cache lives
    // in that user's cache folder anyway.
    w.blob(fileKey(list.path, !list.user));
    w.blob(list.label.toUtf8());
    w.value<quint8>(list.malware);
    w.value<quint8>(list.user);
    return Key{w.bytes(), fileKey(suffixListPath, true)};
}

QString filePath(const QString &folder, const ListSource &list)
{
    if (list.user)
        return QDir(folder).filePath(QStringLiteral("user.compiled"));
    quint64 h = 14695981039346656037ull;
    for (const QChar c : list.path) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return QDir(folder).filePath(QFileInfo(list.path).completeBaseName() + QLatin1Char('-')
                                 + QString::number(h & 0xffffffffu, 16) + QStringLiteral(".compiled"));
}

bool save(const QString &path, const Key &key, const CompiledList &list)
{
    const ListIndex &x = list.index();
    const ListStats &s = list.stats();
    Writer w;
    w.blob(key.list);
    w.blob(list.usesSuffixes() ? key.suffixes : QByteArray());
    w.value<quint8>(s.readable);
    w.value<qint64>(s.bytes);
    w.value<qint32>(s.lines);
    w.value<qint32>(s.accepted);
    for (int count : s.skipped)
        w.value<qint32>(count);
    w.array(x.badfilters);
    w.value(x.regexCount);
    w.value(x.ruleCount);
    // The rest is read only where requests lead.
    w.blob(x.pool.data(), x.pool.size());
    w.array(x.rules);
    w.array(x.conditions);
    for (const GroupIndex &g : x.groups) {
        for (Span<Slot> table : g.tables)
            w.array(table);
        for (Span<quint64> filter : g.filters)
            w.array(filter);
        w.value(g.tokenlessStart);
        w.value(g.tokenlessCount);
    }

    Checksum sum(w.size());
    w.forEachPiece([&sum](const char *data, size_t size) {
        sum.add(data, size);
        return true;
    });
    Writer header;
    for (char c : kMagic)
        header.value(c);
    header.value(kVersion);
    header.value(kByteOrder);
    header.value<quint64>(w.size());
    header.value(sum.value());
    return writeReplacing(path, header, w, list.source().user);
}

bool isConsistent(const ListIndex &x)
{
    const size_t pool = x.pool.size();
    const auto inPool = [pool](quint32 offset, quint32 length) { return offset <= pool && length <= pool - offset; };
    quint32 originals = 0;
    for (const RuleRecord &r : x.rules) {
        if (!inPool(r.pattern, r.patternLength) || !inPool(r.text, r.textLength))
            return false;
        const quint64 conditions = quint64(r.domainCount) + r.toCount + r.denyallowCount;
        if (r.conditions > x.conditions.size() || conditions > x.conditions.size() - r.conditions)
            return false;
        if ((r.flags & ruleflag::Regex) && r.regex >= x.regexCount)
            return false;
        originals += !(r.flags & ruleflag::Copy);
    }
    for (const ConditionRecord &c : x.conditions) {
        if (!inPool(c.name, c.length))
            return false;
    }
    if (originals != x.ruleCount)
        return false;
    for (const GroupIndex &g : x.groups) {
        for (int t = 0; t < kTableCount; ++t) {
            const size_t words = g.filters[t].size();
            if (!tableConsistent(g.tables[t], x.rules.size()) || g.tables[t].empty() != (words == 0)
                || (words & (words - 1)) || (words && words < 8) || words > (size_t(1) << 14))
                return false;
        }
        if (g.tokenlessStart > x.rules.size() || g.tokenlessCount > x.rules.size() - g.tokenlessStart)
            return false;
    }
    // Regexes are compiled on first use, one slot each; a count far above the rules is a lie.
    return x.regexCount <= x.rules.size();
}

std::shared_ptr<const CompiledList> load(const QString &path, const ListSource &source, const Key &key, QString *why,
                                         Check check)
{
    const auto fail = [why](const char *reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return nullptr;
    };
    auto loaded = std::make_shared<LoadedFile>();
    QFile &file = loaded->file;
    file.setFileName(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return fail("no cache");
    const qint64 fileSize = file.size();
    if (fileSize < kHeaderSize)
        return fail("not a compiled rule file");
    if (const uchar *mapped = file.map(0, fileSize)) {
        loaded->bytes = reinterpret_cast<const char *>(mapped);
    } else {
        loaded->copy.reset(new quint64[size_t(fileSize + 7) / 8]);
        if (file.read(reinterpret_cast<char *>(loaded->copy.get()), fileSize) != fileSize)
            return fail("unreadable");
        loaded->bytes = reinterpret_cast<const char *>(loaded->copy.get());
    }
    const char *bytes = loaded->bytes;
    if (std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0)
        return fail("not a compiled rule file");
    Reader h(bytes + sizeof(kMagic), kHeaderSize - sizeof(kMagic));
    if (h.value<quint32>() != kVersion || h.value<quint32>() != kByteOrder)
        return fail("another version");
    const quint64 size = h.value<quint64>();
    const quint64 sum = h.value<quint64>();
    if (size != quint64(fileSize - kHeaderSize))
        return fail("cut short or grown");
    const char *payload = bytes + kHeaderSize;
    if (check == Check::Everything && mappedChecksum(payload, size_t(size), !loaded->copy) != sum)
        return fail("damaged");

    Reader r(payload, size_t(size));
    if (r.blob() != std::string_view(key.list.constData(), size_t(key.list.size())))
        return fail("made from another list");
    const std::string_view suffixKey = r.blob();
    const bool usesSuffixes = !suffixKey.empty();
    if (usesSuffixes && suffixKey != std::string_view(key.suffixes.constData(), size_t(key.suffixes.size())))
        return fail("made with another suffix list");
    ListStats stats;
    stats.source = source;
    stats.readable = r.value<quint8>();
    stats.bytes = r.value<qint64>();
    stats.lines = r.value<qint32>();
    stats.accepted = r.value<qint32>();
    for (int &count : stats.skipped)
        count = r.value<qint32>();
    ListIndex x;
    x.badfilters = r.array<quint64>();
    x.regexCount = r.value<quint32>();
    x.ruleCount = r.value<quint32>();
    const size_t head = r.position();
    x.pool = r.blob();
    x.rules = r.array<RuleRecord>();
    x.conditions = r.array<ConditionRecord>();
    for (GroupIndex &g : x.groups) {
        for (Span<Slot> &table : g.tables)
            table = r.array<Slot>();
        for (Span<quint64> &filter : g.filters)
            filter = r.array<quint64>();
        g.tokenlessStart = r.value<quint32>();
        g.tokenlessCount = r.value<quint32>();
    }
    if (!r.ok() || !r.atEnd())
        return fail("damaged");
    if (check == Check::Everything && !isConsistent(x))
        return fail("inconsistent");
    // What every start reads (key, counts, $badfilter keys) stays; the rules go back
    // to the page cache until a request needs them.
    if (!loaded->copy)
        releasePages(payload + head, size_t(size) - head);
    x.storage = std::move(loaded);
    return std::make_shared<const CompiledList>(std::move(stats), usesSuffixes, std::move(x));
}

} // namespace blocking::compiledcache
