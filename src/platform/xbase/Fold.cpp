#include "platform/xbase/Fold.h"

#include <array>

namespace xbase {

namespace {

// Every byte maps to itself except the letters: a-z to A-Z, and each
// accented Latin letter of Windows-1252, in both cases, to its base capital.
// Letters without a base (Þ/þ) keep one byte for both cases.
constexpr std::array<unsigned char, 256> makeTable()
{
    std::array<unsigned char, 256> t {};
    for (int i = 0; i < 256; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'a' + 'A');
    struct Range {
        int first;
        int last;
        char base;
    };
    // Capitals 0xC0-0xDE; their small letters are 0x20 above.
    constexpr Range latin1[] = {
        { 0xC0, 0xC6, 'A' }, // À Á Â Ã Ä Å Æ
        { 0xC7, 0xC7, 'C' }, // Ç
        { 0xC8, 0xCB, 'E' }, // È É Ê Ë
        { 0xCC, 0xCF, 'I' }, // Ì Í Î Ï
        { 0xD0, 0xD0, 'D' }, // Ð
        { 0xD1, 0xD1, 'N' }, // Ñ
        { 0xD2, 0xD6, 'O' }, // Ò Ó Ô Õ Ö
        { 0xD8, 0xD8, 'O' }, // Ø
        { 0xD9, 0xDC, 'U' }, // Ù Ú Û Ü
        { 0xDD, 0xDD, 'Y' }, // Ý
    };
    for (const Range& r : latin1)
        for (int c = r.first; c <= r.last; ++c) {
            t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(r.base);
            t[static_cast<std::size_t>(c + 0x20)] = static_cast<unsigned char>(r.base);
        }
    t[0xFE] = 0xDE; // þ as Þ
    t[0xDF] = 'S'; // ß
    t[0xFF] = 'Y'; // ÿ
    t[0x9F] = 'Y'; // Ÿ
    t[0x8A] = 'S'; // Š
    t[0x9A] = 'S'; // š
    t[0x8E] = 'Z'; // Ž
    t[0x9E] = 'Z'; // ž
    t[0x8C] = 'O'; // Œ
    t[0x9C] = 'O'; // œ
    t[0x83] = 'F'; // ƒ
    return t;
}

constexpr std::array<unsigned char, 256> kPrimary = makeTable();

} // namespace

unsigned char foldPrimary(unsigned char byte)
{
    return kPrimary[byte];
}

void appendFoldPrimary(std::string_view text, std::string& out)
{
    out.reserve(out.size() + text.size());
    for (char c : text)
        out.push_back(static_cast<char>(kPrimary[static_cast<unsigned char>(c)]));
}

} // namespace xbase
