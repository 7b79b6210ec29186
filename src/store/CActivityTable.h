#pragma once
// Table A, the schedule of activities and meals.

#include "store/CIdTable.h"

#include <QString>

class CActivityTable : public CIdTable {
public:
    Field4 m_Id;
    Field4 m_Type;
    Field4 m_Name;
    Field4 m_StartDate;
    Field4 m_EndDate;
    Field4 m_StartTime;
    Field4 m_EndTime;
    Field4memo m_Note;

    // Opens table A, selects tag ID, computes m_nNextId.
    int Open();
    int Close();

    QString GetName() const;
    QString GetStartDate() const;
    QString GetStartTime() const;
};

extern CActivityTable g_ActivityTable;
