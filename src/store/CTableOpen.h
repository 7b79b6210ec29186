#pragma once
// Opens one of the table objects for a scope and closes it at the end:
//
//     CTableOpen<CPersonTable> person(g_PersonTable);
//     if (!person) return;   // the engine has reported the failure

#include "platform/xbase/Xbase.h"

template <class Table> class CTableOpen {
public:
    explicit CTableOpen(Table& table)
        : m_table(table)
        , m_result(table.Open())
    {
    }
    ~CTableOpen() { Close(); }
    CTableOpen(const CTableOpen&) = delete;
    CTableOpen& operator=(const CTableOpen&) = delete;

    explicit operator bool() const { return m_result == r4success && m_table.isValid(); }
    int result() const { return m_result; }
    Table& table() const { return m_table; }
    Table* operator->() const { return &m_table; }

    // Closes now; r4success when the table was closed cleanly (or not open).
    int Close() { return m_table.isValid() ? m_table.Close() : r4success; }

private:
    Table& m_table;
    int m_result;
};
