#include "blocking/compiledcache.h"

#include "blocking/pagememory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstring>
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

template<typename Done>
quint64 checksum(const char *data, size_t size, Done done)
{
    constexpr size_t kPiece = 1 << 20;
    quint64 h = 0x9E3779B97F4A7C15ull ^ size;
    size_t i = 0;
    size_t pieceStart = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
        if (i + 8 - pieceStart >= kPiece) {
            done(data + pieceStart, i + 8 - pieceStart);
            pieceStart = i + 8;
        }
    }
    for (; i < size; ++i)
        h = (h ^ static_cast<unsigned char>(data[i])) * 0x100000001b3ull;
    done(data + pieceStart, size - pieceStart);
    return h ^ (h >> 29);
}

quint64 checksum(const char *data, size_t size)
{
    return checksum(data, size, [](const char *, size_t) {});
}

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
    if (!mapped)
        return checksum(data, size);
    return checksum(data, size, [](const char *piece, size_t length) { releasePages(piece, length); });
}

class Writer
{
public:
    PageString bytes;
    template<typename T>
    void value(T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.append(reinterpret_cast<const char *>(&v), sizeof(T));
    }
    // Every blob starts on an 8-byte boundary of the file, so the arrays can be used
    // where they lie in the mapped file.
    void blob(const void *data, quint64 size)
    {
        bytes.resize((bytes.size() + 7) / 8 * 8, '\0');
        value(size);
        bytes.append(static_cast<const char *>(data), size_t(size));
    }
    void blob(const QByteArray &b) { blob(b.constData(), quint64(b.size())); }
    template<typename T>
    void array(Span<T> v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        blob(v.data(), v.size() * sizeof(T));
    }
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

QByteArray bytesOf(const Writer &w)
{
    return QByteArray(w.bytes.data(), qsizetype(w.bytes.size()));
}

QByteArray fileKey(const QString &path, bool named)
{
    const QFileInfo info(path);
    Writer w;
    w.blob(named ? path.toUtf8() : QByteArray());
    w.value<qint64>(info.exists() ? info.size() : -1);
    w.value<qint64>(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0);
    return bytesOf(w);
}

bool writeReplacing(const QString &path, const Writer &header, const Writer &payload, bool ownerOnly)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    const auto write = [&file](const Writer &w) {
        return file.write(w.bytes.data(), qint64(w.bytes.size())) == qint64(w.bytes.size());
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
    return Key{bytesOf(w), fileKey(suffixListPath, true)};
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

    Writer header;
    header.bytes.append(kMagic, sizeof(kMagic));
    header.value(kVersion);
    header.value(kByteOrder);
    header.value<quint64>(quint64(w.bytes.size()));
    header.value(checksum(w.bytes.data(), w.bytes.size()));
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

std::shared_ptr<const CompiledList> load(const QString &path, const ListSource &source, const Key &key, QString *why)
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
    if (mappedChecksum(payload, size_t(size), !loaded->copy) != sum)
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
    if (!isConsistent(x))
        return fail("inconsistent");
    // What every start reads (key, counts, $badfilter keys) stays; the rules go back
    // to the page cache until a request needs them.
    if (!loaded->copy)
        releasePages(payload + head, size_t(size) - head);
    x.storage = std::move(loaded);
    return std::make_shared<const CompiledList>(std::move(stats), usesSuffixes, std::move(x));
}

} // namespace blocking::compiledcache
