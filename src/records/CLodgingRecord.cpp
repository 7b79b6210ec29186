/*
 * Loads and saves the lodging text as a record of a single part, through the same layout code as
 * the records with several.
 */
#include "records/CLodgingRecord.h"

#include "records/CInfoLayout.h"
#include "store/CReunionInfoTable.h"

const CInfoLayout& CLodgingRecord::Layout()
{
    static const CInfoLayout layout("LODGING", { 2000 });
    return layout;
}

void CLodgingRecord::FromText(const QString& memo)
{
    // Split returns one entry even for an empty memo, so index 0 exists.
    m_strText = Layout().Split(memo)[0];
}

QString CLodgingRecord::ToText() const
{
    return Layout().Join({ m_strText });
}

void CLodgingRecord::Load(CReunionInfoTable& table)
{
    FromText(table.Get(Layout().key()));
}

int CLodgingRecord::Save(CReunionInfoTable& table) const
{
    return table.Put(Layout().key(), ToText());
}
