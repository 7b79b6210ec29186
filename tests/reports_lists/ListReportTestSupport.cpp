/*
 * Writes the records the list report tests start from and reads back what a report left behind.
 * Each writer opens its table in a scoped guard, takes the identifier, fills the fields, appends,
 * and lets the guard close the table on return. Reports therefore start with the tables closed,
 * and TearDown checks that they are closed again at the end.
 */
#include "ListReportTestSupport.h"

#include "store/CActivityTable.h"
#include "store/CMoneyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"
#include "store/TableSupport.h"

#include <QDir>

#include <cmath>

// The table checks come before the base class's own clean-up, so they see the state the test left.
void ListReportTest::TearDown()
{
    // Every report closes what it opened.
    EXPECT_FALSE(g_MoneyTable.isValid());
    EXPECT_FALSE(g_TaskTable.isValid());
    EXPECT_FALSE(g_PersonTable.isValid());
    EXPECT_FALSE(g_ActivityTable.isValid());
    ReportTest::TearDown();
}

long ListReportTest::AddMoney(
    const char* kind, const char* descript, long cents, const char* date, long category, const char* checkNum)
{
    CTableOpen<CMoneyTable> m(g_MoneyTable);
    // An EXPECT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(m);
    const long id = m->AppendNew();
    m->m_RecType.assign(kind);
    m->m_Descript.assign(descript);
    m->m_Amount.assignLong(cents);
    m->m_Date.assign(date);
    // The number's meaning depends on the record kind: the budget category of an expense, the
    // paying family of an income item, the quantity of a shopping item.
    m->m_Category.assignLong(category);
    m->m_CheckNum.assign(checkNum);
    m->append();
    return id;
}

long ListReportTest::AddTask(const char* kind, long personId, const char* descript, const char* assigned,
    const char* done, const QString& note)
{
    CTableOpen<CTaskTable> t(g_TaskTable);
    EXPECT_TRUE(t);
    const long id = t->AppendNew();
    t->m_AssignType.assign(kind);
    // The owner type is fixed to "P", and the person's identifier goes in beside it.
    t->m_OwnerType.assign("P");
    t->m_OwnerId.assignLong(personId);
    t->m_Descript.assign(descript);
    t->m_AssignDate.assign(assigned);
    t->m_CompDate.assign(done);
    t->m_Note.assign(TableBytes(note));
    t->append();
    return id;
}

long ListReportTest::AddActivity(const char* type, const char* name, const char* date, const char* time)
{
    CTableOpen<CActivityTable> a(g_ActivityTable);
    EXPECT_TRUE(a);
    const long id = a->AppendNew();
    a->m_Type.assign(type);
    a->m_Name.assign(name);
    a->m_StartDate.assign(date);
    a->m_StartTime.assign(time);
    a->append();
    return id;
}

void ListReportTest::DeleteMoney(long id)
{
    CTableOpen<CMoneyTable> m(g_MoneyTable);
    ASSERT_TRUE(m);
    for (int rc = m->top(); rc == r4success; rc = m->skip(1))
        if (std::lround(m->m_Id.getDouble()) == id) {
            m->deleteRec();
            return;
        }
    ADD_FAILURE() << "no money record " << id;
}

QStringList ListReportTest::Shown(const QString& page)
{
    QStringList texts = Texts(page);
    texts.removeAll(QString());
    return texts;
}

QStringList ListReportTest::TextLines(const QString& path) const
{
    // A line break at the end of the file leaves an empty last item, which callers must expect.
    return QString::fromUtf8(kftest::readFile(path)).split(QStringLiteral("\r\n")).mid(2);
}

QStringList ListReportTest::ModelFiles() const
{
    return QDir(m_temp->path()).entryList({ QStringLiteral("KLDTEMP*") }, QDir::Files, QDir::Name);
}
