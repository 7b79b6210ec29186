/*
 * Converts the bank details to and from a single memo text, which Load and Save keep in the info
 * table under the layout's key.
 */
#include "records/CBankInfoRecord.h"

#include "records/CInfoLayout.h"
#include "store/CReunionInfoTable.h"

const CInfoLayout& CBankInfoRecord::Layout()
{
    static const CInfoLayout layout("BANKINFO", { 100, 500, 100, 50, 50 });
    return layout;
}

void CBankInfoRecord::FromText(const QString& memo)
{
    // The indexes follow the order in ToText() and the lengths in Layout(); changing one alone
    // puts stored values into the wrong members.
    const QStringList p = Layout().Split(memo);
    m_strBank = p[0];
    m_strAddress = p[1];
    m_strContact = p[2];
    m_strPhone = p[3];
    m_strAccount = p[4];
}

QString CBankInfoRecord::ToText() const
{
    return Layout().Join({ m_strBank, m_strAddress, m_strContact, m_strPhone, m_strAccount });
}

void CBankInfoRecord::Load(CReunionInfoTable& table)
{
    FromText(table.Get(Layout().key()));
}

int CBankInfoRecord::Save(CReunionInfoTable& table) const
{
    return table.Put(Layout().key(), ToText());
}
