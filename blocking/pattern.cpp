#include "blocking/pattern.h"

#include <cstring>

namespace blocking::pattern {

namespace {

constexpr size_t npos = std::string_view::npos;

// Where a segment (no "*") placed at pos ends in url, or npos.
size_t matchAt(std::string_view segment, std::string_view url, size_t pos)
{
    for (size_t k = 0; k < segment.size(); ++k) {
        const char c = segment[k];
        if (c == '^') {
            if (pos == url.size()) {
                // "^" also matches the end, and so does every "^" after it.
                for (size_t j = k + 1; j < segment.size(); ++j) {
                    if (segment[j] != '^')
                        return npos;
                }
                return pos;
            }
            if (!isSeparator(static_cast<unsigned char>(url[pos])))
                return npos;
            ++pos;
        } else {
            if (pos >= url.size() || url[pos] != c)
                return npos;
            ++pos;
        }
    }
    return pos;
}

// The leftmost placement at or after from: its end, or npos. The leftmost start
// also ends first, which leaves the most room for what follows.
size_t findFrom(std::string_view segment, std::string_view url, size_t from)
{
    if (segment.empty())
        return from <= url.size() ? from : npos;
    const char first = segment.front();
    for (size_t p = from; p <= url.size();) {
        if (first != '^') {
            if (p >= url.size())
                return npos;
            const void *hit = std::memchr(url.data() + p, first, url.size() - p);
            if (!hit)
                return npos;
            p = size_t(static_cast<const char *>(hit) - url.data());
        }
        const size_t end = matchAt(segment, url, p);
        if (end != npos)
            return end;
        ++p;
    }
    return npos;
}

// Some placement at or after from that ends exactly at the end of url.
bool findAtEnd(std::string_view segment, std::string_view url, size_t from)
{
    for (size_t p = from; p <= url.size(); ++p) {
        if (matchAt(segment, url, p) == url.size())
            return true;
    }
    return false;
}

// The segments after the first "*", placed left to right from pos.
bool matchTail(std::string_view rest, std::string_view url, size_t pos, bool endAnchor)
{
    while (true) {
        const size_t star = rest.find('*');
        const std::string_view segment = rest.substr(0, star);
        if (star == npos)
            return endAnchor ? findAtEnd(segment, url, pos) : findFrom(segment, url, pos) != npos;
        pos = findFrom(segment, url, pos);
        if (pos == npos)
            return false;
        rest.remove_prefix(star + 1);
    }
}

} // namespace

QRegularExpression regex(std::string_view source, bool matchCase)
{
    // The real lists' expressions need a few hundred steps on an address.
    return QRegularExpression(QStringLiteral("(*LIMIT_MATCH=20000)(*LIMIT_DEPTH=2000)")
                                  + QString::fromUtf8(source.data(), qsizetype(source.size())),
                              matchCase ? QRegularExpression::NoPatternOption
                                        : QRegularExpression::CaseInsensitiveOption);
}

bool matches(std::string_view pattern, Anchors anchors, std::string_view url, size_t hostStart, size_t hostEnd)
{
    const size_t star = pattern.find('*');
    const std::string_view first = pattern.substr(0, star);
    const std::string_view rest = star == npos ? std::string_view() : pattern.substr(star + 1);
    const auto tail = [&](size_t end) {
        if (end == npos)
            return false;
        if (star == npos)
            return !anchors.end || end == url.size();
        return matchTail(rest, url, end, anchors.end);
    };
    if (anchors.host) {
        if (hostEnd <= hostStart || hostEnd > url.size())
            return false;
        if (tail(matchAt(first, url, hostStart)))
            return true;
        for (size_t i = hostStart; i + 1 < hostEnd; ++i) {
            if (url[i] == '.' && tail(matchAt(first, url, i + 1)))
                return true;
        }
        return false;
    }
    if (anchors.start)
        return tail(matchAt(first, url, 0));
    if (star == npos && anchors.end)
        return findAtEnd(first, url, 0);
    if (star == npos)
        return findFrom(first, url, 0) != npos;
    return tail(findFrom(first, url, 0));
}

} // namespace blocking::pattern
