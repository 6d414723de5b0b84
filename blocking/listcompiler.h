// Reads filter lists into compiled lists, counting what each list gave and why lines
// were skipped. Whatever a list holds, reading it ends: what parses is used, the
// rest is counted.
#pragma once

#include "blocking/matcher.h"

#include <QByteArray>
#include <atomic>
#include <memory>
#include <vector>

class QIODevice;

namespace blocking {

class PublicSuffix;

struct CompileResult
{
    std::shared_ptr<const Matcher> matcher; // null only when cancelled
    QList<ListStats> stats;
    Matcher::Lists lists;
};

class ListCompiler
{
public:
    explicit ListCompiler(std::shared_ptr<const PublicSuffix> suffixes);

    // Checked between chunks of lines; when it turns true, compiles give nothing.
    void setCancelFlag(const std::atomic<bool> *cancel) { m_cancel = cancel; }

    // One list alone, from its file or from the given text.
    std::shared_ptr<const CompiledList> compile(const ListSource &source) const;
    std::shared_ptr<const CompiledList> compile(const ListSource &source, const QByteArray &text) const;
    // The keys that the list's $badfilter rules cancel, read at a fraction of the
    // cost of a compile: what other lists' decisions need of this one.
    std::vector<quint64> badfilterKeys(const ListSource &source) const;

    // Several lists, compiled side by side on up to `threads` threads, into one matcher.
    void addFile(const ListSource &source);
    void addText(const ListSource &source, const QByteArray &text);
    CompileResult finish(int threads = 1);

    // Larger files are read up to this much: ten times the biggest real list.
    static constexpr qint64 kMaxListBytes = 256ll * 1024 * 1024;

private:
    std::shared_ptr<const CompiledList> compile(const ListSource &source, QIODevice &device, bool readable) const;
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

    std::shared_ptr<const PublicSuffix> m_suffixes;
    const std::atomic<bool> *m_cancel = nullptr;
    struct Queued
    {
        ListSource source;
        QByteArray text;
        bool fromFile;
    };
    std::vector<Queued> m_queued;
};

} // namespace blocking
