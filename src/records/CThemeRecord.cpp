/*
 * Converts the theme and its details to and from one memo text, matching the two parts by their
 * position in the layout.
 */
#include "records/CThemeRecord.h"

#include "records/CInfoLayout.h"
#include "store/CReunionInfoTable.h"

const CInfoLayout& CThemeRecord::Layout()
{
    static const CInfoLayout layout("THEMES", { 100, 2000 });
    return layout;
}

void CThemeRecord::FromText(const QString& memo)
{
    // Split gives both entries even when the memo is empty, so the fields then become empty.
    const QStringList p = Layout().Split(memo);
    m_strTheme = p[0];
    m_strDetails = p[1];
}

QString CThemeRecord::ToText() const
{
    return Layout().Join({ m_strTheme, m_strDetails });
}

void CThemeRecord::Load(CReunionInfoTable& table)
{
    FromText(table.Get(Layout().key()));
}

int CThemeRecord::Save(CReunionInfoTable& table) const
{
    return table.Put(Layout().key(), ToText());
}
