#include "blocking/listcompiler.h"

#include "blocking/matcher.h"
#include "blocking/publicsuffix.h"
#include "blocking/ruleparser.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace blocking {

ListCompiler::ListCompiler(std::shared_ptr<const PublicSuffix> suffixes)
    : m_suffixes(std::move(suffixes))
{
}

void ListCompiler::addFile(const ListSource &source)
{
    ListStats stats;
    stats.source = source;
    const QFileInfo info(source.path);
    // Only a regular file: opening a FIFO would wait for a writer that never comes.
    const int list = m_builder.addList(source.label.toStdString(), source.malware);
    QFile file(source.path);
    if (info.isFile() && file.open(QIODevice::ReadOnly)) {
        stats.readable = true;
        read(file, list, stats);
    }
    m_stats.append(stats);
}

void ListCompiler::addText(const ListSource &source, const QByteArray &text)
{
    ListStats stats;
    stats.source = source;
    stats.readable = true;
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    read(buffer, m_builder.addList(source.label.toStdString(), source.malware), stats);
    m_stats.append(stats);
}

void ListCompiler::read(QIODevice &device, int list, ListStats &stats)
{
    RuleParser parser(m_suffixes.get());
    Rule rule;
    SkipReason reason;
    const auto handle = [&](std::string_view line) {
        ++stats.lines;
        if (parser.parse(line, rule, reason)) {
            m_builder.add(rule, list);
            ++stats.accepted;
        } else {
            ++stats.skipped[size_t(reason)];
        }
    };

    // In chunks, so a line of any length costs no more memory than the cap.
    constexpr qint64 kChunk = 1 << 20;
    std::string pending; // the start of a line the last chunk cut
    bool overlong = false; // the current line passed the cap; drop it up to its end
    QByteArray chunk;
    while (stats.bytes < kMaxListBytes && !cancelled()) {
        chunk = device.read(std::min(kChunk, kMaxListBytes - stats.bytes));
        if (chunk.isEmpty())
            break;
        stats.bytes += chunk.size();
        std::string_view rest(chunk.constData(), size_t(chunk.size()));
        while (!rest.empty()) {
            const size_t newline = rest.find('\n');
            const std::string_view piece = rest.substr(0, newline);
            if (!overlong) {
                if (pending.size() + piece.size() > size_t(RuleParser::kMaxLineLength)) {
                    overlong = true;
                    pending.clear();
                } else if (newline != std::string_view::npos && pending.empty()) {
                    handle(piece);
                } else {
                    pending.append(piece);
                    if (newline != std::string_view::npos) {
                        handle(pending);
                        pending.clear();
                    }
                }
            }
            if (newline == std::string_view::npos)
                break;
            if (overlong) {
                ++stats.lines;
                ++stats.skipped[size_t(SkipReason::TooLong)];
                overlong = false;
            }
            rest.remove_prefix(newline + 1);
        }
    }
    if (overlong) {
        ++stats.lines;
        ++stats.skipped[size_t(SkipReason::TooLong)];
    } else if (!pending.empty()) {
        handle(pending); // the last line, without its newline
    }
}

CompileResult ListCompiler::finish()
{
    CompileResult result;
    if (cancelled())
        return result;
    std::vector<int> cancelled;
    MatcherData data = m_builder.build(&cancelled);
    for (int i = 0; i < m_stats.size() && size_t(i) < cancelled.size(); ++i) {
        m_stats[i].accepted -= cancelled[size_t(i)];
        m_stats[i].skipped[size_t(SkipReason::Cancelled)] += cancelled[size_t(i)];
    }
    result.matcher = std::make_shared<const Matcher>(std::move(data), m_suffixes);
    result.stats = m_stats;
    return result;
}

} // namespace blocking
