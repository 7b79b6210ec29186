#pragma once
// Table P, persons.  The EMAIL field exists in every table P but has no
// member: nothing reads or writes it.

#include "store/CIdTable.h"

#include <QString>

class CPersonTable : public CIdTable {
public:
    Field4 m_PersonId;
    Field4 m_FamilyId;
    Field4 m_Surname;
    Field4 m_Given;
    Field4 m_Sex;
    Field4 m_Member;
    Field4 m_Birthday;
    Field4memo m_Note;

    // Opens table P, selects tag PERSON_ID, computes m_nNextId.
    int Open();
    int Close();

    // Trimmed field texts.
    QString GetSurname() const;
    QString GetGiven() const;
    QString GetBirthday() const;
    // "Given Surname" and "Surname, Given", trimmed as a whole.
    QString GetNameFirstLast() const;
    QString GetNameLastFirst() const;

    // Seeks id, right-aligned in ten characters, on the selected tag: on
    // PERSON_ID the person, on FAMILY_ID the first member of that family.
    // The engine's result, r4success when found.
    int SeekId(long id);
};

extern CPersonTable g_PersonTable;
