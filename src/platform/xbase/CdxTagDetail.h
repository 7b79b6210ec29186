#pragma once
// What the parts of a compound index tag (header, cursor, changes, waiting
// entries) share: the layout of a tag header and small helpers over keys.

#include "platform/xbase/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace xbase::cdxtag {

constexpr std::size_t headerSize = 1024;
constexpr std::size_t poolOffset = 512;
constexpr std::size_t poolSize = 512;
constexpr int maxDepth = 32;
constexpr std::uint8_t optUnique = 0x01;
constexpr std::uint8_t optFilter = 0x08;
constexpr std::uint8_t optCompact = 0x20;
constexpr std::uint8_t optCompound = 0x40;
constexpr std::uint8_t optTagOfTags = 0x80;

using byteorder::get16;
using byteorder::get32;
using byteorder::put16;
using byteorder::put32;

inline const std::uint8_t* bytes(std::string_view s)
{
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

inline int compareEntry(
    const std::uint8_t* a, std::uint32_t ra, const std::uint8_t* b, std::uint32_t rb, std::size_t len)
{
    const int c = std::memcmp(a, b, len);
    if (c != 0)
        return c;
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

} // namespace xbase::cdxtag
