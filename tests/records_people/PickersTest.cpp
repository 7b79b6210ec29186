/*
 * Drives the family and person pickers and their lists without a user. A test queues a script on
 * the dialog's Seam and calls SelectFamily or SelectPerson; the script receives the open dialog,
 * clicks in it and returns its result. What the script saw can be copied into locals and checked
 * after the call, along with the returned flag and the identifier. Scripts have to be queued
 * before the call, and the fixture fails a test that leaves one unused or a table open.
 */
#include "PeopleTestSupport.h"

#include "controls/ButtonBitmaps.h"
#include "controls/COXBitmapButton.h"
#include "controls/KfMessageBox.h"
#include "platform/windowing/WindowPlacement.h"
#include "records/ui/CFamilyDataList.h"
#include "records/ui/CPersonDataList.h"
#include "records/ui/CPersonListDlg.h"
#include "records/ui/CSelectFamilyDlg.h"
#include "records/ui/Pickers.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class PickersTest : public PeopleTest {
protected:
    // The seams are static and outlive a test. Clearing them here and again in TearDown keeps a
    // left-over script from answering a dialog of the next test.
    void SetUp() override
    {
        PeopleTest::SetUp();
        CSelectFamilyDlg::Seam::Clear();
        CPersonListDlg::Seam::Clear();
    }
    void TearDown() override
    {
        // A script still pending means that the dialog it was meant for did not open. This has to
        // be asked before Clear, which would hide it.
        EXPECT_FALSE(CSelectFamilyDlg::Seam::Pending());
        EXPECT_FALSE(CPersonListDlg::Seam::Pending());
        CSelectFamilyDlg::Seam::Clear();
        CPersonListDlg::Seam::Clear();
        // Every picker leaves its table closed.
        EXPECT_FALSE(g_FamilyTable.isValid());
        // Asked before PeopleTest::TearDown, because that undoes the engine the tables belong to.
        EXPECT_FALSE(g_PersonTable.isValid());
        PeopleTest::TearDown();
    }

    // Entry order differs from name order on purpose: row 2 is Miller by name but would be Adams
    // by entry. Adams alone has an address and a phone, for the preview.
    void AddThreeFamilies()
    {
        m_zimmer = AddFamily({ "Zimmer", "Ann", "", "", "", "", "", "" });
        m_adams = AddFamily(
            { "Adams", "John and Mary", "12 Elm St", "Springfield", "IL", "62701", "555-1234", "" });
        m_miller = AddFamily({ "Miller", "Bob", "", "", "", "", "", "" });
    }

    long m_zimmer = 0, m_adams = 0, m_miller = 0;
};

// Row k (1-based) of the list, in name order.
template <class List> void Highlight(List& list, int row)
{
    // SelectRecord wants a record number, not a row, so the row is looked up first.
    list.SelectRecord(list.recNoAt(row));
}

TEST_F(PickersTest, EmptyTablesAreRefusedBeforeAnyWindowOpens)
{
    // A marker value: a refused picker must leave the caller's variable as it was.
    long id = 77;
    EXPECT_FALSE(SelectFamily(&id, QStringLiteral("Move person to which family?")));
    EXPECT_EQ(id, 77);
    EXPECT_EQ(CSelectFamilyDlg::Seam::Shown(), 0);
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(KfMessageBox::history()[0].text,
        QStringLiteral("There are no families entered in the address book for you to select from.\n\n"
                       "Please enter the family you want in the address book first."));
    // The mask drops the icon and other flags and leaves the set of buttons.
    EXPECT_EQ(KfMessageBox::history()[0].type & MB_TYPEMASK, MB_OK);

    // Families without people: the person picker gives its longer refusal.
    AddThreeFamilies();
    // Without this the family picker's box would still be entry 0, and the size check below would
    // see two.
    KfMessageBox::clearHistory();
    EXPECT_FALSE(SelectPerson(&id, QStringLiteral("Select a person")));
    EXPECT_EQ(id, 77);
    EXPECT_EQ(CPersonListDlg::Seam::Shown(), 0);
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(KfMessageBox::history()[0].text,
        QStringLiteral("There are no individuals entered in the address book for you to select from."
                       "  You may have entered families, but you need to make sure you add the individuals"
                       " to the family as well.\n\nPlease enter the person you want to a family in the "
                       "address book first."));
}

TEST_F(PickersTest, SelectFamilyReturnsTheHighlightedRowsIdentifier)
{
    AddThreeFamilies();
    // Name order: Adams, Miller, Zimmer; pick the second row.
    QString caption, title, preview, firstRow;
    // Title, first row and preview are read before the highlight moves, so the preview belongs to
    // Adams, the row highlighted on opening, while the identifier returned is that of row 2.
    CSelectFamilyDlg::Seam::Push([&](CSelectFamilyDlg& dlg) {
        title = dlg.windowTitle();
        firstRow = dlg.m_List.cellText(1, 1);
        preview = dlg.m_strInfo;
        Highlight(dlg.m_List, 2);
        dlg.selectButton()->click();
        return dlg.result();
    });
    long id = 0;
    EXPECT_TRUE(SelectFamily(&id, QStringLiteral("Move person to which family?")));
    EXPECT_EQ(id, m_miller);
    EXPECT_EQ(title, QStringLiteral("Move person to which family?"));
    EXPECT_EQ(firstRow, QStringLiteral("Adams, John and Mary"));
    // The preview puts the given names first, where the list row starts with the surname. The
    // empty e-mail adds no line after the phone.
    EXPECT_EQ(
        preview, QStringLiteral("John and Mary Adams\r\n12 Elm St\r\nSpringfield, IL 62701\r\n555-1234"));
    EXPECT_TRUE(KfMessageBox::history().empty());
}

TEST_F(PickersTest, WhileNoWindowIsActiveThePickerOpensOverTheMainWindow)
{
    // Right after the dialog before it closed no window is active yet.
    AddThreeFamilies();
    QMainWindow main;
    main.show();
    SetMainDialogOwner(&main);
    QWidget closed;
    closed.show();
    closed.activateWindow();
    // Activation goes through the window system and takes time. Hiding the window before it had
    // become active would not produce the state this test is about.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&closed));
    closed.hide();
    QWidget* owner = nullptr;
    CSelectFamilyDlg::Seam::Push([&](CSelectFamilyDlg& dlg) {
        // The script notes the owner and rejects at once; with no active window, the owner must be
        // the one given to SetMainDialogOwner.
        owner = dlg.parentWidget();
        return static_cast<int>(QDialog::Rejected);
    });
    long id = 0;
    EXPECT_FALSE(SelectFamily(&id, QStringLiteral("Select a family")));
    EXPECT_EQ(owner, &main);
    // The registered owner is a local of this test, so it is withdrawn before the window is
    // destroyed.
    SetMainDialogOwner(nullptr);
}

TEST_F(PickersTest, ClosingThePickerAnyWayLeavesTheIdentifierAlone)
{
    AddThreeFamilies();
    AddPerson(m_adams, { "John", "Adams", "M", 1, "19600105" });
    // Written against the common base CListPickerDlg, so the same three ways out serve both
    // pickers: the Close button, Escape and closing the window.
    const std::vector<std::function<int(CListPickerDlg&)>> ways = {
        [](CListPickerDlg& dlg) {
            dlg.closeButton()->click();
            return dlg.result();
        },
        [](CListPickerDlg& dlg) {
            QTest::keyClick(&dlg, Qt::Key_Escape);
            return dlg.result();
        },
        [](CListPickerDlg& dlg) {
            dlg.close();
            return dlg.result();
        },
    };
    // The trace number tells which way failed: 0 is the button, 1 is Escape, 2 is close(). Both
    // pickers get the same variable, so a change by either one shows in the check for 55.
    for (std::size_t k = 0; k < ways.size(); ++k) {
        SCOPED_TRACE(k);
        long id = 55;
        CSelectFamilyDlg::Seam::Push([&](CSelectFamilyDlg& dlg) { return ways[k](dlg); });
        EXPECT_FALSE(SelectFamily(&id, QStringLiteral("Pick")));
        CPersonListDlg::Seam::Push([&](CPersonListDlg& dlg) { return ways[k](dlg); });
        EXPECT_FALSE(SelectPerson(&id, QStringLiteral("Pick")));
        EXPECT_EQ(id, 55);
    }
}

TEST_F(PickersTest, DoubleClickOnARowSelectsItAtOnce)
{
    AddThreeFamilies();
    // Anne is entered first but stands in row 2 by name. A picker going by entry order would
    // return Bob.
    const long anne = AddPerson(m_zimmer, { "Anne", "Zimmer", "F", 2, "" });
    const long bob = AddPerson(m_miller, { "Bob", "Miller", "M", 1, "19620501" });
    QString firstPreview, secondPreview;
    CPersonListDlg::Seam::Push([&](CPersonListDlg& dlg) {
        firstPreview = dlg.m_strInfo;
        // People in name order: Miller, Bob; Zimmer, Anne.
        const QRect row = dlg.m_List.rowRect(2);
        // The single click must already move the highlight and renew the preview; the double click
        // then has to close the dialog as a selection without the Select button.
        QTest::mouseClick(dlg.m_List.viewport(), Qt::LeftButton, {}, row.center());
        secondPreview = dlg.m_strInfo;
        QTest::mouseDClick(dlg.m_List.viewport(), Qt::LeftButton, {}, row.center());
        return dlg.result();
    });
    long id = 0;
    EXPECT_TRUE(SelectPerson(&id, QStringLiteral("Select a person")));
    EXPECT_EQ(id, anne);
    EXPECT_NE(id, bob);
    // The stored birthday 19620501 is shown as May 1, 1962.
    EXPECT_EQ(firstPreview, QStringLiteral("Bob Miller\r\nSex: M\r\nBirthday: May 1, 1962"));
    // No birthday: nothing after the label.
    EXPECT_EQ(secondPreview, QStringLiteral("Anne Zimmer\r\nSex: F\r\nBirthday: "));
}

// Typing a name as the lists show it, "Surname, Given", lands on the person
// or family with those given names: the blank after the comma is not sought
// in the NAME key, which joins the names with a bare comma.
TEST_F(PickersTest, TypeAheadMatchesTheGivenNameAfterTheComma)
{
    // One surname has a letter outside ASCII, so the search is also tried on text whose table
    // bytes differ from its UTF-8 form.
    for (const char* surname : { "M\u00fcller", "Smith" }) {
        const long fam = AddFamily({ surname, "A", "", "", "", "", "", "" });
        for (const char* given : { "Emma", "Lotte", "Mary", "Robert" })
            AddPerson(fam, { given, surname, " ", 0, "" });
    }
    // The family list needs a second entry under both surnames, or typing a given name could not
    // move it off the family A.
    AddFamily({ "M\u00fcller", "Lotte", "", "", "", "", "", "" });
    AddFamily({ "Smith", "Robert", "", "", "", "", "", "" });
    // For "Smith, R" the family list holds A and Robert, the people list Emma, Lotte, Mary and
    // Robert, and both must end on Robert. "smith ,r" shows that neither case nor a blank before
    // the comma matters.
    const struct {
        const char* typed;
        const char* found;
    } cases[] = {
        { "M\u00fcller, L", "M\u00fcller, Lotte" },
        { "Smith, R", "Smith, Robert" },
        { "smith ,r", "Smith, Robert" },
        { "Smith, ", "Smith, A" }, // the family list's first Smith; the people list's is Emma
        { "Smith", "Smith, A" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const auto type = [&typed](CDataList& list) {
            list.resize(300, 400);
            list.show();
            list.setFocus();
            for (const QChar letter : typed) {
                // The event carries the letter as text with no real key code, so a letter that has
                // no key of its own can be typed too. sendEvent delivers it before returning,
                // which allows an event on the stack and leaves the current row settled when it is
                // read.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
                QApplication::sendEvent(&list, &press);
            }
            return list.cellText(list.currentRow(), 1);
        };
        {
            // The list lives in a block of its own, so it is gone before the people list is made.
            CFamilyDataList families;
            EXPECT_EQ(type(families), QString::fromUtf8(c.found));
        }
        {
            CPersonDataList people;
            // Expectations naming the family A are changed for the people list, where nobody is
            // called A: "Smith, A" becomes "Smith, Emma", while "Smith, Robert" stays.
            const QString expected = QString::fromUtf8(c.found).endsWith(QStringLiteral(", A"))
                ? QString::fromUtf8(c.found).replace(QStringLiteral(", A"), QStringLiteral(", Emma"))
                : QString::fromUtf8(c.found);
            EXPECT_EQ(type(people), expected);
        }
    }
}

TEST_F(PickersTest, APersonWithABlankSexShowsABlank)
{
    const long fam = AddFamily({ "Quinn", "Pat", "", "", "", "", "", "" });
    const long pat = AddPerson(fam, { "Pat", "Quinn", " ", 0, "" });
    QString preview;
    QPlainTextEdit* edit = nullptr;
    QString shown;
    CPersonListDlg::Seam::Push([&](CPersonListDlg& dlg) {
        preview = dlg.m_strInfo;
        edit = dlg.preview();
        shown = edit->toPlainText();
        dlg.selectButton()->click();
        return dlg.result();
    });
    long id = 0;
    EXPECT_TRUE(SelectPerson(&id, QStringLiteral("Select a person")));
    EXPECT_EQ(id, pat);
    // Two blanks follow "Sex:", one from the label and one that is the stored value.
    EXPECT_EQ(preview, QStringLiteral("Pat Quinn\r\nSex:  \r\nBirthday: "));
    // The edit control returns plain line feeds where m_strInfo has carriage return and line feed;
    // otherwise the two texts agree.
    EXPECT_EQ(shown, QStringLiteral("Pat Quinn\nSex:  \nBirthday: "));
}

TEST_F(PickersTest, PickerButtonsCarryTheirPicturesAndTooltips)
{
    AddThreeFamilies();
    // The buttons are checked while the dialog is open, and the script then rejects it, so
    // SelectFamily must return false.
    CSelectFamilyDlg::Seam::Push([&](CSelectFamilyDlg& dlg) {
        EXPECT_EQ(dlg.selectButton()->text(), QStringLiteral("&Select"));
        EXPECT_EQ(dlg.selectButton()->toolTip(), QStringLiteral("Select a family"));
        EXPECT_EQ(dlg.selectButton()->bitmapId(), IDB_SELECT);
        EXPECT_EQ(dlg.closeButton()->text(), QStringLiteral("&Close"));
        EXPECT_EQ(dlg.closeButton()->toolTip(), QStringLiteral("Close the family list"));
        EXPECT_EQ(dlg.closeButton()->bitmapId(), IDB_CLOSE);
        return static_cast<int>(QDialog::Rejected);
    });
    long id = 0;
    EXPECT_FALSE(SelectFamily(&id, QStringLiteral("Pick")));
}

} // namespace
