/*
 * Checks the temporary tables that list one kind of store record in display order. Create copies
 * the matching records from the open store into a table, and Rows then walks it through the sort
 * tag and turns each row into text to compare. Records come from a copied fixture file or are
 * added to an empty one. Models that use the same table name cannot be open together, so tests
 * close one or let it go out of scope before the next. Engine errors are collected in a list; a
 * test that expects some must clear them, or TearDown fails it.
 */
#include "ListTestTables.h"
#include "TestSupport.h"

#include "platform/desktop/PrivateTempFolder.h"
#include "records/ListTemps.h"
#include "store/CMoneyTable.h"
#include "store/CPersonTable.h"
#include "store/CTaskTable.h"
#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"
#include "util/Cp1252.h"
#include "util/Numbers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

using namespace listtest;

namespace {

// Every row of a model in display order, each as the text the lambda makes.
template <class Model> QStringList Rows(Model& model, const std::function<QString(Model&)>& row)
{
    // Callers name the model type themselves, because a lambda cannot be matched to a
    // std::function parameter whose type is still to be deduced.
    QStringList rows;
    // On an empty table top() gives r4eof, so the loop is skipped and the list comes back empty;
    // skip() ends it after the last row.
    for (int rc = model.m_data.top(); rc == r4success; rc = model.m_data.skip(1))
        rows << row(model);
    return rows;
}

QString Num(const Field4& f)
{
    return QString::number(f.getLong());
}

class ListModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        code4initUndo(g_code4);
        code4init(g_code4);
        m_errors.clear();
        // The handler only notes the code, and the test goes on. It points to this fixture, so the
        // engine must not report through it once the test object is gone.
        g_code4.errorHandler = [this](int code, long, const std::string&) { m_errors.push_back(code); };
        g_ReunionHeader = REUNIONHEADER {};
    }
    void TearDown() override
    {
        // An engine error no step of the test looked at means the step did
        // not do what the test believes it did.
        EXPECT_TRUE(m_errors.empty()) << m_errors.size() << " engine error(s) left unchecked, first "
                                      << (m_errors.empty() ? 0 : m_errors.front());
        code4initUndo(g_code4);
    }

    // Works on a copy, so tests may change the store. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void OpenFixture()
    {
        ASSERT_TRUE(m_files.copyFixture(QStringLiteral("foxpro")));
        ASSERT_TRUE(OpenReunionFile(m_files.file(QStringLiteral("SMITH.kfx"))));
    }
    void CreateEmpty() { ASSERT_TRUE(CreateReunionFile(m_files.file(QStringLiteral("plan")))); }
    // entryList sorts by name, so the results can be compared as they come.
    QStringList TempFiles() const { return QDir(TempTableDir()).entryList(QDir::Files); }

    // Provides the folder that TempTableDir() names; without it that path is empty and no model
    // can be created.
    PrivateTempFolder m_temp;
    kftest::TempFolder m_files;
    std::vector<int> m_errors;
};

TEST_F(ListModelsTest, EachModelListsItsKindOfTheFixtureInDisplayOrder)
{
    OpenFixture();
    {
        // Each model has its own block, so its table is gone before the next one asks for the same
        // name.
        CCommitteeTemp m;
        ASSERT_TRUE(m.Create(QStringLiteral("KLDTEMP1")));
        EXPECT_EQ(Rows<CCommitteeTemp>(
                      m, [](auto& r) { return r.GetName() + "|" + r.GetTitle() + "|" + Num(r.m_RecNo); }),
            QStringList({ "Smith, Mary|Treasurer|1" }));
    }
    {
        CAssignmentTemp m;
        ASSERT_TRUE(m.Create(QStringLiteral("KLDTEMP1")));
        // The rows follow the person's name, not the task; dates that were not set come out as
        // empty text.
        EXPECT_EQ(Rows<CAssignmentTemp>(m,
                      [](auto& r) {
                          return r.GetName() + "|" + r.GetTitle() + "|" + r.GetStartDate() + "|"
                              + r.GetDoneDate();
                      }),
            QStringList({ "Adams, Joanna|Order T-shirts||", "Smith, John|Book the hall|20270101|20270201" }));
    }
    {
        CBudgetTemp m;
        ASSERT_TRUE(m.Create(QStringLiteral("KLDTEMP2")));
        EXPECT_EQ(Rows<CBudgetTemp>(
                      m, [](auto& r) { return r.GetDesc() + "|" + Num(r.m_Id) + "|" + Num(r.m_Amount); }),
            QStringList({ "Food|1|50000", "Hall rental|2|25050" }));
    }
    {
        CIncomeTemp m;
        // Without a name Create uses KLD_TEMP, which the income, schedule, shopping and expense
        // models share.
        ASSERT_TRUE(m.Create());
        EXPECT_EQ(Rows<CIncomeTemp>(m,
                      [](auto& r) {
                          return r.GetDesc() + "|" + r.GetName() + "|" + Num(r.m_Amount) + "|"
                              + QString::fromStdString(r.m_Date.str());
                      }),
            QStringList({ "Dues|Smith, John & Mary|4000|20270515" }));
    }
    {
        // Undated first, then by date; within a day untimed first, then by time.
        CScheduleTemp m;
        ASSERT_TRUE(m.Create());
        EXPECT_EQ(Rows<CScheduleTemp>(m,
                      [](auto& r) {
                          return r.GetStartDate() + "|" + r.GetStartTime() + "|" + r.GetName() + "|"
                              + QString::fromStdString(r.m_Type.str());
                      }),
            QStringList({ "||Campfire songs|A", "20270703||Welcome|A", "20270704|0830|Pancake breakfast|M",
                "20270704|1400|Softball game|A" }));
    }
    {
        CShoppingTemp m;
        ASSERT_TRUE(m.Create());
        EXPECT_EQ(Rows<CShoppingTemp>(m,
                      [](auto& r) { return r.GetDesc() + "|" + Num(r.m_Quantity) + "|" + Num(r.m_Amount); }),
            QStringList({ "Paper plates|12|399" }));
    }
    {
        CExpenseTemp m;
        ASSERT_TRUE(m.Create());
        // Sorted by date: the stamps of May come before the deposit of June, although their record
        // number is higher and their description later in the alphabet.
        EXPECT_EQ(Rows<CExpenseTemp>(m,
                      [](auto& r) {
                          return r.GetDesc() + "|" + QString::fromStdString(r.m_Date.str()) + "|"
                              + Num(r.m_RecNo);
                      }),
            QStringList({ "Stamps|20270520|6", "Deposit for hall|20270601|3" }));
    }
    EXPECT_TRUE(m_errors.empty());
    // All the models above are out of scope, so none of their files may remain.
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(", ").toStdString();
}

TEST_F(ListModelsTest, AKindWithoutRecordsGivesAnEmptyListEvenWhenALaterKindFollows)
{
    CreateEmpty();
    // Only an income and a shopping item: the seek for B lands on I, for T
    // after the S record, and neither may be taken as found.
    AddMoney("I", QStringLiteral("Dues"), 500);
    AddMoney("S", QStringLiteral("Cups"), 100, {}, 3);
    CBudgetTemp budget;
    ASSERT_TRUE(budget.Create(QStringLiteral("KLDTEMP1")));
    // An empty list is a success: Create returns true and the table simply has no first row.
    EXPECT_EQ(budget.m_data.top(), r4eof);
    CExpenseTemp expenses;
    ASSERT_TRUE(expenses.Create());
    EXPECT_EQ(expenses.m_data.top(), r4eof);
    CShoppingTemp shopping;
    EXPECT_FALSE(shopping.Create()) << "KLD_TEMP is already open";
    // The expense model still holds KLD_TEMP, so this is the one error expected. It is compared
    // exactly and then cleared, or TearDown would report it.
    EXPECT_EQ(m_errors, std::vector<int> { e4instance });
    m_errors.clear();
    expenses.Close();
    // The same object can be created again after a failed attempt, once Close has freed the name.
    ASSERT_TRUE(shopping.Create());
    EXPECT_EQ(Rows<CShoppingTemp>(shopping, [](auto& r) { return r.GetDesc(); }), QStringList({ "Cups" }));
}

TEST_F(ListModelsTest, IncomeNamesItsPayerOnlyWhileTheFamilyExists)
{
    CreateEmpty();
    // AddFamily's result is what DeleteFamily takes; the money records hold the id that FamilyIdOf
    // makes from it.
    const long kept = AddFamily(QStringLiteral("Baker"), QStringLiteral("Ann"));
    const long gone = AddFamily(QStringLiteral("Cole"), QStringLiteral("Ben"));
    AddMoney("I", QStringLiteral("From Baker"), 100, QStringLiteral("20270101"), FamilyIdOf(kept));
    AddMoney("I", QStringLiteral("From Cole"), 200, QStringLiteral("20270102"), FamilyIdOf(gone));
    AddMoney("I", QStringLiteral("Anonymous"), 300, QStringLiteral("20270103"), 0);
    // Deleted only after its payment was recorded, so the payment now holds the id of a family
    // that no longer exists. The row must stay in the list, with an empty payer.
    DeleteFamily(gone);
    CIncomeTemp m;
    ASSERT_TRUE(m.Create());
    EXPECT_EQ(Rows<CIncomeTemp>(m, [](auto& r) { return r.GetDesc() + "|" + r.GetName(); }),
        QStringList({ "From Baker|Baker, Ann", "From Cole|", "Anonymous|" }));
}

TEST_F(ListModelsTest, NamesSortWithoutRegardToCaseAndEqualNamesAreAllKept)
{
    CreateEmpty();
    const long zed = PersonIdOf(AddPerson(0, QStringLiteral("Zimmer"), QStringLiteral("Al")));
    const long low = PersonIdOf(AddPerson(0, QStringLiteral("adams"), QStringLiteral("bea")));
    const long mid = PersonIdOf(AddPerson(0, QStringLiteral("Baker"), QStringLiteral("Cy")));
    // In plain byte order "adams" would come last, as small letters follow all capitals.
    AddTask("C", zed, QStringLiteral("Chairman"));
    AddTask("C", low, QStringLiteral("Treasurer"));
    AddTask("C", mid, QStringLiteral("Food committee"));
    AddTask("C", mid, QStringLiteral("Lodging committee"));
    // A task of another kind for a listed person, which the committee list must leave out.
    AddTask("A", mid, QStringLiteral("not a member"));
    CCommitteeTemp m;
    ASSERT_TRUE(m.Create(QStringLiteral("KLDTEMP1")));
    EXPECT_EQ(Rows<CCommitteeTemp>(m, [](auto& r) { return r.GetName() + "|" + r.GetTitle(); }),
        QStringList({ "adams, bea|Treasurer", "Baker, Cy|Food committee", "Baker, Cy|Lodging committee",
            "Zimmer, Al|Chairman" }));

    AddMoney("B", QStringLiteral("zoo"), 1);
    AddMoney("B", QStringLiteral("Apples"), 2);
    AddMoney("B", QStringLiteral("banners"), 3);
    CBudgetTemp budget;
    // The committee model still has KLDTEMP1 open, so this one needs a name of its own.
    ASSERT_TRUE(budget.Create(QStringLiteral("KLDTEMP2")));
    EXPECT_EQ(Rows<CBudgetTemp>(budget, [](auto& r) { return r.GetDesc(); }),
        QStringList({ "Apples", "banners", "zoo" }));
}

// Letters of every case and accent sort next to their base letter; texts
// that differ only in case or accents follow one another in byte order.
TEST_F(ListModelsTest, NamesAndDescriptionsSortWithoutRegardToCaseOrAccents)
{
    CreateEmpty();
    // Shuffled on purpose: the order comes from the tag, not from adding.
    const QStringList added = { QStringLiteral("zoe"), QStringLiteral("\u00c5ngstr\u00f6m"),
        QStringLiteral("\u00c9lise"), QStringLiteral("m\u00fcller"), QStringLiteral("Zoe"),
        QStringLiteral("elise"), QStringLiteral("M\u00fcller"), QStringLiteral("Andersen"),
        QStringLiteral("Eliot"), QStringLiteral("Mueller"), QStringLiteral("Zo\u00eb"),
        QStringLiteral("\u0161imon"), QStringLiteral("Tanner") };
    const QStringList sorted = { QStringLiteral("Andersen"), QStringLiteral("\u00c5ngstr\u00f6m"),
        QStringLiteral("Eliot"), QStringLiteral("elise"), QStringLiteral("\u00c9lise"),
        QStringLiteral("Mueller"), QStringLiteral("M\u00fcller"), QStringLiteral("m\u00fcller"),
        QStringLiteral("\u0161imon"), QStringLiteral("Tanner"), QStringLiteral("Zoe"),
        QStringLiteral("Zo\u00eb"), QStringLiteral("zoe") };
    // Each text goes in as a person and as a shopping item, so the tags on names and on
    // descriptions are both tested with one order.
    for (const QString& text : added) {
        AddTask("C", PersonIdOf(AddPerson(0, text, QStringLiteral("Al"))), QStringLiteral("Member"));
        AddMoney("S", text, 1);
    }
    CCommitteeTemp committee;
    ASSERT_TRUE(committee.Create(QStringLiteral("KLDTEMP1")));
    QStringList names;
    for (const QString& text : sorted)
        names << text + QStringLiteral(", Al");
    EXPECT_EQ(Rows<CCommitteeTemp>(committee, [](auto& r) { return r.GetName(); }), names);
    CShoppingTemp shopping;
    ASSERT_TRUE(shopping.Create());
    EXPECT_EQ(Rows<CShoppingTemp>(shopping, [](auto& r) { return r.GetDesc(); }), sorted);

    // The list's type-ahead seeks the upper-cased text it was typed as; it
    // finds the first entry that begins with the same letters whatever their
    // case or accents, and lands after them when none does.
    struct SeekCase {
        QString typed;
        int rc;
        QString found;
    };
    const SeekCase seeks[] = {
        { QStringLiteral("\u00c9LIS"), r4success, QStringLiteral("elise") },
        { QStringLiteral("ELI"), r4success, QStringLiteral("Eliot") },
        { QStringLiteral("M\u00dcL"), r4success, QStringLiteral("M\u00fcller") },
        { QStringLiteral("MU"), r4success, QStringLiteral("Mueller") },
        { QStringLiteral("ANG"), r4success, QStringLiteral("\u00c5ngstr\u00f6m") },
        { QStringLiteral("\u0160I"), r4success, QStringLiteral("\u0161imon") },
        { QStringLiteral("ZO\u00cb"), r4success, QStringLiteral("Zoe") },
        { QStringLiteral("F"), r4after, QStringLiteral("Mueller") },
        { QStringLiteral("\u00d6"), r4after, QStringLiteral("\u0161imon") },
    };
    for (const SeekCase& c : seeks) {
        EXPECT_EQ(shopping.m_data.seek(ToCp1252String(c.typed)), c.rc) << c.typed.toStdString();
        // GetDesc reads the row the seek stopped on, also when there was no match.
        EXPECT_EQ(shopping.GetDesc(), c.found) << c.typed.toStdString();
    }
}

TEST_F(ListModelsTest, TheLongestSurnameAndGivenNamesAreListedWhole)
{
    CreateEmpty();
    const QString surname(40, QLatin1Char('S'));
    const QString given(65, QLatin1Char('g'));
    const long person = PersonIdOf(AddPerson(0, surname, given));
    AddTask("A", person, QStringLiteral("Bring chairs"));
    const long family = FamilyIdOf(AddFamily(surname, given));
    AddMoney("I", QStringLiteral("Dues"), 100, QStringLiteral("20270101"), family);
    const QString whole = surname + QStringLiteral(", ") + given;
    // 40 letters, a comma and a blank, and 65 letters make 107. The test stops here if the
    // constant no longer equals that longest name.
    ASSERT_EQ(whole.size(), kNameLastFirstLen);
    CAssignmentTemp tasks;
    ASSERT_TRUE(tasks.Create(QStringLiteral("KLDTEMP1")));
    // The getters read the current row, so the table has to be placed on one first.
    ASSERT_EQ(tasks.m_data.top(), r4success);
    EXPECT_EQ(tasks.GetName(), whole);
    CIncomeTemp income;
    ASSERT_TRUE(income.Create());
    ASSERT_EQ(income.m_data.top(), r4success);
    EXPECT_EQ(income.GetName(), whole);
}

TEST_F(ListModelsTest, PutRowAddsAndRewritesRowsThatTakeTheirPlaceFromTheTag)
{
    CreateEmpty();
    AddMoney("S", QStringLiteral("Napkins"), 150, {}, 2);
    CShoppingTemp m;
    ASSERT_TRUE(m.Create());
    // A new source record becomes a new row, listed first by its name.
    {
        CListSource source(ListSourceKind::Money);
        ASSERT_TRUE(source);
        g_MoneyTable.AppendNew();
        g_MoneyTable.m_RecType.assign("S");
        g_MoneyTable.m_Descript.assign("Balloons");
        g_MoneyTable.m_Category.assignLong(30);
        g_MoneyTable.append();
        // PutRow(true) adds a row made from the money table's current record. The record is
        // appended before this, so that the row can note its number, which SourceRecNo gives back.
        m.PutRow(true);
        EXPECT_EQ(m.SourceRecNo(), g_MoneyTable.recNo());
    }
    EXPECT_EQ(Rows<CShoppingTemp>(m, [](auto& r) { return r.GetDesc() + "|" + Num(r.m_Quantity); }),
        QStringList({ "Balloons|30", "Napkins|2" }));
    // Rewriting the first row moves it after the other.
    ASSERT_EQ(m.m_data.top(), r4success);
    // The row number is kept because PutRow(false) rewrites the row the model stands on, and the
    // test returns to it below.
    const long row = m.m_data.recNo();
    {
        CListSource source(ListSourceKind::Money);
        ASSERT_TRUE(source);
        // The row leads back to its source record, and the table must stand on that record before
        // the row is made from it again.
        ASSERT_EQ(g_MoneyTable.go(m.SourceRecNo()), r4success);
        g_MoneyTable.m_Descript.assign("Streamers");
        ASSERT_EQ(m.m_data.go(row), r4success);
        m.PutRow(false);
    }
    // Only the description was changed, so the quantity of 30 has to move along with the row.
    EXPECT_EQ(Rows<CShoppingTemp>(m, [](auto& r) { return r.GetDesc() + "|" + Num(r.m_Quantity); }),
        QStringList({ "Napkins|2", "Streamers|30" }));
}

TEST_F(ListModelsTest, TableFilesLiveOnlyWhileTheModelDoesAndALeftoverIsReplaced)
{
    CreateEmpty();
    AddMoney("B", QStringLiteral("Food"), 100);
    // A leftover of an earlier run under the same name.
    QFile junk(TempTableDir() + QStringLiteral("KLDTEMP1.DBF"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The content is no table at all, so Create can only succeed by replacing the file, not by
    // opening it.
    junk.write("not a table");
    junk.close();
    {
        CBudgetTemp m;
        ASSERT_TRUE(m.Create(QStringLiteral("KLDTEMP1")));
        EXPECT_EQ(Rows<CBudgetTemp>(m, [](auto& r) { return r.GetDesc(); }), QStringList({ "Food" }));
        // The table and its index file, and nothing else.
        EXPECT_EQ(TempFiles(), QStringList({ "KLDTEMP1.CDX", "KLDTEMP1.DBF" }));
        EXPECT_TRUE(m.path().startsWith(TempTableDir()));
    }
    EXPECT_TRUE(TempFiles().isEmpty()) << TempFiles().join(", ").toStdString();
    // A report's model closed and removed by hand leaves nothing either.
    CBudgetTemp report;
    ASSERT_TRUE(report.Create(QStringLiteral("KLDTEMP2")));
    // The files are closed first and removed afterwards, since the engine still has them open
    // until then.
    report.Close();
    report.RemoveFiles();
    EXPECT_TRUE(TempFiles().isEmpty());
    EXPECT_TRUE(m_errors.empty());
}

TEST_F(ListModelsTest, AModelThatCannotBeBuiltSaysWhyAndStaysHarmless)
{
    CreateEmpty();
    AddMoney("S", QStringLiteral("Cups"), 100, {}, 3);
    // A folder in the table's place: the engine cannot create the file.
    ASSERT_TRUE(QDir(TempTableDir()).mkdir(QStringLiteral("KLD_TEMP.DBF")));
    CShoppingTemp m;
    EXPECT_FALSE(m.Create());
    EXPECT_FALSE(m.isReady());
    EXPECT_FALSE(m.errorString().isEmpty());
    // A model that was not built still answers: empty text and record number 0, without a table
    // behind it.
    EXPECT_EQ(m.GetDesc(), QString());
    EXPECT_EQ(m.SourceRecNo(), 0);
    {
        CListSource source(ListSourceKind::Money);
        ASSERT_TRUE(source);
        ASSERT_EQ(g_MoneyTable.top(), r4success);
        // Both kinds of write are tried with a valid source record, so the missing table is the
        // only thing in the way.
        m.PutRow(true);
        m.PutRow(false);
    }
    // The failed creation may report errors, but none that counts as severe; they are cleared so
    // that TearDown accepts the test.
    for (const int code : m_errors)
        EXPECT_FALSE(error4severe(code)) << code;
    m_errors.clear();
}

TEST(ListModelsNoFolderTest, WithoutAPrivateFolderNoTableIsMadeAnywhere)
{
    // This test does without the fixture because the fixture's m_temp would provide the folder
    // whose absence is needed here.
    ASSERT_TRUE(TempTableDir().isEmpty());
    CExpenseTemp m;
    EXPECT_FALSE(m.Create());
    EXPECT_FALSE(m.errorString().isEmpty());
    // With an empty folder path, folder plus file name is just the file name, so a table made by
    // mistake would turn up in the current directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral("KLD_TEMP.DBF")));
}

} // namespace
