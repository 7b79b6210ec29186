/*
 * Maps a list source kind to one of the global table objects and keeps it open for the lifetime of
 * a CListSource. The constructor ends either with all it needs open or with what it had opened
 * closed again, and m_bOpen records which. Close and the destructor act on that flag, while
 * TableOf gives the same global object without opening anything.
 */
#include "records/CListSource.h"

#include "store/CActivityTable.h"
#include "store/CMoneyTable.h"
#include "store/CPersonTable.h"
#include "store/CTaskTable.h"

namespace {

int OpenTable(ListSourceKind kind)
{
    switch (kind) {
    case ListSourceKind::Activities:
        return g_ActivityTable.Open();
    case ListSourceKind::Money:
        return g_MoneyTable.Open();
    case ListSourceKind::Tasks:
        return g_TaskTable.Open();
    }
    // A kind outside the enumeration counts as a failed open, so the constructor leaves the object
    // closed.
    return e4open;
}

void CloseTable(ListSourceKind kind)
{
    switch (kind) {
    case ListSourceKind::Activities:
        if (g_ActivityTable.isValid())
            g_ActivityTable.Close();
        break;
    case ListSourceKind::Money:
        if (g_MoneyTable.isValid())
            g_MoneyTable.Close();
        break;
    case ListSourceKind::Tasks:
        if (g_TaskTable.isValid())
            g_TaskTable.Close();
        break;
    }
}

} // namespace

CListSource::CListSource(ListSourceKind kind, bool withPersons)
    : m_kind(kind)
    , m_bPersons(withPersons && kind == ListSourceKind::Tasks)
{
    if (OpenTable(m_kind) != r4success || !TableOf(m_kind).isValid()) {
        // CloseTable tests isValid itself, so this suits both halves of the condition above.
        CloseTable(m_kind);
        return;
    }
    if (m_bPersons) {
        if (g_PersonTable.Open() != r4success || !g_PersonTable.isValid()) {
            if (g_PersonTable.isValid())
                g_PersonTable.Close();
            CloseTable(m_kind);
            return;
        }
        g_PersonTable.select("PERSON_ID");
    }
    m_bOpen = true;
}

CListSource::~CListSource()
{
    Close();
}

void CListSource::Close()
{
    if (!m_bOpen)
        return;
    // Cleared first, so that the destructor after an explicit Close does not close a global table
    // that has been opened again since.
    m_bOpen = false;
    if (m_bPersons && g_PersonTable.isValid())
        g_PersonTable.Close();
    CloseTable(m_kind);
}

CIdTable& CListSource::table() const
{
    return TableOf(m_kind);
}

CIdTable& CListSource::TableOf(ListSourceKind kind)
{
    switch (kind) {
    case ListSourceKind::Activities:
        return g_ActivityTable;
    case ListSourceKind::Money:
        return g_MoneyTable;
    case ListSourceKind::Tasks:
        break;
    }
    return g_TaskTable;
}
