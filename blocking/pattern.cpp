#include "blocking/pattern.h"

#include <algorithm>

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
// also ends first, which leaves the most room for what follows. A placement starts
// where the text before the segment's first "^" does: the library's search finds
// those.
size_t findFrom(std::string_view segment, std::string_view url, size_t from)
{
    if (from > url.size())
        return npos;
    const std::string_view literal = segment.substr(0, segment.find('^'));
    if (literal.size() == segment.size()) {
        const size_t at = url.find(literal, from);
        return at == npos ? npos : at + literal.size();
    }
    for (size_t p = from; p <= url.size(); ++p) {
        if (!literal.empty() && (p = url.find(literal, p)) == npos)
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
