// The tokens both sides agree on: maximal runs of ASCII letters and digits,
// compared lowercase. A rule is filed under one of its tokens, a request looks in
// the files of all of its own.
#pragma once

#include <cstdint>
#include <string_view>

namespace blocking::tokens {

inline bool isTokenChar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

inline unsigned char lower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// FNV-1a over the lowercase bytes; never 0, which marks an empty slot.
inline std::uint32_t hash(std::string_view s)
{
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= lower(static_cast<unsigned char>(c));
        h *= 16777619u;
    }
    return h ? h : 1u;
}

// Calls f(hash) for each token of the lowercase text (a token is at least two characters).
template<typename F>
void forEachToken(std::string_view text, F &&f)
{
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        while (i < n && !isTokenChar(static_cast<unsigned char>(text[i])))
            ++i;
        const size_t start = i;
        std::uint32_t h = 2166136261u;
        while (i < n && isTokenChar(static_cast<unsigned char>(text[i]))) {
            h ^= static_cast<unsigned char>(text[i]);
            h *= 16777619u;
            ++i;
        }
        if (i - start >= 2)
            f(h ? h : 1u);
    }
}

} // namespace blocking::tokens
