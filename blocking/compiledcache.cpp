#include "blocking/compiledcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstring>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <memory>
#include <type_traits>

namespace blocking::compiledcache {

namespace {

constexpr char kMagic[8] = {'T', 'B', 'R', 'U', 'L', 'E', 'S', '\n'};
// Bump on any change to the records or to how rules are read: an old cache then
// recompiles instead of being misread.
constexpr quint32 kVersion = 2;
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
    QByteArray bytes;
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
        while (bytes.size() % 8)
            bytes.append('\0');
        value(size);
        bytes.append(static_cast<const char *>(data), qsizetype(size));
    }
    void text(std::string_view s) { blob(s.data(), s.size()); }
    void text(const QString &s)
    {
        const QByteArray utf8 = s.toUtf8();
        blob(utf8.constData(), quint64(utf8.size()));
    }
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
    QString qtext()
    {
        const std::string_view b = blob();
        return QString::fromUtf8(b.data(), qsizetype(b.size()));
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

// The cache file as the loaded data points into it: mapped where the system allows,
// else read into memory aligned for the arrays.
struct LoadedFile
{
    QFile file;
    const char *bytes = nullptr;
    std::unique_ptr<quint64[]> copy;
};

bool tableConsistent(Span<Slot> table, size_t idCount)
{
    if (table.empty())
        return true;
    if (table.size() & (table.size() - 1))
        return false;
    bool anyEmpty = false;
    for (const Slot &s : table) {
        if (s.hash == 0)
            anyEmpty = true;
        else if (s.start > idCount || s.count > idCount - s.start)
            return false;
    }
    return anyEmpty; // a full table would make a lookup for a missing key go round forever
}

} // namespace

QString filePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("rules.compiled"));
}

QByteArray keyFor(const QList<ListSource> &lists, const QString &suffixListPath)
{
    Writer w;
    w.value(kVersion);
    // The user's own list is named by its place in the list, not by its path: the
    // cache lives in that user's cache folder anyway, and a home folder that moves
    // (or a copied profile) keeps its compiled rules.
    const auto file = [&](const QString &path, bool named = true) {
        const QFileInfo info(path);
        w.text(named ? path : QString());
        w.value<qint64>(info.exists() ? info.size() : -1);
        w.value<qint64>(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0);
    };
    for (const ListSource &list : lists) {
        file(list.path, !list.user);
        w.text(list.label);
        w.value<quint8>(list.malware);
        w.value<quint8>(list.user);
    }
    file(suffixListPath);
    return w.bytes;
}

bool save(const QString &folder, const QByteArray &key, const MatcherData &data, const QList<ListStats> &stats)
{
    Writer w;
    w.blob(key.constData(), quint64(key.size()));
    w.value<quint32>(quint32(stats.size()));
    for (const ListStats &s : stats) {
        w.text(s.source.path);
        w.text(s.source.label);
        w.value<quint8>(s.source.malware);
        w.value<quint8>(s.source.user);
        w.value<quint8>(s.readable);
        w.value<qint64>(s.bytes);
        w.value<qint32>(s.lines);
        w.value<qint32>(s.accepted);
        for (int count : s.skipped)
            w.value<qint32>(count);
    }
    w.text(data.pool);
    w.array(data.rules);
    w.array(data.conditions);
    w.array(data.ids);
    for (const GroupIndex &g : data.groups) {
        w.array(g.tokens);
        w.array(g.hosts);
        w.array(g.sites);
        w.value(g.tokenlessStart);
        w.value(g.tokenlessCount);
    }
    w.value<quint32>(quint32(data.lists.size()));
    for (const ListRecord &l : data.lists) {
        w.text(l.label);
        w.value<quint8>(l.malware);
    }
    w.value(data.regexCount);

    Writer header;
    header.bytes.append(kMagic, sizeof(kMagic));
    header.value(kVersion);
    header.value(kByteOrder);
    header.value<quint64>(quint64(w.bytes.size()));
    header.value(checksum(w.bytes.constData(), size_t(w.bytes.size())));

    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(filePath(folder));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(header.bytes);
    file.write(w.bytes);
    return file.commit();
}

bool isConsistent(const MatcherData &d)
{
    const size_t pool = d.pool.size();
    const auto inPool = [pool](quint32 offset, quint32 length) { return offset <= pool && length <= pool - offset; };
    for (const RuleRecord &r : d.rules) {
        if (!inPool(r.pattern, r.patternLength) || !inPool(r.text, r.textLength) || r.list >= d.lists.size())
            return false;
        const quint64 conditions = quint64(r.domainCount) + r.toCount + r.denyallowCount;
        if (r.conditions > d.conditions.size() || conditions > d.conditions.size() - r.conditions)
            return false;
        if ((r.flags & ruleflag::Regex) && r.regex >= d.regexCount)
            return false;
    }
    for (const ConditionRecord &c : d.conditions) {
        if (!inPool(c.name, c.length))
            return false;
    }
    for (const IdEntry &e : d.ids) {
        if (e.id >= d.rules.size() || e.list >= d.lists.size())
            return false;
    }
    for (const GroupIndex &g : d.groups) {
        if (!tableConsistent(g.tokens, d.ids.size()) || !tableConsistent(g.hosts, d.ids.size())
            || !tableConsistent(g.sites, d.ids.size()))
            return false;
        if (g.tokenlessStart > d.ids.size() || g.tokenlessCount > d.ids.size() - g.tokenlessStart)
            return false;
    }
    // Regexes are compiled on first use, one slot each; a count far above the rules is a lie.
    return d.regexCount <= d.rules.size();
}

bool load(const QString &folder, const QByteArray &key, MatcherData &data, QList<ListStats> &stats, QString *why)
{
    const auto fail = [why](const char *reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return false;
    };
    auto loaded = std::make_shared<LoadedFile>();
    QFile &file = loaded->file;
    file.setFileName(filePath(folder));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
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
    if (r.blob() != std::string_view(key.constData(), size_t(key.size())))
        return fail("made from other lists");
    QList<ListStats> readStats;
    const quint32 listCount = r.value<quint32>();
    for (quint32 i = 0; i < listCount && r.ok(); ++i) {
        ListStats s;
        s.source.path = r.qtext();
        s.source.label = r.qtext();
        s.source.malware = r.value<quint8>();
        s.source.user = r.value<quint8>();
        s.readable = r.value<quint8>();
        s.bytes = r.value<qint64>();
        s.lines = r.value<qint32>();
        s.accepted = r.value<qint32>();
        for (int &count : s.skipped)
            count = r.value<qint32>();
        readStats.append(s);
    }
    MatcherData d;
    d.pool = r.blob();
    d.rules = r.array<RuleRecord>();
    d.conditions = r.array<ConditionRecord>();
    d.ids = r.array<IdEntry>();
    for (GroupIndex &g : d.groups) {
        g.tokens = r.array<Slot>();
        g.hosts = r.array<Slot>();
        g.sites = r.array<Slot>();
        g.tokenlessStart = r.value<quint32>();
        g.tokenlessCount = r.value<quint32>();
    }
    const quint32 lists = r.value<quint32>();
    for (quint32 i = 0; i < lists && r.ok(); ++i) {
        ListRecord l;
        l.label = std::string(r.blob());
        l.malware = r.value<quint8>();
        d.lists.push_back(std::move(l));
    }
    d.regexCount = r.value<quint32>();
    if (!r.ok() || !r.atEnd())
        return fail("damaged");
    if (!isConsistent(d))
        return fail("inconsistent");
    if (!loaded->copy)
        releasePages(payload, size_t(size));
    d.storage = std::move(loaded);
    data = std::move(d);
    stats = readStats;
    return true;
}

} // namespace blocking::compiledcache
