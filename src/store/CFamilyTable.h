#pragma once
// Table F, families.

#include "store/CIdTable.h"
#include "store/FAMILYADDRESS.h"

#include <QString>

class CFamilyTable : public CIdTable {
public:
    Field4 m_FamilyId;
    Field4 m_Surname;
    Field4 m_Given;
    Field4 m_Address1;
    Field4 m_Address2;
    Field4 m_City;
    Field4 m_State;
    Field4 m_PostCode;
    Field4 m_Country;
    Field4 m_Phone;
    Field4 m_Invited;
    Field4 m_Rsvp;
    Field4 m_Email;
    Field4 m_Website;
    Field4memo m_Note;

    // Opens table F, selects tag FAMILY_ID, computes m_nNextId.
    int Open();
    int Close();

    QString GetSurname() const;
    QString GetGiven() const;
    QString GetNameFirstLast() const;
    QString GetNameLastFirst() const;

    // Fills address with the trimmed address fields of the current record.
    void GetAddress(FAMILYADDRESS& address) const;
};

extern CFamilyTable g_FamilyTable;
