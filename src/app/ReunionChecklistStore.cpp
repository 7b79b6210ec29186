#include "app/ReunionChecklistStore.h"

#include "store/CReunionInfoTable.h"
#include "store/ReunionHeader.h"
#include "store/ReunionPaths.h"
#include "util/PathUtil.h"

CReunionChecklistStore::~CReunionChecklistStore()
{
    Close();
}

bool CReunionChecklistStore::IsReunionOpen() const
{
    return ::IsReunionOpen() != 0;
}

bool CReunionChecklistStore::IsReady() const
{
    // A reunion file that is being created has its header before its
    // tables; asking the engine then would only report a missing file.
    return FileExists(FindFileNoCase(GetTablePath('R') + QStringLiteral(".DBF")));
}

bool CReunionChecklistStore::Open()
{
    if (m_bOpen)
        return true;
    if (!IsReady())
        return false;
    m_bOpen = g_ReunionInfoTable.Open() == r4success && g_ReunionInfoTable.isValid();
    return m_bOpen;
}

void CReunionChecklistStore::Close()
{
    if (m_bOpen) {
        g_ReunionInfoTable.Close();
        m_bOpen = false;
    }
}

bool CReunionChecklistStore::GetFlag(const QString& key)
{
    return m_bOpen && g_ReunionInfoTable.GetChecklistFlag(key);
}

bool CReunionChecklistStore::SetFlag(const QString& key, bool bDone)
{
    return m_bOpen && g_ReunionInfoTable.SetChecklistFlag(key, bDone) >= 0;
}
