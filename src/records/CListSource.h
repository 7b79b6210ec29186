#pragma once
// Opens the reunion table a list model mirrors for one scope, and closes it
// again at the end: table A for the schedule, M for the money lists, T for
// the task lists (with P on its tag PERSON_ID, for the owners' names).

#include "store/CIdTable.h"

enum class ListSourceKind { Activities, Money, Tasks };

class CListSource {
public:
    // withPersons opens P beside T (task lists only).
    explicit CListSource(ListSourceKind kind, bool withPersons = true);
    ~CListSource();
    CListSource(const CListSource&) = delete;
    CListSource& operator=(const CListSource&) = delete;

    // True when every table needed is open; otherwise the engine has
    // reported the failure and nothing is open.
    bool isOpen() const { return m_bOpen; }
    explicit operator bool() const { return m_bOpen; }

    // The source table (open only while isOpen()).
    CIdTable& table() const;

    // Closes now (also done by the destructor).
    void Close();

    // The global table object of a source.
    static CIdTable& TableOf(ListSourceKind kind);

private:
    ListSourceKind m_kind;
    bool m_bPersons = false;
    bool m_bOpen = false;
};
