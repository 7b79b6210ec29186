#pragma once
// One field of an open table (FIELD4): its description and, for memo
// fields, the memo text of the current record once read or assigned.

#include "platform/xbase/DbfFile.h"

#include <string>

namespace xbase {

class Table;

class Field {
public:
    Field(Table& table, const FieldDesc& desc)
        : m_table(table)
        , m_desc(desc)
    {
    }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Table& table() const { return m_table; }
    const FieldDesc& desc() const { return m_desc; }
    bool isMemo() const { return m_desc.type == 'M' || m_desc.type == 'G'; }

    // Memo state of the current record.
    bool memoLoaded = false;
    bool memoChanged = false;
    std::string memoText;

    void resetMemo()
    {
        memoLoaded = false;
        memoChanged = false;
        memoText.clear();
    }

private:
    Table& m_table;
    FieldDesc m_desc;
};

} // namespace xbase
