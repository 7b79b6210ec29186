/*
 * Binds the person fields on opening, finds records by number and builds display names from the
 * current record. A successful SeekId decides which record the getters read next.
 */
#include "store/CPersonTable.h"

#include "store/TableSupport.h"
#include "util/Numbers.h"
#include "util/TextUtil.h"

CPersonTable g_PersonTable;

int CPersonTable::Open()
{
    const int rc = OpenNumbered('P', "PERSON_ID");
    if (rc != r4success)
        return rc;
    return BindFields(*this,
        { { &m_PersonId, "PERSON_ID" }, { &m_FamilyId, "FAMILY_ID" }, { &m_Surname, "SURNAME" },
            { &m_Given, "GIVEN" }, { &m_Sex, "SEX" }, { &m_Member, "MEMBER" }, { &m_Birthday, "BIRTHDAY" },
            { &m_Note, "NOTE" } });
}

int CPersonTable::Close()
{
    return CloseAndRelease(
        *this, { &m_PersonId, &m_FamilyId, &m_Surname, &m_Given, &m_Sex, &m_Member, &m_Birthday, &m_Note });
}

QString CPersonTable::GetSurname() const
{
    return TrimmedText(m_Surname);
}
QString CPersonTable::GetGiven() const
{
    return TrimmedText(m_Given);
}
QString CPersonTable::GetBirthday() const
{
    return TrimmedText(m_Birthday);
}

QString CPersonTable::GetNameFirstLast() const
{
    return Trim(GetGiven() + QLatin1Char(' ') + GetSurname());
}

QString CPersonTable::GetNameLastFirst() const
{
    return Trim(GetSurname() + QStringLiteral(", ") + GetGiven());
}

// The number is padded to the width of the index key: 42 becomes eight blanks and "42". Open
// leaves PERSON_ID selected, so a caller looking for a family's members must select FAMILY_ID
// before the call.
int CPersonTable::SeekId(long id)
{
    return seek(TableBytes(FormatInt(id, 10)));
}
