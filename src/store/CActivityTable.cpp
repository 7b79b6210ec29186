/*
 * Ties the activity schedule's members to the fields of the table on disk: Open binds them once
 * the base class has the table ready, the getters read the current record, and Close releases them
 * again.
 */
#include "store/CActivityTable.h"

#include "store/TableSupport.h"

CActivityTable g_ActivityTable;

int CActivityTable::Open()
{
    const int rc = OpenNumbered('A', "ID");
    // On failure OpenNumbered has already closed the table, so nothing is left to bind.
    if (rc != r4success)
        return rc;
    return BindFields(*this,
        { { &m_Id, "ID" }, { &m_Type, "TYPE" }, { &m_Name, "NAME" }, { &m_StartDate, "START_DATE" },
            { &m_EndDate, "END_DATE" }, { &m_StartTime, "START_TIME" }, { &m_EndTime, "END_TIME" },
            { &m_Note, "NOTE" } });
}

int CActivityTable::Close()
{
    return CloseAndRelease(
        *this, { &m_Id, &m_Type, &m_Name, &m_StartDate, &m_EndDate, &m_StartTime, &m_EndTime, &m_Note });
}

QString CActivityTable::GetName() const
{
    return TrimmedText(m_Name);
}
QString CActivityTable::GetStartDate() const
{
    return TrimmedText(m_StartDate);
}
QString CActivityTable::GetStartTime() const
{
    return TrimmedText(m_StartTime);
}
