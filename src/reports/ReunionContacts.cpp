/*
 * Loads the contacts record from the reunion information table, which CTableOpen opens for the
 * read.
 */
#include "reports/ReunionContacts.h"

#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"

CContactsRecord ReadReunionContacts()
{
    CContactsRecord contacts;
    CTableOpen<CReunionInfoTable> info(g_ReunionInfoTable);
    if (info)
        contacts.Load(g_ReunionInfoTable);
    return contacts;
}
