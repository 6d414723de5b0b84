// Reads filter lists into a matcher, counting what each list gave and why lines were
// skipped. Whatever a list holds, reading it ends: what parses is used, the rest is
// counted.
#pragma once

#include "blocking/listsources.h"
#include "blocking/matcherbuilder.h"

#include <QByteArray>
#include <atomic>
#include <memory>

class QIODevice;

namespace blocking {

class Matcher;
class PublicSuffix;

struct CompileResult
{
    std::shared_ptr<const Matcher> matcher; // null only when cancelled
    QList<ListStats> stats;
};

class ListCompiler
{
public:
    explicit ListCompiler(std::shared_ptr<const PublicSuffix> suffixes);

    // Checked between chunks of lines; when it turns true, finish() gives no matcher.
    void setCancelFlag(const std::atomic<bool> *cancel) { m_cancel = cancel; }

    void addFile(const ListSource &source);
    void addText(const ListSource &source, const QByteArray &text);
    CompileResult finish();

    // Larger files are read up to this much: ten times the biggest real list.
    static constexpr qint64 kMaxListBytes = 256ll * 1024 * 1024;

private:
    void read(QIODevice &device, int list, ListStats &stats);
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

    std::shared_ptr<const PublicSuffix> m_suffixes;
    MatcherBuilder m_builder;
    QList<ListStats> m_stats;
    const std::atomic<bool> *m_cancel = nullptr;
};

} // namespace blocking
