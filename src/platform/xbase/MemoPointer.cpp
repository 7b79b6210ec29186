#include "platform/xbase/MemoPointer.h"

#include "platform/xbase/ByteOrder.h"

#include <cstdio>
#include <cstring>

namespace xbase {

std::uint32_t MemoPointer::get(const char* record) const
{
    const char* p = record + m_field.offset;
    if (m_binary) {
        return byteorder::get32(reinterpret_cast<const unsigned char*>(p));
    }
    std::uint64_t v = 0;
    for (int i = 0; i < m_field.len; ++i) {
        if (p[i] >= '0' && p[i] <= '9')
            v = v * 10 + static_cast<std::uint64_t>(p[i] - '0');
        else if (p[i] != ' ')
            return 0;
        if (v > 0xFFFFFFFFu)
            return 0;
    }
    return static_cast<std::uint32_t>(v);
}

void MemoPointer::set(char* record, std::uint32_t block) const
{
    char* p = record + m_field.offset;
    const auto len = static_cast<std::size_t>(m_field.len);
    if (m_binary) {
        byteorder::put32(reinterpret_cast<unsigned char*>(p), block);
        return;
    }
    std::memset(p, ' ', len);
    if (block == 0)
        return;
    // The block number right-aligned in the field, whatever its width.
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%u", block);
    if (n > 0 && static_cast<std::size_t>(n) <= len)
        std::memcpy(p + len - static_cast<std::size_t>(n), digits, static_cast<std::size_t>(n));
}

} // namespace xbase
