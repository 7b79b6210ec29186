/*
 * Appends single records to the reunion tables and reads identifiers back, so a list test can set
 * up its data in one line. A writer opens its table for the length of the call, starts a new
 * record, fills the fields it was given, appends it and returns the record number, or 0 when the
 * table does not open. No writer sets the new record's own identifier. A test that needs one
 * passes the returned record number to PersonIdOf or FamilyIdOf.
 */
#include "ListTestTables.h"

#include "store/CActivityTable.h"
#include "store/CFamilyTable.h"
#include "store/CMoneyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"
#include "store/TableSupport.h"

namespace listtest {
namespace {

// TableBytes turns the text into the bytes a table field holds, so the text fields here are filled
// through one conversion.
void Put(Field4& f, const QString& text)
{
    f.assign(TableBytes(text));
}

} // namespace

long AddPerson(long familyId, const QString& surname, const QString& given)
{
    // The wrapper keeps the table open until the function returns, so recNo() below still reads
    // the record just appended.
    CTableOpen<CPersonTable> p(g_PersonTable);
    if (!p)
        return 0;
    p->AppendNew();
    p->m_FamilyId.assignLong(familyId);
    Put(p->m_Surname, surname);
    Put(p->m_Given, given);
    p->append();
    return p->recNo();
}

long AddFamily(const QString& surname, const QString& given)
{
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    if (!f)
        return 0;
    f->AppendNew();
    Put(f->m_Surname, surname);
    Put(f->m_Given, given);
    f->append();
    return f->recNo();
}

long AddMoney(const char* kind, const QString& descript, long cents, const QString& date, long category,
    const QString& checkNum)
{
    CTableOpen<CMoneyTable> m(g_MoneyTable);
    if (!m)
        return 0;
    m->AppendNew();
    Put(m->m_RecType, QString::fromLatin1(kind));
    Put(m->m_Descript, descript);
    m->m_Amount.assignLong(cents);
    Put(m->m_Date, date);
    m->m_Category.assignLong(category);
    Put(m->m_CheckNum, checkNum);
    m->append();
    return m->recNo();
}

long AddTask(const char* kind, long ownerId, const QString& descript)
{
    CTableOpen<CTaskTable> t(g_TaskTable);
    if (!t)
        return 0;
    t->AppendNew();
    Put(t->m_AssignType, QString::fromLatin1(kind));
    t->m_OwnerId.assignLong(ownerId);
    Put(t->m_Descript, descript);
    t->append();
    return t->recNo();
}

long AddActivity(const char* type, const QString& name, const QString& date, const QString& time)
{
    CTableOpen<CActivityTable> a(g_ActivityTable);
    if (!a)
        return 0;
    a->AppendNew();
    Put(a->m_Type, QString::fromLatin1(type));
    Put(a->m_Name, name);
    Put(a->m_StartDate, date);
    Put(a->m_StartTime, time);
    a->append();
    return a->recNo();
}

long PersonIdOf(long recNo)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    // The open test comes first, so go() does not run on a table that failed to open. A record
    // number that go() cannot reach also gives 0.
    if (!p || p->go(recNo) != r4success)
        return 0;
    return p->m_PersonId.getLong();
}

long FamilyIdOf(long recNo)
{
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    if (!f || f->go(recNo) != r4success)
        return 0;
    return f->m_FamilyId.getLong();
}

void DeleteFamily(long recNo)
{
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    // A failed open or an unreachable record number leaves the table as it was, and the caller is
    // not told.
    if (f && f->go(recNo) == r4success)
        f->deleteRec();
}

} // namespace listtest
