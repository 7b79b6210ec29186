/*
 * Checks how a selection of families or people is passed to a report through a mark table on disk.
 * SelectFamilies and SelectIndividuals make the table QLWMARK in the private temp folder and show
 * a dialog whose list sets and clears marks; after OK, a report opens the table by name, asks for
 * each record whether it is marked, and removes the files. The tests play both sides: callbacks
 * queued on a dialog's Seam work the buttons and the list, and the fixture's Report functions
 * stand in for the report. Reading a selection that way uses it up, so a test can do it once for
 * each selection.
 */
#include "PeopleTestSupport.h"

#include "controls/COXBitmapButton.h"
#include "controls/KfMessageBox.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "records/CMarkTable.h"
#include "records/ui/CMarkDataList.h"
#include "records/ui/CMarkSelectDlg.h"
#include "records/ui/MarkSelect.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

#include <optional>

namespace {

// Gives each test its own temp folder and empty callback queues, and checks at the end that each
// queued callback was used and that the address book tables were closed.
class MarksTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        // Without the folder no mark table can be made; a failure here keeps the test body from
        // running at all.
        ASSERT_TRUE(m_temp->isValid());
        CSelectFamiliesDlg::Seam::Clear();
        CSelectIndividualsDlg::Seam::Clear();
    }
    void TearDown() override
    {
        EXPECT_FALSE(CSelectFamiliesDlg::Seam::Pending());
        EXPECT_FALSE(CSelectIndividualsDlg::Seam::Pending());
        EXPECT_FALSE(g_FamilyTable.isValid());
        EXPECT_FALSE(g_PersonTable.isValid());
        PeopleTest::TearDown();
    }

    // Sorted by name, so the index file CDX comes before the table file DBF in comparisons.
    QStringList MarkFiles() const
    {
        return QDir(m_temp->path()).entryList({ QStringLiteral("QLWMARK.*") }, QDir::Files, QDir::Name);
    }

    // What a report does after a selection: the names it would print.
    QStringList ReportFamilies()
    {
        // Walks the families in name order, so the result is in name order whatever order they
        // were added in. The inner block closes the address book before the mark table is closed
        // and its files are removed.
        QStringList printed;
        CMarkTable marks;
        EXPECT_TRUE(marks.OpenForFamilies(QString::fromLatin1(kMarkTableName)));
        {
            CTableOpen<CFamilyTable> f(g_FamilyTable);
            g_FamilyTable.select("NAME");
            // top() and skip() give r4success as long as they stand on a record; any other value,
            // as on an empty table or past the last record, ends the loop.
            for (int rc = g_FamilyTable.top(); rc == r4success; rc = g_FamilyTable.skip(1))
                if (marks.IsMarked(g_FamilyTable.m_FamilyId.getLong()))
                    printed << g_FamilyTable.GetSurname();
        }
        // The table is closed first, as its files should not be deleted while it still has them
        // open.
        marks.Close();
        marks.RemoveFiles();
        return printed;
    }

    // Works as ReportFamilies does, but asks by person and collects given names, so two people of
    // one surname can be told apart.
    QStringList ReportPeople()
    {
        QStringList printed;
        CMarkTable marks;
        EXPECT_TRUE(marks.OpenForPersons(QString::fromLatin1(kMarkTableName)));
        {
            CTableOpen<CPersonTable> p(g_PersonTable);
            g_PersonTable.select("NAME");
            for (int rc = g_PersonTable.top(); rc == r4success; rc = g_PersonTable.skip(1))
                if (marks.IsMarked(g_PersonTable.m_PersonId.getLong()))
                    printed << g_PersonTable.GetGiven();
        }
        marks.Close();
        marks.RemoveFiles();
        return printed;
    }

    // Gives each filled row as mark, bar and name, as in "x|Adams, Ann" or "|Baker, Bo". Rows
    // count from 1, and record number 0 marks a row with no record, where the walk stops.
    static QStringList MarkColumn(CMarkDataList& list)
    {
        QStringList column;
        for (int row = 1; row <= list.rows() && list.recNoAt(row) != 0; ++row)
            column << list.cellText(row, 1) + QLatin1Char('|') + list.cellText(row, 2);
        return column;
    }

    // Optional so that a test can remove the folder early; otherwise it is made together with the
    // fixture and lives as long.
    std::optional<PrivateTempFolder> m_temp { std::in_place };
};

TEST_F(MarksTest, EmptyAddressBookIsRefusedAndTheMarkTableLeftAlone)
{
    // No callback is queued, since the dialog must not open: the message comes in its place.
    EXPECT_FALSE(SelectFamilies(QStringLiteral("Select families to print addresses for")));
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(KfMessageBox::history()[0].text,
        QStringLiteral("There are no families entered in the address book for you to select from.\n\n"
                       "Please enter the families you want in the address book first."));
    // A family alone is not enough for selecting people, so the second call is refused as well,
    // with its own message.
    AddFamily({ "Adams", "Ann" });
    EXPECT_FALSE(SelectIndividuals(QStringLiteral("Select people to print nametags for")));
    ASSERT_EQ(KfMessageBox::history().size(), 2u);
    EXPECT_TRUE(KfMessageBox::history()[1].text.endsWith(
        QStringLiteral("\n\nPlease enter the people you want to a family in the address book first.")));
    // Neither dialog was shown, and below, no mark file was made: the refusal comes before
    // anything is created.
    EXPECT_EQ(CSelectFamiliesDlg::Seam::Shown() + CSelectIndividualsDlg::Seam::Shown(), 0);
    EXPECT_TRUE(MarkFiles().isEmpty());
}

TEST_F(MarksTest, OkWithoutMarksGivesAnEmptySelectionAndTheReportRemovesIt)
{
    AddFamily({ "Adams", "Ann" });
    AddFamily({ "Baker", "Bo" });
    QString title;
    CSelectFamiliesDlg::Seam::Push([&](CSelectFamiliesDlg& dlg) {
        title = dlg.windowTitle();
        // Button 1 is OK here and button 2 is Cancel, as the results of the Select functions in
        // these tests show.
        dlg.button(1)->click();
        return dlg.result();
    });
    EXPECT_TRUE(SelectFamilies(QStringLiteral("Select families for phone list")));
    EXPECT_EQ(title, QStringLiteral("Select families for phone list"));
    // OK with nothing marked still counts as a selection: the table exists with its index, and the
    // report finds it empty instead of finding no table.
    EXPECT_EQ(MarkFiles(), QStringList({ QStringLiteral("QLWMARK.CDX"), QStringLiteral("QLWMARK.DBF") }));
    EXPECT_EQ(ReportFamilies(), QStringList());
    EXPECT_TRUE(MarkFiles().isEmpty());
}

TEST_F(MarksTest, MarkUnmarkAndMarkAgainKeepsOneLiveRecord)
{
    {
        // The block ends the table's life before another program reads the file.
        CMarkTable marks;
        ASSERT_TRUE(marks.CreateForFamilies(QStringLiteral("QLWMARK")));
        marks.SetMark(7, true);
        marks.SetMark(7, false);
        EXPECT_FALSE(marks.IsMarked(7));
        marks.SetMark(7, true);
        // 0 is the family number of a person without a family. Were it marked, it would stand for
        // all such people at once.
        marks.SetMark(0, true); // never marked
        EXPECT_TRUE(marks.IsMarked(7));
        EXPECT_FALSE(marks.IsMarked(0));
        EXPECT_FALSE(marks.IsMarked(8));
        marks.Close();
    }
    // An independent reader sees one record, not deleted.
    const QByteArray out = kftest::runCommand(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import dbf,sys\nt=dbf.Table(sys.argv[1]);t.open()\n"
                           "print(len(t), [ (int(r.family_id), dbf.is_deleted(r)) for r in t])"),
            m_temp->path() + QStringLiteral("QLWMARK.DBF") });
    // Three calls for family 7 left one record and the call for 0 added none. Marking again must
    // therefore reuse the record that unmarking left, or the count would grow with every change of
    // mind.
    EXPECT_EQ(out.trimmed(), QByteArray("1 [(7, False)]"));
}

// The selection lists search their name column as the pickers do: a name
// typed "Surname, Given" finds those given names.
TEST_F(MarksTest, TypeAheadMatchesTheGivenNameAfterTheComma)
{
    // Both families share a surname, so only the letter after the comma and the blank can lead to
    // the second one.
    const long fam = AddFamily({ "Smith", "Mary", "", "", "", "", "", "" });
    AddFamily({ "Smith", "Robert", "", "", "", "", "", "" });
    AddPerson(fam, { "Mary", "Smith", " ", 0, "" });
    AddPerson(fam, { "Robert", "Smith", " ", 0, "" });
    const auto type = [](CMarkDataList& list, const QString& typed) {
        list.resize(300, 400);
        list.show();
        list.setFocus();
        // Each character arrives as a press of its own, with the letter only in the event's text,
        // so the list has to gather them into one search.
        for (const QChar letter : typed) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(&list, &press);
        }
        return list.cellText(list.currentRow(), 2);
    };
    {
        CMarkFamilyDataList families;
        // Up to the blank the typed text also fits Smith, Mary, who comes first in name order; the
        // R has to move the highlight on to Robert.
        EXPECT_EQ(type(families, QStringLiteral("Smith, R")), QStringLiteral("Smith, Robert"));
    }
    {
        CMarkPersonDataList people;
        EXPECT_EQ(type(people, QStringLiteral("Smith, R")), QStringLiteral("Smith, Robert"));
    }
}

TEST_F(MarksTest, MarkEveryoneThenUnmarkTheHighlightedRow)
{
    // Added out of name order on purpose. The list sorts them, so row 2 is Baker and not the
    // second family added.
    AddFamily({ "Carter", "Cy" });
    AddFamily({ "Adams", "Ann" });
    AddFamily({ "Baker", "Bo" });
    QStringList column;
    CSelectFamiliesDlg::Seam::Push([&](CSelectFamiliesDlg& dlg) {
        dlg.button(1016)->click(); // mark every family
        // The highlight is set by record number, so the row is first turned into the number of the
        // record it shows.
        dlg.m_List.SelectRecord(dlg.m_List.recNoAt(2));
        dlg.button(1015)->click(); // unmark the highlighted one
        column = MarkColumn(dlg.m_List);
        dlg.button(1)->click();
        return dlg.result();
    });
    EXPECT_TRUE(SelectFamilies(QStringLiteral("Select families to print addresses for")));
    EXPECT_EQ(column,
        QStringList({ QStringLiteral("x|Adams, Ann"), QStringLiteral("|Baker, Bo"),
            QStringLiteral("x|Carter, Cy") }));
    EXPECT_EQ(ReportFamilies(), QStringList({ QStringLiteral("Adams"), QStringLiteral("Carter") }));
}

TEST_F(MarksTest, MarkFamilyMarksExactlyItsMembersAndRefusesPeopleWithoutFamily)
{
    const long smith = AddFamily({ "Smith", "John and Mary" });
    const long jones = AddFamily({ "Jones", "Pat" });
    // Zed is added first and the names are mixed, so a family marked only as far as some
    // neighbouring records would leave somebody out.
    for (const char* given : { "Zed", "Amy", "Mary", "John", "Kim" })
        AddPerson(smith, { given, "Smith", " ", 3, "" });
    AddPerson(jones, { "Pat", "Jones", " ", 1, "" });
    // Two people without a family, because their shared family number 0 is the trap: marking by
    // that number would mark Solo as well as Lone.
    AddPerson(0, { "Lone", "Ranger", " ", 0, "" });
    AddPerson(0, { "Solo", "Han", " ", 0, "" });
    QStringList firstNames, afterNoFamily;
    CSelectIndividualsDlg::Seam::Push([&](CSelectIndividualsDlg& dlg) {
        // Name order: Han, Jones, Ranger, Smith x5.  Highlight Ranger (no family).
        dlg.m_List.SelectRecord(dlg.m_List.recNoAt(3));
        dlg.button(1025)->click();
        afterNoFamily = MarkColumn(dlg.m_List);
        // Highlight one Smith and mark the family.
        dlg.m_List.SelectRecord(dlg.m_List.recNoAt(6));
        dlg.button(1025)->click();
        firstNames = MarkColumn(dlg.m_List);
        dlg.button(1)->click();
        return dlg.result();
    });
    EXPECT_TRUE(SelectIndividuals(QStringLiteral("Select people to print nametags for")));
    // Marking the family of someone who has none must leave every row unmarked, not just that
    // person's.
    for (const QString& row : afterNoFamily)
        EXPECT_FALSE(row.startsWith(QLatin1Char('x'))) << row.toStdString();
    ASSERT_GE(firstNames.size(), 3);
    // The list stays in name order.
    EXPECT_EQ(firstNames.mid(0, 4),
        QStringList({ QStringLiteral("|Han, Solo"), QStringLiteral("|Jones, Pat"),
            QStringLiteral("|Ranger, Lone"), QStringLiteral("x|Smith, Amy") }));
    // Sorted because the order of people within one surname is not what is tested; what counts is
    // that exactly the five Smiths are printed, and not Pat, Lone or Solo.
    QStringList printed = ReportPeople();
    printed.sort();
    EXPECT_EQ(printed,
        QStringList({ QStringLiteral("Amy"), QStringLiteral("John"), QStringLiteral("Kim"),
            QStringLiteral("Mary"), QStringLiteral("Zed") }));
}

TEST_F(MarksTest, DoubleClickTogglesAndCancelKeepsTheMarksUntilTheNextSelection)
{
    const long fam = AddFamily({ "Adams", "Ann" });
    AddPerson(fam, { "Ann", "Adams", "F", 2, "19700102" });
    AddPerson(fam, { "Bob", "Adams", "M", 1, "" });
    QStringList afterOne, afterTwo;
    QString preview;
    CSelectIndividualsDlg::Seam::Push([&](CSelectIndividualsDlg& dlg) {
        // Read before any click: the dialog opens with the details of the first person in the
        // list. The stored 19700102 shows as January 2, 1970.
        preview = dlg.m_strInfo;
        const QPoint row1 = dlg.m_List.rowRect(1).center();
        QTest::mouseDClick(dlg.m_List.viewport(), Qt::LeftButton, {}, row1);
        afterOne = MarkColumn(dlg.m_List);
        // A second double-click on the same row unmarks it.
        QTest::mouseDClick(dlg.m_List.viewport(), Qt::LeftButton, {}, row1);
        // Far enough apart that the next press starts a new click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // A single click followed by a double-click on row 2 must mark it once; if the single
        // click toggled too, the mark would be gone again.
        QTest::mouseClick(dlg.m_List.viewport(), Qt::LeftButton, {}, dlg.m_List.rowRect(2).center());
        QTest::mouseDClick(dlg.m_List.viewport(), Qt::LeftButton, {}, dlg.m_List.rowRect(2).center());
        afterTwo = MarkColumn(dlg.m_List);
        // Cancel makes SelectIndividuals return false, but the marks made so far are not undone.
        dlg.button(2)->click();
        return dlg.result();
    });
    EXPECT_FALSE(SelectIndividuals(QStringLiteral("Select people to print nametags for")));
    EXPECT_EQ(preview, QStringLiteral("Ann Adams\r\nSex: F\r\nBirthday: January 2, 1970"));
    EXPECT_EQ(afterOne, QStringList({ QStringLiteral("x|Adams, Ann"), QStringLiteral("|Adams, Bob") }));
    EXPECT_EQ(afterTwo, QStringList({ QStringLiteral("|Adams, Ann"), QStringLiteral("x|Adams, Bob") }));
    // The cancelled selection stays on disk ...
    EXPECT_FALSE(MarkFiles().isEmpty());
    // ... and the next one starts empty.
    CSelectIndividualsDlg::Seam::Push([&](CSelectIndividualsDlg& dlg) {
        // Read as soon as the dialog opens. Bob's mark from the cancelled selection is still on
        // disk at this point, and must not show.
        afterOne = MarkColumn(dlg.m_List);
        dlg.button(1)->click();
        return dlg.result();
    });
    EXPECT_TRUE(SelectIndividuals(QStringLiteral("Select people to print nametags for")));
    EXPECT_EQ(afterOne, QStringList({ QStringLiteral("|Adams, Ann"), QStringLiteral("|Adams, Bob") }));
    // Reads the second selection, which has no marks, and clears the files away.
    EXPECT_EQ(ReportPeople(), QStringList());
}

TEST_F(MarksTest, WithoutAPrivateFolderNoMarkTableIsMade)
{
    // Takes the folder away before the table is made, as if it could not be had.
    m_temp.reset();
    CMarkTable marks;
    EXPECT_FALSE(marks.CreateForFamilies(QStringLiteral("QLWMARK")));
    EXPECT_FALSE(marks.isOpen());
    // The bare name is looked up in the current directory: failing to get the private folder must
    // not lead to a table being written there instead.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("QLWMARK.DBF")));
}

} // namespace
