/*
 * Gives access to the task records: Open prepares the table and binds the members, the getters
 * read trimmed text from the current record, and Close ends both the binding and the access.
 */
#include "store/CTaskTable.h"

#include "store/TableSupport.h"

CTaskTable g_TaskTable;

int CTaskTable::Open()
{
    const int rc = OpenNumbered('T', "ID");
    if (rc != r4success)
        return rc;
    // Binding looks the fields up in the open table, so it comes last, and its result becomes the
    // result of Open.
    return BindFields(*this,
        { { &m_Id, "ID" }, { &m_AssignType, "ASSIGNTYPE" }, { &m_Descript, "DESCRIPT" },
            { &m_Priority, "PRIORITY" }, { &m_Status, "STATUS" }, { &m_OwnerType, "OWNER_TYPE" },
            { &m_OwnerId, "OWNER_ID" }, { &m_AssignDate, "ASSIGNDATE" }, { &m_CompDate, "COMP_DATE" },
            { &m_Note, "NOTE" } });
}

int CTaskTable::Close()
{
    return CloseAndRelease(*this,
        { &m_Id, &m_AssignType, &m_Descript, &m_Priority, &m_Status, &m_OwnerType, &m_OwnerId, &m_AssignDate,
            &m_CompDate, &m_Note });
}

QString CTaskTable::GetDescript() const
{
    return TrimmedText(m_Descript);
}
QString CTaskTable::GetAssignDate() const
{
    return TrimmedText(m_AssignDate);
}
QString CTaskTable::GetCompDate() const
{
    return TrimmedText(m_CompDate);
}
