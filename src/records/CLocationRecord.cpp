/*
 * Converts the location fields to and from the one memo text stored under the layout's key. Parts
 * are matched by position alone, so Layout, FromText and ToText must list them in the same order.
 */
#include "records/CLocationRecord.h"

#include "records/CInfoLayout.h"
#include "store/CReunionInfoTable.h"

const CInfoLayout& CLocationRecord::Layout()
{
    static const CInfoLayout layout("LOCATION", { 100, 2000, 300, 500, 70, 50, 50, 1 });
    return layout;
}

void CLocationRecord::FromText(const QString& memo)
{
    const QStringList p = Layout().Split(memo);
    m_strWhere = p[0];
    m_strDirections = p[1];
    m_strMap = p[2];
    m_strAddress = p[3];
    m_strContact = p[4];
    m_strPhone = p[5];
    m_strFax = p[6];
    // Only an exact T counts as reserved; an absent part, as in an empty memo, reads as false.
    m_bReserved = p[7] == QLatin1String("T");
}

QString CLocationRecord::ToText() const
{
    return Layout().Join({ m_strWhere, m_strDirections, m_strMap, m_strAddress, m_strContact, m_strPhone,
        m_strFax, m_bReserved ? QStringLiteral("T") : QStringLiteral("F") });
}

void CLocationRecord::Load(CReunionInfoTable& table)
{
    FromText(table.Get(Layout().key()));
}

int CLocationRecord::Save(CReunionInfoTable& table) const
{
    return table.Put(Layout().key(), ToText());
}
