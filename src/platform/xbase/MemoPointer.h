#pragma once
// Where a record's memo field points into the memo file: ten digits (blank
// for no memo) in FoxPro tables, a 4-byte little-endian number in Visual
// FoxPro tables.

#include "platform/xbase/DbfFile.h"

#include <cstdint>

namespace xbase {

class MemoPointer {
public:
    MemoPointer(const FieldDesc& field, bool binary)
        : m_field(field)
        , m_binary(binary && field.len == 4)
    {
    }

    // 0 for no memo or a damaged pointer.
    std::uint32_t get(const char* record) const;
    void set(char* record, std::uint32_t block) const;

private:
    const FieldDesc& m_field;
    bool m_binary;
};

} // namespace xbase
