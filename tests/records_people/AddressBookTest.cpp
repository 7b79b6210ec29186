/*
 * Drives the address book window and the dialogs it opens, then checks the list, the panes, the
 * message boxes and the stored records. A test fills the tables, opens the window and queues a
 * function in a dialog's Seam before the action that shows this dialog; the function plays the
 * user and returns the dialog's result. Answers to message boxes are queued ahead in the same way.
 * The window and the tests share the global table objects, so several tests destroy the window
 * before they read a table themselves.
 */
#include "PeopleTestSupport.h"

#include "controls/CCalendarPopup.h"
#include "controls/COXBitmapButton.h"
#include "controls/CWordProcEdit.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/desktop/ShellOpen.h"
#include "records/FamilyText.h"
#include "records/ui/CAddFamilyDlg.h"
#include "records/ui/CAddressBookDlg.h"
#include "records/ui/CEditFamily.h"
#include "records/ui/CFamilyMemberDlg.h"
#include "records/ui/CFindPersonDlg.h"
#include "records/ui/CSelectFamilyDlg.h"
#include "records/ui/ImportHook.h"
#include "store/CFamilyTable.h"
#include "store/CMoneyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"
#include "store/RecordCodes.h"
#include "store/ReunionPaths.h"
#include "store/TableSupport.h"
#include "util/DateTime.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Holds the window under test and checks after a test that the queued dialog functions were used
// up and that the family and person tables are closed.
class AddressBookTest : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        // The queues are static and outlive a test, so whatever a failed test left behind is
        // dropped before the next one starts.
        CAddFamilyDlg::Seam::Clear();
        CFindPersonDlg::Seam::Clear();
        CEditFamily::Seam::Clear();
        CFamilyMemberDlg::Seam::Clear();
        CSelectFamilyDlg::Seam::Clear();
        SetImportHandler(nullptr);
    }
    void TearDown() override
    {
        // The window goes first because it keeps the family table open, and the checks below
        // expect that table to be closed.
        m_book.reset();
        // A function still pending means that the dialog it was queued for did not open, so its
        // expectations did not run.
        for (bool pending :
            { CAddFamilyDlg::Seam::Pending(), CFindPersonDlg::Seam::Pending(), CEditFamily::Seam::Pending(),
                CFamilyMemberDlg::Seam::Pending(), CSelectFamilyDlg::Seam::Pending() })
            EXPECT_FALSE(pending);
        EXPECT_TRUE(KfMessageBox::history().size() >= m_expectedBoxes);
        SetImportHandler(nullptr);
        EXPECT_FALSE(g_FamilyTable.isValid());
        EXPECT_FALSE(g_PersonTable.isValid());
        PeopleTest::TearDown();
    }

    // Opens the address book window as the checklist does.
    CAddressBookDlg& Open()
    {
        // The new window is built before the assignment destroys an old one. Tests that open the
        // window repeatedly therefore reset m_book first, so that two windows do not share the
        // tables.
        m_book = std::make_unique<CAddressBookDlg>();
        m_book->show();
        return *m_book;
    }

    QString Highlighted() { return m_book->m_List.cellText(m_book->m_List.currentRow(), 1); }
    QStringList Rows()
    {
        QStringList rows;
        // Rows count from 1, and a record number of 0 marks a row without a family, so blank lines
        // of the list are left out.
        for (int r = 1; r <= m_book->m_List.rows() && m_book->m_List.recNoAt(r) != 0; ++r)
            rows << m_book->m_List.cellText(r, 1);
        return rows;
    }
    // The selection is made by record number, so the row is first translated into the record it
    // shows.
    void HighlightRow(int row) { m_book->m_List.SelectRecord(m_book->m_List.recNoAt(row)); }

    std::unique_ptr<CAddressBookDlg> m_book;
    std::size_t m_expectedBoxes = 0;
};

TEST_F(AddressBookTest, EmptyBookShowsNothingAndEditAndDeleteDoNothing)
{
    CAddressBookDlg& book = Open();
    EXPECT_TRUE(book.m_List.isEmpty());
    // The three texts are joined, so one comparison with an empty string proves that none of them
    // holds anything.
    EXPECT_EQ(book.m_strAddress + book.m_strMembers + book.m_strNote, QString());
    // With no family to act on, both commands have to return before they open the sheet or ask a
    // question.
    book.OnEditFamily();
    book.OnDeleteFamily();
    EXPECT_EQ(CEditFamily::Seam::Shown(), 0);
    EXPECT_TRUE(KfMessageBox::history().empty());
    // No importer yet: the Import button is greyed.
    EXPECT_FALSE(book.button(1017)->isEnabled());
    EXPECT_EQ(book.button(1025)->toolTip(), QStringLiteral("Add a family to your address book"));
}

TEST_F(AddressBookTest, AddressPaneBuildsTheCityLineFromWhatIsThere)
{
    // Pairs a family with the exact pane text expected for it. An empty field leaves no blank line
    // behind, and the comma appears with a city: "Boston, MA 02101", but "TX 75001" without one.
    struct Case {
        FamilyRow row;
        const char* pane;
    };
    const Case cases[] = {
        { { "Adams", "Ann", "1 Main St", "Boston", "MA", "02101", "555-0100", "ann@example.org" },
            "Ann Adams\r\n1 Main St\r\nBoston, MA 02101\r\nPhone: 555-0100\r\nEmail: ann@example.org\r\n" },
        { { "Baker", "Bo", "", "", "TX", "75001", "", "" }, "Bo Baker\r\nTX 75001\r\n" },
        { { "Cole", "Cy", "", "", "", "75001", "", "" }, "Cy Cole\r\n75001\r\n" },
        { { "Dunn", "Di", "", "", "", "", "", "" }, "Di Dunn\r\n" },
    };
    for (const Case& c : cases)
        AddFamily(c.row);
    CAddressBookDlg& book = Open();
    // The surnames start with A, B, C and D, so the sorted list has the order of the array and row
    // k + 1 shows cases[k].
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        HighlightRow(k + 1);
        book.ShowFamily();
        EXPECT_EQ(book.m_strAddress, QString::fromLatin1(cases[k].pane));
    }
}

TEST_F(AddressBookTest, PanesShowTheirWholeText)
{
    const long id = AddFamily({ "Long", "Lou" });
    // More members and a longer note than any limit of the panes.
    for (int k = 0; k < 80; ++k)
        AddPerson(id, { "Member with a fairly long given name", "Long", " ", 3, "" });
    // The note comes to 1500 + 2 + 2500 = 4002 characters, with one line break inside to show that
    // breaks survive as well.
    const QString note
        = QString(1500, QLatin1Char('n')) + QStringLiteral("\r\n") + QString(2500, QLatin1Char('e'));
    {
        // The inner block closes the table again before the window opens it. There is one family,
        // so top() lands on the right record.
        CTableOpen<CFamilyTable> f(g_FamilyTable);
        g_FamilyTable.top();
        g_FamilyTable.m_Note.assign(TableBytes(note));
    }
    CAddressBookDlg& book = Open();
    // No row was highlighted by the test: the window selects the first family when it opens.
    EXPECT_EQ(book.m_strNote, note);
    EXPECT_EQ(book.pane(1004)->toPlainText().size(), note.size() - 1); // CR LF shown as one break
    // The given name has 36 characters and CR LF adds 2, so 80 members make 80 * 38 = 3040
    // characters.
    EXPECT_EQ(book.m_strMembers.size(), 80 * (36 + 2));
    EXPECT_TRUE(
        book.pane(1002)->toPlainText().endsWith(QStringLiteral("Member with a fairly long given name\n")));
}

TEST_F(AddressBookTest, AddFamilyWithOnlyALastNameOpensItsSheetAndCancelKeepsIt)
{
    // A family that sorts last, so the list check below also proves that the new one is put in its
    // sorted place and highlighted there.
    AddFamily({ "Zorn", "Zed" });
    CAddressBookDlg& book = Open();
    CAddFamilyDlg::Seam::Push([](CAddFamilyDlg& dlg) {
        // The blanks around the name must be gone by the time the sheet shows it.
        dlg.lastNameEdit()->setText(QStringLiteral("  Adams "));
        dlg.okButton()->click();
        return dlg.result();
    });
    // Filled by the queued function while OnAddFamily runs, and checked after it returns.
    QString sheetSurname;
    CEditFamily::Seam::Push([&](CEditFamily& sheet) {
        sheetSurname = sheet.m_Page1.edit(1009)->text();
        // Cancel discards the edits made in the sheet but not the family, which was stored before
        // the sheet opened.
        sheet.cancelButton()->click();
        return sheet.result();
    });
    book.OnAddFamily();
    EXPECT_EQ(sheetSurname, QStringLiteral("Adams"));
    // With no given names the row keeps its comma, hence "Adams," for the new family.
    EXPECT_EQ(Rows(), QStringList({ QStringLiteral("Adams,"), QStringLiteral("Zorn, Zed") }));
    EXPECT_EQ(Highlighted(), QStringLiteral("Adams,"));

    // Two blank names add nothing and open no sheet.
    CAddFamilyDlg::Seam::Push([](CAddFamilyDlg& dlg) {
        dlg.firstNamesEdit()->setText(QStringLiteral("   "));
        dlg.okButton()->click();
        return dlg.result();
    });
    book.OnAddFamily();
    EXPECT_EQ(Rows().size(), 2);
    // The count is still 1 from the first add, so the refused add did not open a sheet.
    EXPECT_EQ(CEditFamily::Seam::Shown(), 1);
}

TEST_F(AddressBookTest, EditFamilyWritesOnOkAndMembersStayAfterCancel)
{
    AddFamily({ "Baker", "Bo" });
    AddFamily({ "Smith", "John and Mary", "1 Oak Rd", "Salem" });
    CAddressBookDlg& book = Open();
    // Baker sorts before Smith, so row 2 is Smith.
    HighlightRow(2);

    // Cancel after adding two members: the family's fields stay, the members too.
    CEditFamily::Seam::Push([&](CEditFamily& sheet) {
        // This edit is dropped by Cancel, so the pane must still show Salem afterwards.
        sheet.m_Page1.edit(1099)->setText(QStringLiteral("Changed"));
        for (const char* given : { "John", "Mary" }) {
            // Queued directly before the click that opens the dialog. The name is captured by
            // value, because the function runs later, inside that click.
            CFamilyMemberDlg::Seam::Push([given](CFamilyMemberDlg& dlg) {
                // A new member starts with the family's surname already filled in.
                EXPECT_EQ(dlg.lastNameEdit()->text(), QStringLiteral("Smith"));
                dlg.firstNamesEdit()->setText(QString::fromLatin1(given));
                dlg.okButton()->click();
                return dlg.result();
            });
            sheet.m_Page1.addButton()->click();
        }
        EXPECT_EQ(sheet.m_Page1.m_MemberList->count(), 2);
        sheet.cancelButton()->click();
        return sheet.result();
    });
    book.OnEditFamily();
    EXPECT_TRUE(book.m_strAddress.contains(QStringLiteral("Salem")));
    EXPECT_EQ(book.m_strMembers, QStringLiteral("John\r\nMary\r\n"));

    // Renaming the family moves it in the list and keeps it highlighted.
    CEditFamily::Seam::Push([&](CEditFamily& sheet) {
        sheet.m_Page1.edit(1009)->setText(QStringLiteral("Abbott"));
        sheet.m_Page1.edit(1099)->setText(QStringLiteral("Boston"));
        sheet.tabs()->setCurrentIndex(1);
        sheet.m_Page2.noteEdit()->setText(QStringLiteral("Line one\r\nLine two"));
        sheet.okButton()->click();
        return sheet.result();
    });
    // Row 2 is still highlighted from before, so this second edit goes to the same family.
    book.OnEditFamily();
    EXPECT_EQ(Rows(), QStringList({ QStringLiteral("Abbott, John and Mary"), QStringLiteral("Baker, Bo") }));
    EXPECT_EQ(Highlighted(), QStringLiteral("Abbott, John and Mary"));
    // Smith was added without state or postal code, so the city line is the city alone, with no
    // comma after it.
    EXPECT_EQ(book.m_strAddress, QStringLiteral("John and Mary Abbott\r\n1 Oak Rd\r\nBoston\r\n"));
    EXPECT_EQ(book.m_strNote, QStringLiteral("Line one\r\nLine two"));
}

TEST_F(AddressBookTest, MemberDialogStoresWhatIsTypedAndReadsItBack)
{
    // Pins today, because the refusals below depend on it: 6/16/2026 is one day too late and
    // 1/1/2027 is later still.
    const ScopedToday today(QDate(2026, 6, 15));
    const long id = AddFamily({ "Smith", "John" });
    CAddressBookDlg& book = Open();
    QStringList lines;
    QString reopened;
    // A combo box reports -1 for no choice, so -2 can remain only if the dialog was not reopened.
    int reopenedSex = -2, reopenedMember = -2;
    QStringList refusals;
    CEditFamily::Seam::Push([&](CEditFamily& sheet) {
        CEditFamily1& page = sheet.m_Page1;
        // Nothing chosen: relationship 0, sex blank, listed first.
        CFamilyMemberDlg::Seam::Push([](CFamilyMemberDlg& dlg) {
            dlg.firstNamesEdit()->setText(QStringLiteral("Pat"));
            dlg.birthdayEdit()->setText(QStringLiteral("5/1/62"));
            dlg.okButton()->click();
            return dlg.result();
        });
        page.addButton()->click();
        // The relationship chosen here is 1, so John is listed after Pat, whose relationship is 0,
        // although Pat sorts later by name.
        CFamilyMemberDlg::Seam::Push([](CFamilyMemberDlg& dlg) {
            dlg.firstNamesEdit()->setText(QStringLiteral("John"));
            dlg.sexCombo()->setCurrentIndex(1);
            dlg.relationshipCombo()->setCurrentIndex(1);
            dlg.okButton()->click();
            return dlg.result();
        });
        page.addButton()->click();
        for (int k = 0; k < page.m_MemberList->count(); ++k)
            lines << page.m_MemberList->item(k)->text();
        // Reopen the first: a birthday that is no date is refused and the
        // dialog stays open until it reads.
        page.m_MemberList->setCurrentRow(0);
        // Captures by reference, since the function reports what the reopened dialog shows to
        // variables checked after the sheet has closed.
        CFamilyMemberDlg::Seam::Push([&](CFamilyMemberDlg& dlg) {
            reopened = dlg.birthdayEdit()->text();
            reopenedSex = dlg.sexCombo()->currentIndex();
            reopenedMember = dlg.relationshipCombo()->currentIndex();
            // No date, a date after today, and a negative number are all no
            // date of birth.
            for (const char* bad : { "25/25/2005", "31/02/1958", "abc", "1/1/2027", "6/16/2026", "2027",
                     "-3/14/1958", "3/-14/1958" }) {
                // Cleared for each text, so the message of the round before cannot pass for a
                // refusal of this one.
                KfMessageBox::clearHistory();
                dlg.birthdayEdit()->setText(QString::fromLatin1(bad));
                dlg.okButton()->click();
                // One string records the message, whether the dialog stayed open and whether the
                // typed text was kept. Eight bad texts must therefore give eight equal strings.
                refusals << KfMessageBox::lastText()
                        + (dlg.result() == QDialog::Accepted ? "|closed" : "|open")
                        + (dlg.birthdayEdit()->text() == QString::fromLatin1(bad) ? "|kept" : "|changed");
            }
            // The same dialog must still accept a good date after eight refusals, here one written
            // year first.
            dlg.birthdayEdit()->setText(QStringLiteral("1958-03-14"));
            dlg.okButton()->click();
            return dlg.result();
        });
        page.editButton()->click();
        sheet.okButton()->click();
        return sheet.result();
    });
    book.OnEditFamily();
    // The list pads the day and month and writes the full year, while the dialog shows the same
    // date unpadded as 5/1/1962. John has no birthday, so his line ends at the tab.
    EXPECT_EQ(lines, QStringList({ QStringLiteral("Pat\t05/01/1962"), QStringLiteral("John\t") }));
    EXPECT_EQ(reopened, QStringLiteral("5/1/1962"));
    EXPECT_EQ(reopenedSex, 0);
    EXPECT_EQ(reopenedMember, 0);
    EXPECT_EQ(refusals, QStringList(8, QStringLiteral("Please enter a valid birthday|open|kept")));
    CTableOpen<CPersonTable> p(g_PersonTable);
    // The order by name puts John before Pat, the reverse of the member list, and the steps below
    // rely on it.
    g_PersonTable.select("NAME");
    ASSERT_EQ(g_PersonTable.top(), r4success); // Smith, John
    EXPECT_EQ(g_PersonTable.m_Sex.str(), "M");
    EXPECT_EQ(g_PersonTable.m_Member.getLong(), MEMBER_FATHER);
    EXPECT_EQ(g_PersonTable.m_FamilyId.getLong(), id);
    ASSERT_EQ(g_PersonTable.skip(1), r4success); // Smith, Pat
    // A sex that was not chosen is stored as a blank, not as an empty string.
    EXPECT_EQ(g_PersonTable.m_Sex.str(), " ");
    EXPECT_EQ(g_PersonTable.m_Member.getLong(), MEMBER_NONE);
    // The date written year first, typed after the refusals.
    EXPECT_EQ(g_PersonTable.GetBirthday(), QStringLiteral("19580314"));
}

// What the member dialog stores, lists and shows again, and that OK on the
// unchanged dialog stores the same date (so the person keeps its place).
TEST_F(AddressBookTest, BirthdaysRoundTripThroughTheMemberDialog)
{
    // Two-digit years are resolved against this day: 6/16/26 would be tomorrow in 2026 and so
    // becomes 1926, while 1/5/05 becomes 2005.
    const ScopedToday today(QDate(2026, 6, 15));
    // One typed text and the four forms it has to take. Parts that were not typed are stored as
    // zeros: "5/1" becomes 00000501, and "Mar 1958" becomes 19580300.
    const struct {
        const char* typed;
        const char* stored;
        const char* listed;
        const char* shown;
        const char* preview;
    } cases[] = {
        { "5/1", "00000501", "05/01", "5/1", "May 1" }, // no year
        { "May", "00000500", "05/00", "5/0", "May" },
        { "Dec 25", "00001225", "12/25", "12/25", "December 25" },
        { "3/2/30", "19300302", "03/02/1930", "3/2/1930", "March 2, 1930" }, // two digits: in the past
        { "1/5/05", "20050105", "01/05/2005", "1/5/2005", "January 5, 2005" },
        { "6/16/26", "19260616", "06/16/1926", "6/16/1926", "June 16, 1926" },
        { "1958-03-14", "19580314", "03/14/1958", "3/14/1958", "March 14, 1958" },
        // A date without its day is shown without it, a year alone as the year.
        { "1958", "19580000", "1958", "1958", "1958" },
        { "Mar 1958", "19580300", "03/1958", "3/1958", "March, 1958" },
        { "6/15/2026", "20260615", "06/15/2026", "6/15/2026", "June 15, 2026" }, // born today
        { "2026", "20260000", "2026", "2026", "2026" },
        { "", "", "", "", "" },
    };
    for (const auto& c : cases) {
        const long id = AddFamily({ "Round", "R" });
        const long recNo = FamilyRecNo(id);
        CAddressBookDlg& book = Open();
        // The families of the earlier cases have the same name, so the row is found by record
        // number rather than by its text.
        book.m_List.SelectRecord(recNo);
        QStringList listed;
        QString shown;
        CEditFamily::Seam::Push([&](CEditFamily& sheet) {
            CEditFamily1& page = sheet.m_Page1;
            CFamilyMemberDlg::Seam::Push([&](CFamilyMemberDlg& dlg) {
                dlg.firstNamesEdit()->setText(QStringLiteral("Kim"));
                dlg.birthdayEdit()->setText(QString::fromLatin1(c.typed));
                dlg.okButton()->click();
                return dlg.result();
            });
            page.addButton()->click();
            // Two rounds of opening the member and pressing OK unchanged. With the line added
            // after the loop this gives three listings, which must be equal; a date that shifted
            // on being read back would show here.
            for (int round = 0; round < 2; ++round) {
                page.m_MemberList->setCurrentRow(0);
                listed << page.m_MemberList->item(0)->text();
                CFamilyMemberDlg::Seam::Push([&](CFamilyMemberDlg& dlg) {
                    // Overwritten in the second round, so the check sees the text after the date
                    // has been stored again once.
                    shown = dlg.birthdayEdit()->text();
                    dlg.okButton()->click();
                    return dlg.result();
                });
                page.editButton()->click();
            }
            listed << page.m_MemberList->item(0)->text();
            sheet.okButton()->click();
            return sheet.result();
        });
        book.OnEditFamily();
        // Closes the window before the person table is opened for checking, and before the next
        // case builds a new one.
        m_book.reset();
        EXPECT_EQ(listed, QStringList(3, QStringLiteral("Kim\t") + QString::fromLatin1(c.listed))) << c.typed;
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.typed;
        CTableOpen<CPersonTable> p(g_PersonTable);
        // The tag has to be selected before SeekId, which then looks up the family identifier. The
        // family has one member, so the record found is Kim.
        g_PersonTable.select("FAMILY_ID");
        ASSERT_EQ(g_PersonTable.SeekId(id), r4success) << c.typed;
        EXPECT_EQ(g_PersonTable.GetBirthday(), QString::fromLatin1(c.stored)) << c.typed;
        // The pickers' preview writes the day in words, and no year when none.
        EXPECT_TRUE(PersonPreview(g_PersonTable)
                        .endsWith(QStringLiteral("\r\nBirthday: ") + QString::fromLatin1(c.preview)))
            << PersonPreview(g_PersonTable).toStdString();
    }
}

TEST_F(AddressBookTest, DeletingAMemberAsksFirst)
{
    const long id = AddFamily({ "Smith", "John" });
    AddPerson(id, { "Ann", "Smith" });
    AddPerson(id, { "Bob", "Smith" });
    CAddressBookDlg& book = Open();
    CEditFamily::Seam::Push([&](CEditFamily& sheet) {
        CEditFamily1& page = sheet.m_Page1;
        page.deleteButton()->click(); // nothing selected: nothing asked
        EXPECT_TRUE(KfMessageBox::history().empty());
        page.m_MemberList->setCurrentRow(1);
        // The answer is queued before the click, because the question is asked and answered inside
        // it.
        KfMessageBox::setNextAnswer(IDNO);
        page.deleteButton()->click();
        EXPECT_EQ(page.m_MemberList->count(), 2);
        KfMessageBox::setNextAnswer(IDYES);
        page.deleteButton()->click();
        EXPECT_EQ(page.m_MemberList->count(), 1);
        sheet.cancelButton()->click();
        return sheet.result();
    });
    book.OnEditFamily();
    // One question was answered No and one Yes. The click without a selection added none.
    ASSERT_EQ(KfMessageBox::history().size(), 2u);
    EXPECT_EQ(KfMessageBox::history()[0].text, QStringLiteral("Delete this family member?"));
    // MB_DEFBUTTON2 makes No the default, so pressing Enter by habit does not delete the member.
    EXPECT_EQ(KfMessageBox::history()[0].type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // Bob is gone although the sheet was cancelled: deleting a member takes effect at once and is
    // not part of what Cancel discards.
    EXPECT_EQ(MembersOf(id), QStringList({ QStringLiteral("Ann Smith") }));
}

TEST_F(AddressBookTest, MovingAMemberThenOkWritesTheFamilyBeingEdited)
{
    const long smith = AddFamily({ "Smith", "John" });
    const long jones = AddFamily({ "Jones", "Pat" });
    AddPerson(smith, { "Ann", "Smith", "F", 3, "" });
    AddPerson(smith, { "Bob", "Smith", "M", 3, "" });
    CAddressBookDlg& book = Open();
    HighlightRow(2); // Smith
    int linesAfterCancel = 0, linesAfterMove = 0;
    CEditFamily::Seam::Push([&](CEditFamily& sheet) {
        CEditFamily1& page = sheet.m_Page1;
        // Typed before the move, so OK has an unsaved address to write after the picker has been
        // on another family.
        page.edit(1003)->setText(QStringLiteral("9 New St"));
        page.m_MemberList->setCurrentRow(0);
        // Cancelling the picker changes nothing.
        CSelectFamilyDlg::Seam::Push([](CSelectFamilyDlg&) { return static_cast<int>(QDialog::Rejected); });
        page.moveButton()->click();
        linesAfterCancel = page.m_MemberList->count();
        CSelectFamilyDlg::Seam::Push([](CSelectFamilyDlg& dlg) {
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Move person to which family?"));
            // The picker is sorted too, so Jones is row 1 ahead of Smith.
            dlg.m_List.SelectRecord(dlg.m_List.recNoAt(1)); // Jones
            dlg.selectButton()->click();
            return dlg.result();
        });
        page.moveButton()->click();
        linesAfterMove = page.m_MemberList->count();
        sheet.okButton()->click();
        return sheet.result();
    });
    book.OnEditFamily();
    EXPECT_EQ(linesAfterCancel, 2);
    EXPECT_EQ(linesAfterMove, 1);
    // The move itself changed Ann's family. Bob, who was not selected, stays where he was.
    EXPECT_EQ(FamilyOfPerson(QStringLiteral("Ann")), jones);
    EXPECT_EQ(FamilyOfPerson(QStringLiteral("Bob")), smith);
    EXPECT_EQ(Highlighted(), QStringLiteral("Smith, John"));
    EXPECT_EQ(book.m_strMembers, QStringLiteral("Bob\r\n"));
    m_book.reset();
    // The address went to Smith, not to the family the member moved to.
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    g_FamilyTable.seekDouble(static_cast<double>(smith));
    EXPECT_EQ(TrimmedText(g_FamilyTable.m_Address1), QStringLiteral("9 New St"));
    g_FamilyTable.seekDouble(static_cast<double>(jones));
    // Jones was added without an address and must still have none.
    EXPECT_EQ(TrimmedText(g_FamilyTable.m_Address1), QString());
}

TEST_F(AddressBookTest, FindAsksAboutEachMatchInNameOrder)
{
    const long a = AddFamily({ "Adams", "A" });
    const long m = AddFamily({ "Müller", "Hans" });
    // Joanna is added first but her surname sorts last, so asking in the order of entry would fail
    // the check below.
    AddPerson(a, { "Joanna", "Zeller" });
    AddPerson(a, { "Daniel", "Adams" });
    AddPerson(a, { "Anne", "Baker" });
    AddPerson(a, { "Bob", "Adams" });
    AddPerson(m, { "Hans", "Müller" });
    CAddressBookDlg& book = Open();
    // Queues the search dialog with the two texts. The pointers are captured by value and point to
    // string literals, so they are still valid when OnFind runs the function.
    const auto find = [](const char* given, const char* last) {
        CFindPersonDlg::Seam::Push([given, last](CFindPersonDlg& dlg) {
            dlg.givenEdit()->setText(QString::fromUtf8(given));
            dlg.lastEdit()->setText(QString::fromUtf8(last));
            dlg.okButton()->click();
            return dlg.result();
        });
    };

    // "an", no last name: Daniel Adams, Anne Baker, Hans Müller, Joanna Zeller; No to all ends silently.
    find("an", "");
    // Four answers for four expected matches. The text is found inside a name and in either case,
    // as in Joanna and Anne; Bob does not contain it and is not asked about.
    for (int k = 0; k < 4; ++k)
        KfMessageBox::setNextAnswer(IDNO);
    book.OnFind();
    QStringList asked;
    // The first line of the question is the person's name, which is enough to check the order.
    for (const auto& box : KfMessageBox::history())
        asked << box.text.section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(asked,
        QStringList({ QStringLiteral("Daniel Adams"), QStringLiteral("Anne Baker"),
            QString::fromUtf8("Hans Müller"), QStringLiteral("Joanna Zeller") }));
    EXPECT_EQ(KfMessageBox::history()[0].text,
        QStringLiteral("Daniel Adams\n\nIs this the person you are looking for?"));
    // The mask removes the icon and default-button bits, so this compares the set of buttons
    // alone.
    EXPECT_EQ(KfMessageBox::history()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
    // Four times No leaves the highlight on the family the window opened with.
    EXPECT_EQ(Highlighted(), QStringLiteral("Adams, A"));

    // "mü" finds Müller whatever the case; Yes selects the family.
    KfMessageBox::clearHistory();
    find("", "MÜ");
    KfMessageBox::setNextAnswer(IDYES);
    book.OnFind();
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(Highlighted(), QString::fromUtf8("Müller, Hans"));
    EXPECT_EQ(book.m_strMembers, QStringLiteral("Hans\r\n"));

    // Cancel stops at once.
    KfMessageBox::clearHistory();
    // Two empty fields do not narrow the search, so the single box below shows that Cancel ended
    // it before the next person.
    find("", "");
    KfMessageBox::setNextAnswer(IDCANCEL);
    book.OnFind();
    EXPECT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(Highlighted(), QString::fromUtf8("Müller, Hans"));
}

TEST_F(AddressBookTest, FindYesOnAPersonWithoutFamilySelectsNothing)
{
    AddFamily({ "Adams", "A" });
    AddFamily({ "Baker", "B" });
    // Family identifier 0 marks a person who belongs to no family.
    AddPerson(0, { "Lone", "Ranger" });
    CAddressBookDlg& book = Open();
    HighlightRow(2);
    CFindPersonDlg::Seam::Push([](CFindPersonDlg& dlg) {
        dlg.givenEdit()->setText(QStringLiteral("lone"));
        dlg.okButton()->click();
        return dlg.result();
    });
    KfMessageBox::setNextAnswer(IDYES);
    book.OnFind();
    // There is no family to jump to, so the earlier selection and its pane stay.
    EXPECT_EQ(Highlighted(), QStringLiteral("Baker, B"));
    EXPECT_EQ(book.m_strAddress, QStringLiteral("B Baker\r\n"));
}

TEST_F(AddressBookTest, DeletingAFamilyDeletesAllItsMembersAndClearsItsIncome)
{
    const long keep = AddFamily({ "Adams", "A" });
    const long gone = AddFamily({ "Smith", "John and Mary" });
    // Several members in mixed name order, so a walk that loses its place after deleting a record
    // would leave some of them behind.
    for (const char* given : { "John", "Mary", "Amy", "Zed", "Kim" })
        AddPerson(gone, { given, "Smith", " ", 3, "" });
    AddPerson(keep, { "Al", "Adams" });
    AddPerson(0, { "Lone", "Ranger" });
    long johnId = 0;
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        // Walks the people to find John's identifier, which the task below needs as its owner.
        // skip() stops returning r4success at the end of the table, which ends the loop.
        for (int rc = g_PersonTable.top(); rc == r4success; rc = g_PersonTable.skip(1))
            if (g_PersonTable.GetGiven() == QStringLiteral("John"))
                johnId = g_PersonTable.m_PersonId.getLong();
    }
    {
        CTableOpen<CTaskTable> t(g_TaskTable);
        g_TaskTable.AppendNew();
        // Ties the task to a member of the family, so it has to disappear together with him.
        g_TaskTable.m_OwnerId.assignLong(johnId);
        g_TaskTable.append();
    }
    {
        CTableOpen<CMoneyTable> money(g_MoneyTable);
        // In an income record the category field holds the identifier of a family. One record
        // points to the family to be deleted and one to the family that stays.
        for (long family : { gone, keep }) {
            g_MoneyTable.AppendNew();
            g_MoneyTable.m_RecType.assign(RECTYPE_INCOME);
            g_MoneyTable.m_Category.assignLong(family);
            g_MoneyTable.append();
        }
        // A shopping item whose quantity happens to equal the identifier stays.
        g_MoneyTable.AppendNew();
        g_MoneyTable.m_RecType.assign(RECTYPE_SHOPPING);
        g_MoneyTable.m_Category.assignLong(gone);
        g_MoneyTable.append();
    }
    CAddressBookDlg& book = Open();
    // Adams is row 1, so the family to delete is row 2.
    HighlightRow(2);

    // No comes first, to show that the question alone changes nothing.
    KfMessageBox::setNextAnswer(IDNO);
    book.OnDeleteFamily();
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_EQ(KfMessageBox::lastType(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(KfMessageBox::lastText(),
        QStringLiteral(
            "Deleting this family will delete all the members of the family as well.  If you don't want some "
            "of "
            "the family members deleted, you can move them to another family (household) before deleting the "
            "family.\n\nDelete this family?"));

    KfMessageBox::setNextAnswer(IDYES);
    book.OnDeleteFamily();
    EXPECT_EQ(Rows(), QStringList({ QStringLiteral("Adams, A") }));
    // The highlight moves on to the remaining family, and the pane follows it.
    EXPECT_EQ(book.m_strAddress, QStringLiteral("A Adams\r\n"));
    EXPECT_EQ(MembersOf(gone), QStringList());
    EXPECT_EQ(LiveRecords('P'), 2); // Al Adams and the person without a family
    EXPECT_EQ(LiveRecords('T'), 0);
    m_book.reset();
    {
        CTableOpen<CMoneyTable> money(g_MoneyTable);
        QList<long> categories;
        // No tag is selected here, so the records come in the order they were added, which is what
        // the expected list relies on.
        for (int rc = g_MoneyTable.top(); rc == r4success; rc = g_MoneyTable.skip(1))
            categories << g_MoneyTable.m_Category.getLong();
        // The income record of the deleted family stays, but its category becomes 0. The shopping
        // item keeps the same number, because there it is not a family identifier.
        EXPECT_EQ(categories, QList<long>({ 0, keep, gone }));
    }
    // The next family may get the same identifier; it inherits no income.
    EXPECT_EQ(AddFamily({ "New", "N" }), gone);
}

// A table that the delete needs and cannot open refuses the delete before
// anything is deleted: the members, their tasks and the income item stay.
TEST_F(AddressBookTest, ADeleteThatCannotOpenATableChangesNothing)
{
    // A refused delete leaves its family in place, so the list must hold one Smith after the first
    // round, two after the second and three after the third.
    int families = 0;
    // The letter names the table made unavailable in this round: people, tasks or money.
    for (const char letter : { 'P', 'T', 'M' }) {
        const long id = AddFamily({ "Smith", "John" });
        ++families;
        const long annId = AddPerson(id, { "Ann", "Smith" });
        AddPerson(id, { "Bob", "Smith" });
        {
            CTableOpen<CTaskTable> t(g_TaskTable);
            g_TaskTable.AppendNew();
            g_TaskTable.m_OwnerId.assignLong(annId);
            g_TaskTable.append();
        }
        {
            CTableOpen<CMoneyTable> money(g_MoneyTable);
            g_MoneyTable.AppendNew();
            g_MoneyTable.m_RecType.assign(RECTYPE_INCOME);
            g_MoneyTable.m_Category.assignLong(id);
            g_MoneyTable.append();
        }
        // The counts are taken after the setup and before the delete, so they include what earlier
        // rounds left.
        const int people = LiveRecords('P');
        const int tasks = LiveRecords('T');
        const long recNo = FamilyRecNo(id);
        CAddressBookDlg& book = Open();
        book.m_List.SelectRecord(recNo);
        const QString table = GetTablePath(letter) + QStringLiteral(".DBF");
        // Renamed after the window has opened, so the missing file is met by the delete and not by
        // the opening of the window.
        ASSERT_TRUE(QFile::rename(table, table + QStringLiteral(".away")));
        KfMessageBox::setNextAnswer(IDYES);
        book.OnDeleteFamily();
        // Put back before the checks, since they open this table themselves.
        ASSERT_TRUE(QFile::rename(table + QStringLiteral(".away"), table));
        m_engineErrors.clear(); // the engine reported the missing table
        EXPECT_EQ(KfMessageBox::lastText(),
            QStringLiteral("A table of this reunion could not be opened, so nothing has been deleted."))
            << letter;
        EXPECT_EQ(Rows(), QStringList(families, QStringLiteral("Smith, John"))) << letter;
        m_book.reset();
        // The same record number shows that the family was neither deleted nor written again as a
        // new record.
        EXPECT_EQ(FamilyRecNo(id), recNo) << letter;
        EXPECT_EQ(MembersOf(id), QStringList({ QStringLiteral("Ann Smith"), QStringLiteral("Bob Smith") }))
            << letter;
        EXPECT_EQ(LiveRecords('P'), people) << letter;
        EXPECT_EQ(LiveRecords('T'), tasks) << letter;
        CTableOpen<CMoneyTable> money(g_MoneyTable);
        QList<long> categories;
        for (int rc = g_MoneyTable.top(); rc == r4success; rc = g_MoneyTable.skip(1))
            categories << g_MoneyTable.m_Category.getLong();
        // The income item still refers to this family, so clearing the income had not begun when
        // the delete was refused.
        EXPECT_TRUE(categories.contains(id)) << letter;
    }
}

TEST_F(AddressBookTest, DeletingTheLastFamilyEmptiesEverything)
{
    const long id = AddFamily({ "Solo", "S" });
    AddPerson(id, { "S", "Solo" });
    CAddressBookDlg& book = Open();
    KfMessageBox::setNextAnswer(IDYES);
    book.OnDeleteFamily();
    // With no family left to move the highlight to, the window returns to the state of an empty
    // book.
    EXPECT_TRUE(book.m_List.isEmpty());
    EXPECT_EQ(book.m_strAddress + book.m_strMembers + book.m_strNote, QString());
    EXPECT_EQ(book.pane(1009)->toPlainText(), QString());
}

TEST_F(AddressBookTest, CloseTakesTheDoneBoxAndEscapeDoesNot)
{
    AddFamily({ "Adams", "A" });
    struct Case {
        bool close;
        int expected;
    };
    // The box is ticked in both runs. Close carries it over to m_bDone as 1, while Escape leaves
    // the 0 set before the dialog ran.
    for (const Case c : { Case { true, 1 }, Case { false, 0 } }) {
        // This window is itself run as a dialog here, so it is played through its own queue
        // instead of Open().
        CAddressBookDlg::Seam::Push([c](CAddressBookDlg& dlg) {
            dlg.doneBox()->setChecked(true);
            if (c.close)
                dlg.button(1)->click();
            else
                QTest::keyClick(&dlg, Qt::Key_Escape);
            return dlg.result();
        });
        CAddressBookDlg dlg;
        dlg.m_bDone = 0;
        dlg.DoModal();
        EXPECT_EQ(dlg.m_bDone, c.expected);
    }
}

TEST_F(AddressBookTest, FindOnlineOpensTheAddressFinder)
{
    QList<QUrl> opened;
    // Replaces the real call, so no browser starts and the address is recorded. Returning true
    // reports success to the window.
    SetShellOpenHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    CAddressBookDlg& book = Open();
    book.m_strFindOnlineUrl = QStringLiteral("http://service.example/kinfold/findaddr.htm");
    book.button(1040)->click();
    // The handler refers to a local list, so it is removed before that list goes out of scope.
    SetShellOpenHandler(nullptr);
    EXPECT_EQ(opened, QList<QUrl>({ QUrl(QStringLiteral("http://service.example/kinfold/findaddr.htm")) }));
}

TEST_F(AddressBookTest, ImportRunsWithTheFamiliesClosedAndReturnsToTheFamily)
{
    AddFamily({ "Adams", "A" });
    AddFamily({ "Baker", "B" });
    bool familiesOpenDuringImport = true;
    QWidget* owner = nullptr;
    // Set before the window is built, because the Import button is greyed when there is no
    // importer.
    SetImportHandler([&](QWidget* parent) {
        owner = parent;
        // Shows whether the window let go of the family table before it called the importer, which
        // has to open that table itself.
        familiesOpenDuringImport = g_FamilyTable.isValid();
        // The importer adds a family of its own.
        const long id = AddFamily({ "Aaron", "Z" });
        return id != 0;
    });
    CAddressBookDlg& book = Open();
    EXPECT_TRUE(book.button(1017)->isEnabled());
    HighlightRow(2); // Baker
    book.button(1017)->click();
    EXPECT_EQ(owner, &book);
    EXPECT_FALSE(familiesOpenDuringImport);
    EXPECT_EQ(Rows(),
        QStringList({ QStringLiteral("Aaron, Z"), QStringLiteral("Adams, A"), QStringLiteral("Baker, B") }));
    // Aaron sorts in at the top and moves Baker from row 2 to row 3, so the highlight has to
    // follow the family and not the row number.
    EXPECT_EQ(Highlighted(), QStringLiteral("Baker, B"));
}

TEST_F(AddressBookTest, TypingASurnameFindsTheFamily)
{
    AddFamily({ "Adams", "A" });
    AddFamily({ "Smith", "John" });
    AddFamily({ "Smythe", "Sy" });
    AddFamily({ "Zorn", "Z" });
    CAddressBookDlg& book = Open();
    book.m_List.setFocus();
    // The letters add up to one search text: "sm" still fits Smith, and the "y" moves on to
    // Smythe.
    QTest::keyClicks(&book.m_List, QStringLiteral("smy"));
    EXPECT_EQ(Highlighted(), QStringLiteral("Smythe, Sy"));
    EXPECT_EQ(book.m_strAddress, QStringLiteral("Sy Smythe\r\n"));
}

// Typed text is folded as the NAME tag folds its keys: a to z only, so an
// accented letter finds the surnames that hold it as typed.
TEST_F(AddressBookTest, TypingAnAccentedLetterFindsTheSurnameThatHoldsIt)
{
    // Mendel and Méndez differ in their second letter, so the cases tell an accented letter from a
    // plain one.
    for (const char* surname : { "Mendel", "Méndez", "Müller", "Zorn" })
        AddFamily({ surname, "A" });
    const struct {
        QString typed;
        QString found;
    } cases[] = {
        { QStringLiteral("mü"), QStringLiteral("Müller, A") },
        { QStringLiteral("mé"), QStringLiteral("Méndez, A") },
        { QStringLiteral("men"), QStringLiteral("Mendel, A") },
        { QStringLiteral("z"), QStringLiteral("Zorn, A") },
    };
    for (const auto& c : cases) {
        CAddressBookDlg& book = Open();
        book.m_List.setFocus();
        // Key events that carry the letters, as a keyboard layout with them sends.
        for (const QChar letter : c.typed) {
            // The key code says nothing about the letter, so the list has to take it from the
            // event's text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(&book.m_List, &press);
        }
        EXPECT_EQ(Highlighted(), c.found) << c.typed.toStdString();
        // A new window for the next case, so letters typed here do not join the next search text.
        m_book.reset();
    }
}

TEST_F(AddressBookTest, TheBirthdayCalendarWritesTheDayInWords)
{
    CFamilyMemberDlg dlg;
    dlg.m_strBirthday = QStringLiteral("5/1/62");
    dlg.DoModal(); // headless: cancelled at once, the controls filled
    dlg.show();
    // Queued before the click, because the click returns after the calendar has closed. The keys
    // are sent from the event loop that runs meanwhile.
    QTimer::singleShot(0, [] {
        auto* popup = qobject_cast<CCalendarPopup*>(QApplication::activePopupWidget());
        // ASSERT_NE leaves this function and not the test, so without a popup no keys are sent to
        // a null pointer.
        ASSERT_NE(popup, nullptr);
        // The calendar opens on the typed date, May 1, so one step right and Return choose May 2.
        QTest::keyClick(popup, Qt::Key_Right);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    dlg.calendarButton()->click();
    EXPECT_EQ(dlg.birthdayEdit()->text(), QStringLiteral("May 2, 1962"));
    EXPECT_EQ(dlg.calendarButton()->toolTip(), QStringLiteral("Calendar"));
}

TEST(FamilySheet, LongGivenNamesLoseWholeWordsToKeepTheBirthdayColumn)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const QFontMetrics metrics(font);
    const QString given = QStringLiteral("Alexander Maximilian Christopher");
    // Widths are measured with the same font metrics that are passed on, so the test does not
    // depend on pixel sizes or on the font being installed.
    const int full = metrics.horizontalAdvance(given);
    const int first = metrics.horizontalAdvance(QStringLiteral("Alexander"));
    const int two = metrics.horizontalAdvance(QStringLiteral("Alexander Maximilian"));
    // Wide enough: kept; three quarters of the list decides.
    EXPECT_EQ(FitMemberName(metrics, given, full * 4 / 3 + 4), given);
    // Three quarters of this width is about two + 2 pixels: room for the first two names but not
    // for the third. The 2 covers what the integer division cuts off.
    EXPECT_EQ(FitMemberName(metrics, given, (two + 2) * 4 / 3), QStringLiteral("Alexander Maximilian"));
    EXPECT_EQ(FitMemberName(metrics, given, (first + 2) * 4 / 3), QStringLiteral("Alexander"));
}

// A member whose given names are far wider than the list keeps every
// birthday in one column inside the list: the lines never grow wider than
// the list and no sideways scrolling appears.
TEST_F(AddressBookTest, TheSheetOpensAtTheFirstNamesAndKeepsBirthdaysInsideTheList)
{
    const long id = AddFamily({ "Zimmer", "Anna" });
    // The long name comes from a member with a birthday, since it is the date after the name that
    // would be pushed out of the list.
    AddPerson(id,
        { "Maximilian Alexander Konstantin Friedrich Wilhelm Augustus Bartholomew", "Zimmer", "M", 1,
            "19800101" });
    AddPerson(id, { "Anne", "Zimmer", "F", 2, "19500202" });
    CAddressBookDlg& book = Open();
    CEditFamily::Seam::Push([&](CEditFamily& sheet) {
        // The sheet opens with the focus in the family's first names.
        EXPECT_EQ(sheet.focusWidget(), sheet.m_Page1.edit(1002));
        // The sheet is shown and its events processed first, because widths and item positions are
        // not final until the layout has run.
        sheet.show();
        QApplication::processEvents();
        QListWidget* list = sheet.m_Page1.m_MemberList;
        EXPECT_EQ(list->count(), 2);
        // The viewport is the part of the list that shows lines, without frame or scroll bars.
        const int inside = list->viewport()->width();
        for (int k = 0; k < list->count(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_LE(list->visualItemRect(list->item(k)).right(), inside);
        }
        // Checked as well as the line ends, since a scroll bar would show that the list takes its
        // content to be wider than itself.
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        sheet.cancelButton()->click();
        return sheet.result();
    });
    book.OnEditFamily();
}

} // namespace

namespace {

// At the size the sheet opens with, an ordinary e-mail or web address shows
// whole in its entry, not just its end.
TEST_F(AddressBookTest, TheSheetShowsAnOrdinaryAddressWhole)
{
    AddFamily({ "Smith", "John & Mary" });
    CAddressBookDlg& book = Open();
    CEditFamily::Seam::Push([&](CEditFamily& sheet) {
        // Shown and laid out before measuring, as the entries get their opening widths from the
        // layout.
        sheet.show();
        QApplication::processEvents();
        const QString address = QStringLiteral("smith.family.reunion@example.com");
        for (int id : { 1002, 1009, 1003, 1004, 1099, 1011, 1012, 1007, 1008, 1005, 1006 }) {
            SCOPED_TRACE(id);
            QLineEdit* edit = sheet.m_Page1.edit(id);
            // This function returns a value, so an ASSERT, which returns nothing, cannot be used.
            // The test for null below protects the width check, and the sheet is still cancelled.
            EXPECT_NE(edit, nullptr);
            if (edit) {
                // The text is measured in the entry's own font, so the comparison holds whatever
                // font the sheet uses.
                EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(address));
            }
        }
        sheet.cancelButton()->click();
        return sheet.result();
    });
    book.OnEditFamily();
}

} // namespace
