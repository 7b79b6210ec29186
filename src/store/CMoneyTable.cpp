/*
 * Connects the money record members to their table between Open and Close; the getters give
 * trimmed text from whichever record is current.
 */
#include "store/CMoneyTable.h"

#include "store/TableSupport.h"

CMoneyTable g_MoneyTable;

int CMoneyTable::Open()
{
    const int rc = OpenNumbered('M', "ID");
    if (rc != r4success)
        return rc;
    return BindFields(*this,
        { { &m_Id, "ID" }, { &m_RecType, "RECTYPE" }, { &m_CheckNum, "CHECKNUM" }, { &m_Date, "DATE" },
            { &m_Descript, "DESCRIPT" }, { &m_Amount, "AMOUNT" }, { &m_Paid, "PAID" },
            { &m_Category, "CATEGORY" }, { &m_Note, "NOTE" } });
}

// The list must name the same fields as the one in Open, or a member would stay bound to a table
// that is closed.
int CMoneyTable::Close()
{
    return CloseAndRelease(*this,
        { &m_Id, &m_RecType, &m_CheckNum, &m_Date, &m_Descript, &m_Amount, &m_Paid, &m_Category, &m_Note });
}

QString CMoneyTable::GetCheckNum() const
{
    return TrimmedText(m_CheckNum);
}
QString CMoneyTable::GetDate() const
{
    return TrimmedText(m_Date);
}
QString CMoneyTable::GetDescript() const
{
    return TrimmedText(m_Descript);
}
