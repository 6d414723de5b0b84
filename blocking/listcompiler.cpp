#include "blocking/listcompiler.h"

#include "blocking/indexbuilder.h"
#include "blocking/pagememory.h"
#include "blocking/parallel.h"
#include "blocking/publicsuffix.h"
#include "blocking/ruleparser.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace blocking {

namespace {

// Calls line(view) for each line of the device and overlong() for each line past
// the parser's cap; gives the bytes read. In chunks, so a line of any length costs
// no more memory than the cap.
template<typename Line, typename Overlong, typename Cancelled>
qint64 readLines(QIODevice &device, Line &&line, Overlong &&overlong, Cancelled &&cancelled)
{
    constexpr qint64 kChunk = 256 * 1024;
    qint64 bytes = 0;
    std::string pending; // the start of a line the last chunk cut
    bool tooLong = false; // the current line passed the cap; drop it up to its end
    PageVector<char> chunk(kChunk);
    while (bytes < ListCompiler::kMaxListBytes && !cancelled()) {
        const qint64 read = device.read(chunk.data(), std::min(kChunk, ListCompiler::kMaxListBytes - bytes));
        if (read <= 0)
            break;
        bytes += read;
        std::string_view rest(chunk.data(), size_t(read));
        while (!rest.empty()) {
            const size_t newline = rest.find('\n');
            const std::string_view piece = rest.substr(0, newline);
            if (!tooLong) {
                if (pending.size() + piece.size() > size_t(RuleParser::kMaxLineLength)) {
                    tooLong = true;
                    pending.clear();
                } else if (newline != std::string_view::npos && pending.empty()) {
                    line(piece);
                } else {
                    pending.append(piece);
                    if (newline != std::string_view::npos) {
                        line(pending);
                        pending.clear();
                    }
                }
            }
            if (newline == std::string_view::npos)
                break;
            if (tooLong) {
                overlong();
                tooLong = false;
            }
            rest.remove_prefix(newline + 1);
        }
    }
    if (tooLong)
        overlong();
    else if (!pending.empty())
        line(pending); // the last line, without its newline
    return bytes;
}

// Only a regular file: opening a FIFO would wait for a writer that never comes.
bool openList(QFile &file, const QString &path)
{
    file.setFileName(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

} // namespace

ListCompiler::ListCompiler(std::shared_ptr<const PublicSuffix> suffixes)
    : m_suffixes(std::move(suffixes))
{
}

std::shared_ptr<const CompiledList> ListCompiler::compile(const ListSource &source) const
{
    QFile file;
    const bool readable = openList(file, source.path);
    return compile(source, file, readable);
}

std::shared_ptr<const CompiledList> ListCompiler::compile(const ListSource &source, const QByteArray &text) const
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return compile(source, buffer, true);
}

std::shared_ptr<const CompiledList> ListCompiler::compile(const ListSource &source, QIODevice &device,
                                                          bool readable) const
{
    ListStats stats;
    stats.source = source;
    stats.readable = readable;
    RuleParser parser(m_suffixes.get());
    IndexBuilder builder;
    if (readable) {
        builder.reserveFor(std::min(device.size(), kMaxListBytes));
        Rule rule;
        SkipReason reason;
        stats.bytes = readLines(
            device,
            [&](std::string_view line) {
                ++stats.lines;
                if (parser.parse(line, rule, reason)) {
                    builder.add(rule);
                    ++stats.accepted;
                } else {
                    ++stats.skipped[size_t(reason)];
                }
            },
            [&] {
                ++stats.lines;
                ++stats.skipped[size_t(SkipReason::TooLong)];
            },
            [this] { return cancelled(); });
    }
    if (cancelled())
        return nullptr;
    return std::make_shared<const CompiledList>(std::move(stats), parser.consultedSuffixes(), builder.build());
}

std::vector<quint64> ListCompiler::badfilterKeys(const ListSource &source) const
{
    std::vector<quint64> keys;
    QFile file;
    if (!openList(file, source.path))
        return keys;
    // The same reader and parser as a compile, handed only the lines that can make a
    // difference to the $badfilter rules, so the keys come out the same.
    RuleParser parser(m_suffixes.get());
    Rule rule;
    SkipReason reason;
    readLines(
        file,
        [&](std::string_view line) {
            if (RuleParser::mayMatterForBadfilters(line) && parser.parse(line, rule, reason) && rule.badfilter)
                keys.push_back(rule.badfilterKey);
        },
        [] {}, [this] { return cancelled(); });
    return keys;
}

void ListCompiler::addFile(const ListSource &source)
{
    m_queued.push_back(Queued{source, QByteArray(), true});
}

void ListCompiler::addText(const ListSource &source, const QByteArray &text)
{
    m_queued.push_back(Queued{source, text, false});
}

CompileResult ListCompiler::finish(int threads)
{
    CompileResult result;
    // The biggest first, so no thread is left with a big list at the end.
    std::vector<size_t> order(m_queued.size());
    std::vector<qint64> sizes(m_queued.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        sizes[i] = m_queued[i].fromFile ? QFileInfo(m_queued[i].source.path).size() : m_queued[i].text.size();
    }
    std::stable_sort(order.begin(), order.end(), [&sizes](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    std::vector<std::shared_ptr<const CompiledList>> compiled(m_queued.size());
    parallel::forEach(order.size(), threads, [&](size_t k) {
        const Queued &q = m_queued[order[k]];
        compiled[order[k]] = q.fromFile ? compile(q.source) : compile(q.source, q.text);
    });
    m_queued.clear();
    if (cancelled())
        return result;
    result.lists.assign(compiled.begin(), compiled.end());
    result.matcher = std::make_shared<const Matcher>(result.lists, m_suffixes, Matcher::badfiltersOf(result.lists));
    result.stats = result.matcher->listStats();
    return result;
}

} // namespace blocking
