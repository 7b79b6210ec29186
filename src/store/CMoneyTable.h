#pragma once
// Table M, money records: budget categories, expenses, income and shopping
// items, told apart by RECTYPE.

#include "store/CIdTable.h"

#include <QString>

class CMoneyTable : public CIdTable {
public:
    Field4 m_Id;
    Field4 m_RecType;
    Field4 m_CheckNum;
    Field4 m_Date;
    Field4 m_Descript;
    Field4 m_Amount;
    Field4 m_Paid;
    Field4 m_Category;
    Field4memo m_Note;

    // Opens table M, selects tag ID, computes m_nNextId.
    int Open();
    int Close();

    QString GetCheckNum() const;
    QString GetDate() const;
    QString GetDescript() const;
};

extern CMoneyTable g_MoneyTable;
