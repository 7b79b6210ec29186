/*
 * Binds the family fields on opening and turns the current record into trimmed texts, display
 * names and a filled address structure. The getters need a successful Open and a table positioned
 * on the wanted record, since they take no identifier. Close releases the same fields that Open
 * bound.
 */
#include "store/CFamilyTable.h"

#include "store/TableSupport.h"
#include "util/TextUtil.h"

CFamilyTable g_FamilyTable;

int CFamilyTable::Open()
{
    const int rc = OpenNumbered('F', "FAMILY_ID");
    if (rc != r4success)
        return rc;
    return BindFields(*this,
        { { &m_FamilyId, "FAMILY_ID" }, { &m_Surname, "SURNAME" }, { &m_Given, "GIVEN" },
            { &m_Address1, "ADDRESS1" }, { &m_Address2, "ADDRESS2" }, { &m_City, "CITY" },
            { &m_State, "STATE" }, { &m_PostCode, "POST_CODE" }, { &m_Country, "COUNTRY" },
            { &m_Phone, "PHONE" }, { &m_Invited, "INVITED" }, { &m_Rsvp, "RSVP" }, { &m_Email, "EMAIL" },
            { &m_Website, "WEBSITE" }, { &m_Note, "NOTE" } });
}

int CFamilyTable::Close()
{
    return CloseAndRelease(*this,
        { &m_FamilyId, &m_Surname, &m_Given, &m_Address1, &m_Address2, &m_City, &m_State, &m_PostCode,
            &m_Country, &m_Phone, &m_Invited, &m_Rsvp, &m_Email, &m_Website, &m_Note });
}

QString CFamilyTable::GetSurname() const
{
    return TrimmedText(m_Surname);
}
QString CFamilyTable::GetGiven() const
{
    return TrimmedText(m_Given);
}

// The trim after joining drops the separating blank when one name is empty: an empty given name
// and "SMITH" give "SMITH".
QString CFamilyTable::GetNameFirstLast() const
{
    return Trim(GetGiven() + QLatin1Char(' ') + GetSurname());
}

// Only the outer ends are trimmed, so the comma stays even when one of the names is empty.
QString CFamilyTable::GetNameLastFirst() const
{
    return Trim(GetSurname() + QStringLiteral(", ") + GetGiven());
}

// Each text is trimmed first and cut second, so padding does not count towards the limit, and
// shorter texts stay whole. E-mail and website have limits of their own.
void CFamilyTable::GetAddress(FAMILYADDRESS& address) const
{
    address.szAddress1 = TrimmedText(m_Address1).left(FAMILYADDRESS::kAddressMax);
    address.szAddress2 = TrimmedText(m_Address2).left(FAMILYADDRESS::kAddressMax);
    address.szCity = TrimmedText(m_City).left(FAMILYADDRESS::kAddressMax);
    address.szState = TrimmedText(m_State).left(FAMILYADDRESS::kAddressMax);
    address.szPostCode = TrimmedText(m_PostCode).left(FAMILYADDRESS::kAddressMax);
    address.szCountry = TrimmedText(m_Country).left(FAMILYADDRESS::kAddressMax);
    address.szPhone = TrimmedText(m_Phone).left(FAMILYADDRESS::kAddressMax);
    address.szEmail = TrimmedText(m_Email).left(FAMILYADDRESS::kEmailMax);
    address.szWebsite = TrimmedText(m_Website).left(FAMILYADDRESS::kWebsiteMax);
}
