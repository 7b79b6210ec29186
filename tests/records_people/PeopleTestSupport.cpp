/*
 * Starts the table engine over for a test, creates a new reunion file in the test's folder, and
 * lets tests write rows and look them up without going through any window. The tables are globals,
 * so a helper holds the one it needs open through a scoped CTableOpen for the length of its call.
 * Errors the engine reports are collected as text from SetUp on, and TearDown fails the test if
 * any are left.
 */
#include "PeopleTestSupport.h"

#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "store/CFamilyTable.h"
#include "store/CMoneyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"
#include "store/TableSupport.h"

void PeopleTest::SetUp()
{
    code4initUndo(g_code4);
    code4init(g_code4);
    g_code4.collatingSequence = Collate4::general;
    // An engine error becomes one "code text" entry in the list. A test that provokes errors on
    // purpose has to empty the list itself before TearDown looks at it.
    g_code4.errorHandler = [this](int code, long, const std::string& text) {
        m_engineErrors << QStringLiteral("%1 %2").arg(code).arg(QString::fromStdString(text));
    };
    g_ReunionHeader = REUNIONHEADER {};
    KfMessageBox::setHeadless(true);
    KfMessageBox::clearAnswers();
    KfMessageBox::clearHistory();
    KfFileDialog::setHeadless(true);
    KfFileDialog::clearNextFileNames();
    // A fatal failure here makes gtest skip the test body, while TearDown still runs.
    ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("people"))));
}

void PeopleTest::TearDown()
{
    // Compared as joined text rather than by count, so that a failure prints the messages
    // themselves.
    EXPECT_EQ(m_engineErrors.join(QLatin1Char('\n')), QString());
    code4initUndo(g_code4);
    // The handler holds a pointer to this fixture, and g_code4 lives on after the fixture is gone.
    g_code4.errorHandler = nullptr;
    g_ReunionHeader = REUNIONHEADER {};
    g_szReunionDir.clear();
    g_szReunionName.clear();
    KfMessageBox::clearAnswers();
    KfFileDialog::clearNextFileNames();
}

long PeopleTest::AddFamily(const FamilyRow& row)
{
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    EXPECT_TRUE(f);
    // EXPECT_TRUE does not stop the function, and gtest's ASSERT macros need a void one, hence the
    // explicit return.
    if (!f)
        return 0;
    const long id = g_FamilyTable.AppendNew();
    g_FamilyTable.m_Surname.assign(TableBytes(QString::fromUtf8(row.surname)));
    g_FamilyTable.m_Given.assign(TableBytes(QString::fromUtf8(row.given)));
    g_FamilyTable.m_Address1.assign(TableBytes(QString::fromUtf8(row.address1)));
    g_FamilyTable.m_City.assign(TableBytes(QString::fromUtf8(row.city)));
    g_FamilyTable.m_State.assign(TableBytes(QString::fromUtf8(row.state)));
    g_FamilyTable.m_PostCode.assign(TableBytes(QString::fromUtf8(row.postCode)));
    g_FamilyTable.m_Phone.assign(TableBytes(QString::fromUtf8(row.phone)));
    g_FamilyTable.m_Email.assign(TableBytes(QString::fromUtf8(row.email)));
    EXPECT_EQ(g_FamilyTable.append(), r4success);
    return id;
}

long PeopleTest::AddPerson(long familyId, const PersonRow& row)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    EXPECT_TRUE(p);
    if (!p)
        return 0;
    const long id = g_PersonTable.AppendNew();
    g_PersonTable.m_FamilyId.assignLong(familyId);
    g_PersonTable.m_Given.assign(TableBytes(QString::fromUtf8(row.given)));
    g_PersonTable.m_Surname.assign(TableBytes(QString::fromUtf8(row.surname)));
    g_PersonTable.m_Sex.assign(row.sex);
    g_PersonTable.m_Member.assignLong(row.member);
    // An empty birthday is stored as eight blanks, the width of a date; "19600105" goes in as it
    // stands.
    g_PersonTable.m_Birthday.assign(*row.birthday ? row.birthday : "        ");
    EXPECT_EQ(g_PersonTable.append(), r4success);
    return id;
}

long PeopleTest::FamilyRecNo(long familyId)
{
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    // The key is numeric and so is sought as a double. The result is the record's position, not
    // its identifier; positions start at 1, which leaves 0 free for "none".
    if (!f || g_FamilyTable.seekDouble(static_cast<double>(familyId)) != r4success)
        return 0;
    return g_FamilyTable.recNo();
}

QStringList PeopleTest::MembersOf(long familyId)
{
    QStringList names;
    CTableOpen<CPersonTable> p(g_PersonTable);
    if (!p)
        return names;
    // This tag puts the people of a family side by side, so the walk can stop at the first record
    // of another family. With FAMILY_ID values 1, 1, 2 and a search for 1, it takes two names and
    // ends at the third record.
    g_PersonTable.select("FAMILY_ID");
    if (g_PersonTable.SeekId(familyId) != r4success)
        return names;
    while (!g_PersonTable.eof() && g_PersonTable.m_FamilyId.getLong() == familyId) {
        names << g_PersonTable.GetNameFirstLast();
        if (g_PersonTable.skip(1) != r4success)
            break;
    }
    return names;
}

long PeopleTest::FamilyOfPerson(const QString& given)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    if (!p)
        return -1;
    // The first match in table order wins, so a test needs distinct given names for the people it
    // follows.
    for (int rc = g_PersonTable.top(); rc == r4success; rc = g_PersonTable.skip(1))
        if (g_PersonTable.GetGiven() == given)
            return g_PersonTable.m_FamilyId.getLong();
    return -1;
}

int PeopleTest::LiveRecords(char letter)
{
    int count = 0;
    // Takes the base class by reference so that one walk serves the four tables. A table that does
    // not open counts as 0, just like an empty one.
    auto walk = [&count](Data4& t) {
        for (int rc = t.top(); rc == r4success; rc = t.skip(1))
            ++count;
    };
    switch (letter) {
    case 'P': {
        CTableOpen<CPersonTable> p(g_PersonTable);
        if (p)
            walk(g_PersonTable);
        break;
    }
    case 'F': {
        CTableOpen<CFamilyTable> f(g_FamilyTable);
        if (f)
            walk(g_FamilyTable);
        break;
    }
    case 'T': {
        CTableOpen<CTaskTable> t(g_TaskTable);
        if (t)
            walk(g_TaskTable);
        break;
    }
    case 'M': {
        CTableOpen<CMoneyTable> m(g_MoneyTable);
        if (m)
            walk(g_MoneyTable);
        break;
    }
    default:
        break;
    }
    return count;
}
