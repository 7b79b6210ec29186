/*
 * Checks the store's table objects against real table files: how a new record gets its identifier,
 * how seeks and tags order records, how names and addresses are read back, and what deleting a
 * person does to the task table. The fixture's SetUp makes an empty reunion called TABLES, and two
 * helpers add records to tables the test has opened. The tables are global objects, so several
 * tests close one and open it again to see what was stored rather than what was still in memory.
 * One test reads a copied fixture folder instead.
 */
#include "StoreTestSupport.h"

#include "store/CActivityTable.h"
#include "store/CFamilyTable.h"
#include "store/CMoneyTable.h"
#include "store/CPersonTable.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"
#include "store/DeleteCurrentPerson.h"
#include "store/RecordCodes.h"
#include "store/ReunionFile.h"
#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "util/Cp1252.h"
#include "util/PathUtil.h"

#include <QFile>

#include <functional>
#include <vector>

namespace {

class ReunionTablesTest : public StoreTest {
protected:
    void SetUp() override
    {
        // The base class clears the reunion's folder and name, so it has to run before the file is
        // created; in the other order the table paths would lose their folder and stem.
        StoreTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // its reunion.
        ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("TABLES"))));
    }

    // The table must already be open. AppendNew starts the record and hands out the identifier,
    // the assigns fill the fields, and append stores it, so the fields have to be set between the
    // two calls. A failed append is reported, but the identifier is still returned.
    static long AddPerson(
        CPersonTable& p, long family, const QString& surname, const QString& given, int member = 0)
    {
        const long id = p.AppendNew();
        p.m_FamilyId.assignLong(family);
        p.m_Surname.assign(ToCp1252String(surname));
        p.m_Given.assign(ToCp1252String(given));
        p.m_Member.assignLong(member);
        EXPECT_EQ(p.append(), r4success);
        return id;
    }

    // Works in the same order as AddPerson. The owner is given as a bare number and is not checked
    // against the person table, which lets a test add tasks for owner 0.
    static void AddTask(CTaskTable& t, const char* type, long owner, const char* what)
    {
        t.AppendNew();
        t.m_AssignType.assign(type);
        t.m_OwnerId.assignLong(owner);
        t.m_Descript.assign(what);
        // Only the first character of the type is compared. Tasks of the assignment type also get
        // an owner type; for committee tasks that field is not assigned.
        if (type[0] == ASSIGNTYPE_ASSIGNMENT[0])
            t.m_OwnerType.assign(OWNER_TYPE_PERSON);
        EXPECT_EQ(t.append(), r4success);
    }

    // Opens the task table itself, so callers let go of their own CTableOpen on it first. The walk
    // stops at the first result other than r4success, and an empty table gives an empty list.
    static std::vector<std::string> LiveTaskTexts()
    {
        std::vector<std::string> texts;
        CTableOpen<CTaskTable> t(g_TaskTable);
        EXPECT_TRUE(t);
        for (int rc = g_TaskTable.top(); rc == r4success; rc = g_TaskTable.skip(1))
            texts.push_back(g_TaskTable.GetDescript().toStdString());
        return texts;
    }
};

TEST_F(ReunionTablesTest, TablePathIsFolderStemAndLetter)
{
    // The table letter is added straight to the stem: TABLES and P give TABLESP, without an
    // extension. The next check shows that the same call also leaves its result in g_szPath.
    EXPECT_EQ(GetTablePath('P'), m_dir.file(QStringLiteral("TABLESP")));
    EXPECT_EQ(g_szPath, m_dir.file(QStringLiteral("TABLESP")));
    // Only the last extension is dropped, so a.b.KFX keeps its inner dot and becomes a.bT.
    EXPECT_EQ(TablePathFor(QStringLiteral("/x/"), QStringLiteral("a.b.KFX"), 'T'), QStringLiteral("/x/a.bT"));
}

// The counter is worked out when the table opens, from the highest identifier that is not deleted,
// and AppendNew then advances it in memory. Each block is a separate open, so the counter is
// derived afresh three times: 1, then 42, then 2.
TEST_F(ReunionTablesTest, NextIdentifierFollowsTheHighestLiveRecord)
{
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        EXPECT_EQ(g_PersonTable.m_nNextId, 1);
        EXPECT_EQ(AddPerson(g_PersonTable, 0, QStringLiteral("A"), QStringLiteral("a")), 1);
        // Moving the counter by hand leaves a gap, so the records are 1 and 41. The next open must
        // give 42, which a count of the records (2) would not.
        g_PersonTable.m_nNextId = 41;
        EXPECT_EQ(AddPerson(g_PersonTable, 0, QStringLiteral("B"), QStringLiteral("b")), 41);
    }
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        EXPECT_EQ(g_PersonTable.m_nNextId, 42);
        // A record begun and never appended leaves the table as it was, and
        // its identifier stays used.
        EXPECT_EQ(g_PersonTable.AppendNew(), 42);
        EXPECT_EQ(g_PersonTable.AppendNew(), 43);
        ASSERT_EQ(g_PersonTable.SeekId(41), r4success);
        // Deleting only marks the record. The next open still counts 2 records, but the highest
        // live identifier is now 1, so numbering goes on from 2 and 41 can be given out again.
        g_PersonTable.deleteRec();
    }
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        EXPECT_EQ(g_PersonTable.recCount(), 2);
        EXPECT_EQ(g_PersonTable.m_nNextId, 2);
    }
}

TEST_F(ReunionTablesTest, EveryNumberedTableStartsAtOneAndNumbersItsFirstField)
{
    {
        CTableOpen<CMoneyTable> m(g_MoneyTable);
        ASSERT_TRUE(m);
        EXPECT_EQ(g_MoneyTable.m_nNextId, 1);
        EXPECT_EQ(g_MoneyTable.AppendNew(), 1);
        g_MoneyTable.m_RecType.assign(RECTYPE_BUDGET);
        ASSERT_EQ(g_MoneyTable.append(), r4success);
        // M.ID is the one identifier with a decimal place.
        EXPECT_EQ(g_MoneyTable.m_Id.str(), "       1.0");
    }
    CTableOpen<CMoneyTable> m(g_MoneyTable);
    ASSERT_TRUE(m);
    EXPECT_EQ(g_MoneyTable.m_nNextId, 2);
    // The unary plus turns each lambda into a plain function pointer. Without it the three lambdas
    // would have three different types and could not share one initializer list.
    for (auto open : { +[] { return g_FamilyTable.Open(); }, +[] { return g_ActivityTable.Open(); },
             +[] { return g_TaskTable.Open(); } }) {
        ASSERT_EQ(open(), r4success);
    }
    EXPECT_EQ(g_FamilyTable.m_nNextId, 1);
    EXPECT_EQ(g_ActivityTable.m_nNextId, 1);
    EXPECT_EQ(g_TaskTable.m_nNextId, 1);
    // These three were opened by direct calls to Open, with no CTableOpen to close them, so they
    // are closed by hand.
    g_FamilyTable.Close();
    g_ActivityTable.Close();
    g_TaskTable.Close();
    EXPECT_FALSE(g_FamilyTable.isValid());
    // Closing a table must also detach its field objects; a field left valid would refer to a
    // record that is gone.
    EXPECT_FALSE(g_FamilyTable.m_Surname.isValid());
}

// Each case is the stored surname and given name, then the two forms expected. Both parts are
// trimmed. First-last drops the space when a part is missing, while last-first keeps its comma: an
// empty surname with Anne gives "Anne" and ", Anne", and two empty parts give "" and ",". The
// person and family tables must agree.
TEST_F(ReunionTablesTest, NameFormsTrimAndDropMissingParts)
{
    struct Case {
        const char16_t* surname;
        const char16_t* given;
        const char16_t* firstLast;
        const char16_t* lastFirst;
    };
    const Case cases[] = {
        { u"Smith", u"John", u"John Smith", u"Smith, John" },
        { u"", u"Anne", u"Anne", u", Anne" },
        { u"Smith", u"", u"Smith", u"Smith," },
        { u"  M\u00fcller ", u" Ren\u00e9", u"Ren\u00e9 M\u00fcller", u"M\u00fcller, Ren\u00e9" },
        { u"", u"", u"", u"," },
    };
    CTableOpen<CPersonTable> p(g_PersonTable);
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    ASSERT_TRUE(p);
    ASSERT_TRUE(f);
    for (const Case& c : cases) {
        AddPerson(g_PersonTable, 0, QString::fromUtf16(c.surname), QString::fromUtf16(c.given));
        g_FamilyTable.AppendNew();
        g_FamilyTable.m_Surname.assign(ToCp1252String(QString::fromUtf16(c.surname)));
        g_FamilyTable.m_Given.assign(ToCp1252String(QString::fromUtf16(c.given)));
        ASSERT_EQ(g_FamilyTable.append(), r4success);

        // AppendNew has already moved the counter on, so one less than m_nNextId is the record
        // just added. Seeking it makes it the current record, which the name methods read.
        ASSERT_EQ(g_PersonTable.SeekId(g_PersonTable.m_nNextId - 1), r4success);
        ASSERT_EQ(g_FamilyTable.seekDouble(static_cast<double>(g_FamilyTable.m_nNextId - 1)), r4success);
        const QString label = QString::fromUtf16(c.surname) + QLatin1Char('/') + QString::fromUtf16(c.given);
        EXPECT_EQ(g_PersonTable.GetNameFirstLast(), QString::fromUtf16(c.firstLast)) << label.toStdString();
        EXPECT_EQ(g_PersonTable.GetNameLastFirst(), QString::fromUtf16(c.lastFirst)) << label.toStdString();
        EXPECT_EQ(g_FamilyTable.GetNameFirstLast(), QString::fromUtf16(c.firstLast)) << label.toStdString();
        EXPECT_EQ(g_FamilyTable.GetNameLastFirst(), QString::fromUtf16(c.lastFirst)) << label.toStdString();
    }
}

TEST_F(ReunionTablesTest, AddressKeepsAFullWidthWebSite)
{
    // The address part is 20 characters long, so 80 more make exactly 100. A reader that lost even
    // one character at the end would fail the comparison below.
    const QString site = QStringLiteral("https://example.org/") + QString(80, QLatin1Char('w'));
    ASSERT_EQ(site.size(), 100);
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    ASSERT_TRUE(f);
    g_FamilyTable.AppendNew();
    g_FamilyTable.m_Address1.assign("  12 Oak Lane  ");
    g_FamilyTable.m_City.assign("Springfield");
    g_FamilyTable.m_Phone.assign("555-0100");
    g_FamilyTable.m_Email.assign(std::string(50, 'e'));
    g_FamilyTable.m_Website.assign(site.toStdString());
    ASSERT_EQ(g_FamilyTable.append(), r4success);
    ASSERT_EQ(g_FamilyTable.top(), r4success);
    FAMILYADDRESS a;
    g_FamilyTable.GetAddress(a);
    EXPECT_EQ(a.szAddress1, QStringLiteral("12 Oak Lane"));
    // Address2 was never assigned. Qt treats a null and an empty QString as equal, so either one
    // passes.
    EXPECT_EQ(a.szAddress2, QString());
    EXPECT_EQ(a.szCity, QStringLiteral("Springfield"));
    EXPECT_EQ(a.szPhone, QStringLiteral("555-0100"));
    EXPECT_EQ(a.szEmail, QString(50, QLatin1Char('e')));
    EXPECT_EQ(a.szWebsite, site);
}

// SeekId follows the selected tag. Before the select it looks for a person's identifier; with
// FAMILY_ID selected the same call looks for a family number. The identifiers follow the order of
// adding: Kid 1, Mary 2, Joanna 3, Twelve 4.
TEST_F(ReunionTablesTest, SeekIdFindsAPersonOrTheFirstMemberOfAFamily)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    ASSERT_TRUE(p);
    AddPerson(g_PersonTable, 2, QStringLiteral("Adams"), QStringLiteral("Kid"), MEMBER_CHILD);
    AddPerson(g_PersonTable, 1, QStringLiteral("Smith"), QStringLiteral("Mary"), MEMBER_MOTHER);
    AddPerson(g_PersonTable, 2, QStringLiteral("Adams"), QStringLiteral("Joanna"), MEMBER_MOTHER);
    AddPerson(g_PersonTable, 12, QStringLiteral("Other"), QStringLiteral("Twelve"), MEMBER_FATHER);

    ASSERT_EQ(g_PersonTable.SeekId(3), r4success);
    EXPECT_EQ(g_PersonTable.GetGiven(), QStringLiteral("Joanna"));
    EXPECT_NE(g_PersonTable.SeekId(9), r4success);

    g_PersonTable.select("FAMILY_ID");
    ASSERT_EQ(g_PersonTable.SeekId(2), r4success);
    QStringList members;
    // The seek already stands on the first member, so rc starts as success. The family number is
    // tested before the name is taken, because skip runs on into the next family without an error.
    // Joanna comes before Kid although Kid was added first, so the order is the tag's and not that
    // of the records.
    for (int rc = r4success; rc == r4success && g_PersonTable.m_FamilyId.getLong() == 2;
         rc = g_PersonTable.skip(1))
        members << g_PersonTable.GetGiven();
    EXPECT_EQ(members, (QStringList { QStringLiteral("Joanna"), QStringLiteral("Kid") }));
    // Family 1 is not confused with family 12.
    ASSERT_EQ(g_PersonTable.SeekId(1), r4success);
    EXPECT_EQ(g_PersonTable.GetGiven(), QStringLiteral("Mary"));
}

// Tasks of persons 1 and 2 are mixed, and person 1 owns tasks of both types. Deleting person 1
// must remove Treasurer, Book the hall and Bring chairs and pass over the two between them. The
// remaining texts are read through a fresh open.
TEST_F(ReunionTablesTest, DeletingAPersonDeletesTheTasksThatNameHimOnly)
{
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        AddPerson(g_PersonTable, 0, QStringLiteral("Smith"), QStringLiteral("John"));
        AddPerson(g_PersonTable, 0, QStringLiteral("Adams"), QStringLiteral("Joanna"));
        AddPerson(g_PersonTable, 0, QStringLiteral("Baker"), QStringLiteral("Bob"));
    }
    {
        CTableOpen<CTaskTable> t(g_TaskTable);
        ASSERT_TRUE(t);
        AddTask(g_TaskTable, ASSIGNTYPE_COMMITTEE, 1, "Treasurer");
        AddTask(g_TaskTable, ASSIGNTYPE_ASSIGNMENT, 2, "Order shirts");
        AddTask(g_TaskTable, ASSIGNTYPE_ASSIGNMENT, 1, "Book the hall");
        AddTask(g_TaskTable, ASSIGNTYPE_COMMITTEE, 2, "Chair");
        AddTask(g_TaskTable, ASSIGNTYPE_ASSIGNMENT, 1, "Bring chairs");
    }
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        ASSERT_EQ(g_PersonTable.SeekId(1), r4success);
        EXPECT_EQ(DeleteCurrentPerson(), r4success);
        // The test did not open the task table here, so DeleteCurrentPerson must not leave it
        // open. The person table stays on the deleted record, which the next check reads.
        EXPECT_FALSE(g_TaskTable.isValid());
        EXPECT_TRUE(g_PersonTable.deleted());
    }
    EXPECT_EQ(LiveTaskTexts(), (std::vector<std::string> { "Order shirts", "Chair" }));

    // A person without tasks: only the person goes.
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        ASSERT_EQ(g_PersonTable.SeekId(3), r4success);
        EXPECT_EQ(DeleteCurrentPerson(), r4success);
    }
    EXPECT_EQ(LiveTaskTexts(), (std::vector<std::string> { "Order shirts", "Chair" }));
    CTableOpen<CPersonTable> p(g_PersonTable);
    ASSERT_TRUE(p);
    EXPECT_NE(g_PersonTable.SeekId(1), r4success);
    EXPECT_EQ(g_PersonTable.SeekId(2), r4success);
    EXPECT_NE(g_PersonTable.SeekId(3), r4success);
}

// The task table has no records at all, so there is nothing to find in it. That must not count as
// a failure, and the person must still be deleted.
TEST_F(ReunionTablesTest, DeletingAPersonWithAnEmptyTaskTable)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    ASSERT_TRUE(p);
    AddPerson(g_PersonTable, 0, QStringLiteral("Solo"), QStringLiteral("Sam"));
    ASSERT_EQ(g_PersonTable.SeekId(1), r4success);
    EXPECT_EQ(DeleteCurrentPerson(), r4success);
    EXPECT_TRUE(g_PersonTable.deleted());
}

TEST_F(ReunionTablesTest, FixtureFromAnotherEngineReadsThroughTheTableObjects)
{
    kftest::TempFolder fixture;
    ASSERT_TRUE(fixture.copyFixture(QStringLiteral("foxpro")));
    // Opening this file replaces the TABLES reunion from SetUp, so the global tables now open the
    // fixture's files. The extension is given as .kfx, yet the name is reported with .KFX.
    ASSERT_TRUE(OpenReunionFile(fixture.file(QStringLiteral("SMITH.kfx"))));
    EXPECT_EQ(g_szReunionName, QStringLiteral("SMITH.KFX"));

    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        EXPECT_EQ(g_PersonTable.m_nNextId, 7); // record 7 is marked deleted
        ASSERT_EQ(g_PersonTable.SeekId(6), r4success);
        EXPECT_EQ(g_PersonTable.GetNameLastFirst(), QStringLiteral("M\u00fcller, Ren\u00e9"));
        ASSERT_EQ(g_PersonTable.SeekId(2), r4success);
        // Dates are read as eight digits, year first: 19520311 is 11 March 1952.
        EXPECT_EQ(g_PersonTable.GetBirthday(), QStringLiteral("19520311"));
        // The note is compared through m_Note and FromCp1252, with its carriage return and line
        // feed kept as stored.
        EXPECT_EQ(
            FromCp1252(g_PersonTable.m_Note.str()), QStringLiteral("Bakes the pies.\r\nAllergic to nuts."));
        g_PersonTable.select("FAMILY_ID");
        ASSERT_EQ(g_PersonTable.SeekId(1), r4success);
        QStringList family;
        for (int rc = r4success; rc == r4success && g_PersonTable.m_FamilyId.getLong() == 1;
             rc = g_PersonTable.skip(1))
            family << g_PersonTable.GetGiven();
        EXPECT_EQ(family,
            (QStringList { QStringLiteral("John"), QStringLiteral("Mary"), QStringLiteral("Daniel"),
                QStringLiteral("Anne") }));
    }
    {
        CTableOpen<CFamilyTable> f(g_FamilyTable);
        ASSERT_TRUE(f);
        EXPECT_EQ(g_FamilyTable.m_nNextId, 3);
        ASSERT_EQ(g_FamilyTable.seekDouble(2), r4success);
        FAMILYADDRESS a;
        g_FamilyTable.GetAddress(a);
        EXPECT_EQ(a.szAddress2, QStringLiteral("Unit 3"));
        EXPECT_EQ(a.szWebsite, QStringLiteral("https://adams.example.org/"));
        EXPECT_EQ(g_FamilyTable.GetNameFirstLast(), QStringLiteral("Joanna Adams"));
    }
    {
        CTableOpen<CActivityTable> a(g_ActivityTable);
        ASSERT_TRUE(a);
        EXPECT_EQ(g_ActivityTable.m_nNextId, 5);
        g_ActivityTable.select("TIME");
        // With the TIME tag selected, bottom gives the last activity in that tag's order and not
        // the last record added.
        ASSERT_EQ(g_ActivityTable.bottom(), r4success);
        EXPECT_EQ(g_ActivityTable.GetName(), QStringLiteral("Softball game"));
        EXPECT_EQ(g_ActivityTable.GetStartDate(), QStringLiteral("20270704"));
        EXPECT_EQ(g_ActivityTable.GetStartTime(), QStringLiteral("1400"));
    }
    {
        CTableOpen<CMoneyTable> m(g_MoneyTable);
        ASSERT_TRUE(m);
        EXPECT_EQ(g_MoneyTable.m_nNextId, 7);
        ASSERT_EQ(g_MoneyTable.seekDouble(3), r4success);
        EXPECT_EQ(g_MoneyTable.GetCheckNum(), QStringLiteral("1001"));
        EXPECT_EQ(g_MoneyTable.GetDate(), QStringLiteral("20270601"));
        EXPECT_EQ(g_MoneyTable.GetDescript(), QStringLiteral("Deposit for hall"));
        EXPECT_EQ(g_MoneyTable.m_Amount.getLong(), 10000);
    }
    {
        CTableOpen<CTaskTable> t(g_TaskTable);
        ASSERT_TRUE(t);
        EXPECT_EQ(g_TaskTable.m_nNextId, 4);
        ASSERT_EQ(g_TaskTable.seekDouble(2), r4success);
        EXPECT_EQ(g_TaskTable.GetDescript(), QStringLiteral("Book the hall"));
        EXPECT_EQ(g_TaskTable.GetAssignDate(), QStringLiteral("20270101"));
        EXPECT_EQ(g_TaskTable.GetCompDate(), QStringLiteral("20270201"));
    }
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    ASSERT_TRUE(r);
    EXPECT_EQ(g_ReunionInfoTable.Get(QStringLiteral("LODGING")),
        QStringLiteral("Caf\u00e9 Motel, rooms held until June 1"));
    EXPECT_TRUE(g_ReunionInfoTable.GetChecklistFlag(QStringLiteral("CONTACTS")));
    EXPECT_FALSE(g_ReunionInfoTable.GetChecklistFlag(QStringLiteral("BUDGET"))); // its record is deleted
    QString start, end;
    g_ReunionInfoTable.GetDates(start, end);
    EXPECT_EQ(start, QStringLiteral("20270703"));
    EXPECT_EQ(end, QStringLiteral("20270705"));
}

} // namespace

namespace {

// Each refused case must return a negative code and leave both tasks alone. CodeBase reports
// states such as end of file with positive codes, so the check for a value below zero does not
// accept those.
TEST_F(ReunionTablesTest, DeletingAtEndOfFileOrOnADeletedPersonIsRefused)
{
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        AddPerson(g_PersonTable, 0, QStringLiteral("Smith"), QStringLiteral("John"));
    }
    {
        // Tasks of nobody (owner 0) and of person 1.
        CTableOpen<CTaskTable> t(g_TaskTable);
        ASSERT_TRUE(t);
        // At end of file the engine presents a blank record, whose numeric fields read as 0. A
        // deletion that went ahead there would look for tasks of owner 0 and take this one.
        AddTask(g_TaskTable, ASSIGNTYPE_ASSIGNMENT, 0, "Unassigned");
        AddTask(g_TaskTable, ASSIGNTYPE_COMMITTEE, 1, "Treasurer");
    }
    struct Case {
        const char* what;
        std::function<void()> place;
    };
    const Case cases[] = {
        { "end of file",
            [] {
                g_PersonTable.bottom();
                g_PersonTable.skip(1);
            } },
        { "end of file after a failed seek", [] { g_PersonTable.SeekId(99); } },
    };
    for (const Case& c : cases) {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        // The cursor is placed after each open, because a fresh open does not keep the position of
        // the one before.
        c.place();
        EXPECT_LT(DeleteCurrentPerson(), 0) << c.what;
        p.Close();
        EXPECT_EQ(LiveTaskTexts(), (std::vector<std::string> { "Unassigned", "Treasurer" })) << c.what;
    }
    // A person already marked deleted is not deleted again.
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        // Here go takes a record number, not an identifier. The only person is record 1, and
        // deleteRec marks it while it stays current, so the call that follows sees a deleted
        // person.
        ASSERT_EQ(g_PersonTable.go(1), r4success);
        g_PersonTable.deleteRec();
        EXPECT_LT(DeleteCurrentPerson(), 0);
    }
    EXPECT_EQ(LiveTaskTexts(), (std::vector<std::string> { "Unassigned", "Treasurer" }));
}

// The same global object serves both reunions, so a counter left at 42 by the first could leak
// into the second if its open stops early.
TEST_F(ReunionTablesTest, NextIdentifierNeverComesFromAnEarlierOpen)
{
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        ASSERT_TRUE(p);
        for (int i = 0; i < 41; ++i)
            AddPerson(g_PersonTable, 0, QStringLiteral("Smith"), QString::number(i));
        EXPECT_EQ(g_PersonTable.m_nNextId, 42);
    }
    // A second reunion whose P index cannot be walked: no identifier of the
    // first reunion is left for it.
    ASSERT_TRUE(CreateReunionFile(m_dir.file(QStringLiteral("other"))));
    // CreateReunionFile has made "other" the current reunion, so GetTablePath now leads to its
    // person table.
    const QString cdx = FindFileNoCase(GetTablePath('P') + QStringLiteral(".CDX"));
    QFile file(cdx);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 1024);
    // Each tag's root leaf (attributes 3, after the tag directory) claims
    // more keys than a page holds: the index opens but cannot be walked.
    int damaged = 0;
    for (qsizetype page = 1024; page + 512 <= bytes.size(); page += 512) {
        if (bytes[page] == 3 && bytes[page + 1] == 0) {
            // The key count is stored low byte first, so FF 7F reads as 0x7FFF, or 32767 keys, in
            // a page of 512 bytes.
            bytes[page + 2] = static_cast<char>(0xFF);
            bytes[page + 3] = static_cast<char>(0x7F);
            ++damaged;
        }
    }
    // Without a damaged page the open would simply succeed, and the test would prove nothing.
    ASSERT_GT(damaged, 0);
    // readAll left the position at the end. Going back to the start overwrites the index in place
    // with the same number of bytes.
    file.seek(0);
    file.write(bytes);
    file.close();
    // The open either rebuilds the index or fails; either way it numbers
    // from this reunion's own records.
    m_engineErrorsExpected = true;
    // With no answers queued, any question asked during the open gets its default answer.
    m_ui.answers.clear();
    const int rc = g_PersonTable.Open();
    EXPECT_EQ(g_PersonTable.m_nNextId, 1);
    // The return code and the table's state must agree: a negative code exactly when the table is
    // not open.
    EXPECT_EQ(rc < 0, !g_PersonTable.isValid());
    if (g_PersonTable.isValid())
        g_PersonTable.Close();
}

} // namespace
