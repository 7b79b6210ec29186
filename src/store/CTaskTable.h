#pragma once
// Table T, tasks: assignments and committee memberships, told apart by
// ASSIGNTYPE.

#include "store/CIdTable.h"

#include <QString>

class CTaskTable : public CIdTable {
public:
    Field4 m_Id;
    Field4 m_AssignType;
    Field4 m_Descript;
    Field4 m_Priority;
    Field4 m_Status;
    Field4 m_OwnerType;
    Field4 m_OwnerId;
    Field4 m_AssignDate;
    Field4 m_CompDate;
    Field4memo m_Note;

    // Opens table T, selects tag ID, computes m_nNextId.
    int Open();
    int Close();

    QString GetDescript() const;
    QString GetAssignDate() const;
    QString GetCompDate() const;
};

extern CTaskTable g_TaskTable;
