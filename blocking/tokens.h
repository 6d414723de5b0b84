// The tokens both sides agree on: maximal runs of ASCII letters and digits,
// compared lowercase. A rule is filed under one of its tokens, a request looks in
// the files of all of its own.
#pragma once

#include <cstdint>
#include <string_view>

namespace blocking::tokens {

constexpr bool isTokenChar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// What a host name is made of, as the filter lists write it.
inline bool isHostChar(unsigned char c)
{
    return isTokenChar(c) || c == '.' || c == '-' || c == '_';
}

constexpr unsigned char lower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Every byte lowercased, with its top bit telling whether it is a token character:
// one look-up per byte of an address.
struct ByteTable
{
    unsigned short of[256] = {};
    constexpr ByteTable()
    {
        for (int c = 0; c < 256; ++c)
            of[c] = static_cast<unsigned short>(lower(static_cast<unsigned char>(c)) | (isTokenChar(static_cast<unsigned char>(c)) ? 0x100 : 0));
    }
};
constexpr ByteTable kBytes;

// FNV-1a over the lowercase bytes; never 0, which marks an empty slot.
inline std::uint32_t hash(std::string_view s)
{
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= kBytes.of[static_cast<unsigned char>(c)] & 0xff;
        h *= 16777619u;
    }
    return h ? h : 1u;
}

// A host name is looked up with each of its parents ("a.b.c", "b.c", "c"), so it is
// hashed from its last character back: one pass over the name gives every parent's.
// FNV-1a over the lowercase bytes in that order; never 0.
inline std::uint32_t nameHash(std::string_view s)
{
    std::uint32_t h = 2166136261u;
    for (size_t i = s.size(); i-- > 0;) {
        h ^= kBytes.of[static_cast<unsigned char>(s[i])] & 0xff;
        h *= 16777619u;
    }
    return h ? h : 1u;
}

// Calls f(parent, nameHash(parent)) for the name and each of its parents, the
// shortest first.
template<typename F>
void forEachParent(std::string_view name, F &&f)
{
    std::uint32_t h = 2166136261u;
    for (size_t i = name.size(); i-- > 0;) {
        h ^= kBytes.of[static_cast<unsigned char>(name[i])] & 0xff;
        h *= 16777619u;
        if (i == 0 || name[i - 1] == '.')
            f(name.substr(i), h ? h : 1u);
    }
}

// The bit a token sets in a request's token bitmap: rules carry the bits of tokens
// they need besides the one they are filed under, a cheap "no" before matching.
inline unsigned tokenBit(std::uint32_t hash)
{
    return 1 + hash % 255;
}

// Lowercases text into `out` and calls f(hash) for each of its tokens (a token is at
// least two characters): one pass over an address for both.
template<typename F>
void lowerAndTokenize(std::string_view text, std::string &out, F &&f)
{
    out.resize(text.size());
    std::uint32_t h = 2166136261u;
    size_t length = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned short b = kBytes.of[static_cast<unsigned char>(text[i])];
        out[i] = static_cast<char>(b);
        if (b & 0x100) {
            h = (h ^ (b & 0xff)) * 16777619u;
            ++length;
            continue;
        }
        if (length >= 2)
            f(h ? h : 1u);
        h = 2166136261u;
        length = 0;
    }
    if (length >= 2)
        f(h ? h : 1u);
}

} // namespace blocking::tokens
