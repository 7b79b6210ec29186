/*
 * Packs the reunion's contact data into one memo text and unpacks it again; Load and Save exchange
 * that text with the info table under the layout's key.
 */
#include "records/CContactsRecord.h"

#include "records/CInfoLayout.h"
#include "store/CReunionInfoTable.h"

const CInfoLayout& CContactsRecord::Layout()
{
    static const CInfoLayout layout("CONTACTS", { 100, 300, 500, 200, 50, 50, 200 });
    return layout;
}

void CContactsRecord::FromText(const QString& memo)
{
    // Seven parts are expected, in the order ToText() joins them; a new field needs its place in
    // both and a length in Layout().
    const QStringList p = Layout().Split(memo);
    m_strTitle = p[0];
    m_strLogo = p[1];
    m_strReturnAddress = p[2];
    m_strWebSite = p[3];
    m_strPhone = p[4];
    m_strFax = p[5];
    m_strEmail = p[6];
}

QString CContactsRecord::ToText() const
{
    return Layout().Join(
        { m_strTitle, m_strLogo, m_strReturnAddress, m_strWebSite, m_strPhone, m_strFax, m_strEmail });
}

void CContactsRecord::Load(CReunionInfoTable& table)
{
    FromText(table.Get(Layout().key()));
}

int CContactsRecord::Save(CReunionInfoTable& table) const
{
    return table.Put(Layout().key(), ToText());
}
