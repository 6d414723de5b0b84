#include "blocking/pattern.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Where needle first starts in text at or after from, or npos. A request meets a
// few dozen searches for short literals in a short address, and the library's
// search pays a call to memchr and one to memcmp at every candidate: sixteen
// starts at a time are checked here for the needle's first and last character.
size_t findLiteral(std::string_view text, std::string_view needle, size_t from)
{
    const size_t n = needle.size();
    if (from > text.size() || text.size() - from < n)
        return npos;
    if (n < 2)
        return text.find(needle, from);
    const char *const t = text.data();
    const auto middleMatches = [&](size_t at) { return std::memcmp(t + at + 1, needle.data() + 1, n - 2) == 0; };
    const size_t lastStart = text.size() - n;
    size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    for (; i + 15 <= lastStart; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i + n - 1));
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
             mask; mask &= mask - 1) {
            const size_t at = i + size_t(__builtin_ctz(mask));
            if (n == 2 || middleMatches(at))
                return at;
        }
    }
#endif
    for (; i <= lastStart; ++i) {
        if (t[i] == needle[0] && t[i + n - 1] == needle[n - 1] && (n == 2 || middleMatches(i)))
            return i;
    }
    return npos;
}

// The leftmost placement at or after from: its end, or npos. The leftmost start
// also ends first, which leaves the most room for what follows. A placement starts
// where the text before the segment's first "^" does: the library's search finds
// those.
size_t findFrom(std::string_view segment, std::string_view url, size_t from)
{
    if (from > url.size())
        return npos;
    const std::string_view literal = segment.substr(0, segment.find('^'));
    if (literal.size() == segment.size()) {
        const size_t at = findLiteral(url, literal, from);
        return at == npos ? npos : at + literal.size();
    }
    for (size_t p = from; p <= url.size(); ++p) {
        if (!literal.empty() && (p = findLiteral(url, literal, p)) == npos)
            return npos;
        const size_t end = matchAt(segment, url, p);
        if (end != npos)
            return end;
    }
    return npos;
}

// Some placement at or after from that ends exactly at the end of url. Every
// character and "^" of the segment takes one character of the address, but the
// "^"s it ends with take one or none: only the last few starts can do it.
bool findAtEnd(std::string_view segment, std::string_view url, size_t from)
{
    size_t trailing = 0;
    while (trailing < segment.size() && segment[segment.size() - 1 - trailing] == '^')
        ++trailing;
    const size_t longest = segment.size(), shortest = segment.size() - trailing;
    for (size_t p = url.size() >= longest ? std::max(from, url.size() - longest) : from; p + shortest <= url.size();
         ++p) {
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

QRegularExpression withOptions(const QString &options, std::string_view source, bool matchCase)
{
    return QRegularExpression(options + QString::fromUtf8(source.data(), qsizetype(source.size())),
                              matchCase ? QRegularExpression::NoPatternOption
                                        : QRegularExpression::CaseInsensitiveOption);
}

// The real lists' expressions need a few hundred steps on an address.
QString limits()
{
    return QStringLiteral("(*LIMIT_MATCH=20000)(*LIMIT_DEPTH=2000)");
}

} // namespace

QRegularExpression regex(std::string_view source, bool matchCase)
{
    return withOptions(limits(), source, matchCase);
}

bool isValidRegex(std::string_view source, bool matchCase)
{
    // Compiling for the engine's JIT costs thirty times the check itself, and the
    // matcher compiles the few it meets again anyway.
    return withOptions(QStringLiteral("(*NO_JIT)") + limits(), source, matchCase).isValid();
}

std::vector<std::string> regexLiterals(std::string_view re, bool matchCase)
{
    std::vector<std::string> literals;
    std::string run;
    const auto flush = [&] {
        if (run.size() >= 2 && run.find("http") == std::string::npos && run.find("://") == std::string::npos)
            literals.push_back(run);
        run.clear();
    };
    // Skips the group or class that opens at re[i]; false when it never closes.
    const auto skipBracketed = [&re](size_t &i) {
        int depth = 0;
        for (; i < re.size(); ++i) {
            if (re[i] == '\\') {
                ++i;
            } else if (re[i] == '[') {
                for (++i; i < re.size() && re[i] != ']'; ++i) {
                    if (re[i] == '\\')
                        ++i;
                }
                if (depth == 0)
                    return i < re.size();
            } else if (re[i] == '(') {
                ++depth;
            } else if (re[i] == ')' && --depth == 0) {
                return true;
            }
        }
        return false;
    };
    for (size_t i = 0; i < re.size(); ++i) {
        const char c = re[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            return {};
        if (c == '\\') {
            if (++i >= re.size())
                return {};
            const char next = re[i];
            if (isSeparator(static_cast<unsigned char>(next)) || next == '.' || next == '-' || next == '_'
                || next == '%') {
                run += next; // an escaped punctuation mark stands for itself
            } else if (std::string_view("dDwWsSbBAzZGhHvVRN").find(next) != std::string_view::npos) {
                flush(); // a class of characters or a place
            } else {
                return {}; // \x41, \Q...\E, back references: not worth reading
            }
            continue;
        }
        if (c == '(' && i + 2 < re.size() && re[i + 1] == '?'
            && std::string_view(":=!<>|#").find(re[i + 2]) == std::string_view::npos)
            return {}; // "(?i)" and kin change how the rest reads
        if (c == '|')
            return {}; // at this level: either side may match alone
        if (c == '(' || c == '[') {
            flush();
            if (!skipBracketed(i))
                return {};
            continue;
        }
        if (c == '?' || c == '*' || c == '+' || c == '{') {
            // The atom before may be missing or repeated: it belongs to no run.
            if (!run.empty())
                run.pop_back();
            flush();
            if (c == '{') {
                const size_t close = re.find('}', i);
                if (close == std::string_view::npos)
                    return {};
                i = close;
            }
            continue;
        }
        if (c == '.' || c == '^' || c == '$') {
            flush();
            continue;
        }
        run += c;
    }
    flush();
    if (!matchCase) {
        for (std::string &literal : literals) {
            for (char &ch : literal)
                ch = (ch >= 'A' && ch <= 'Z') ? char(ch + 32) : ch;
        }
    }
    return literals;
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
