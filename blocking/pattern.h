// Matching a filter pattern of literals, "*" (any run) and "^" (a separator or the
// end of the address) against an address.
#pragma once

#include <QRegularExpression>
#include <string>
#include <string_view>
#include <vector>

namespace blocking::pattern {

// Anything but a letter, a digit, "_", "-", "." or "%".
inline bool isSeparator(unsigned char c)
{
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
             || c == '-' || c == '.' || c == '%');
}

struct Anchors
{
    bool host = false;  // "||": at the start of the host or of one of its labels
    bool start = false; // "|": at the start of the address
    bool end = false;   // "|": at the end of the address
};

// hostStart..hostEnd is where the host sits in url (empty when it has none).
bool matches(std::string_view pattern, Anchors anchors, std::string_view url, size_t hostStart, size_t hostEnd);

// A "/regex/" rule's expression, compiled with a bound on backtracking: a rule that
// would take seconds on some address (nested repeats) gives up and does not match,
// rather than stall every request.
QRegularExpression regex(std::string_view source, bool matchCase);

// Whether regex(source, matchCase) compiles, without the cost of preparing it to run.
bool isValidRegex(std::string_view source, bool matchCase);

// Runs of plain characters that every match of the expression holds, lowercased
// unless matchCase; none where that cannot be told for certain. The scheme's
// "http" and "://" are left out: every address holds them.
std::vector<std::string> regexLiterals(std::string_view source, bool matchCase);

} // namespace blocking::pattern
