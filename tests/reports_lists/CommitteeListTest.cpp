/*
 * Checks the committee list as drawn pages, as a text file, when cancelled, with notes long enough
 * to break pages, and through its settings dialog. Most tests share one set of records, entered
 * out of name order and including a task that must not appear. A build for the page returns true
 * and leaves its result in the document; a build for a file returns false and the result is read
 * back from disk. After a build the tests also look for leftover model files in the temporary
 * folder.
 */
#include "ListReportTestSupport.h"

#include "reports/CommitteeListReport.h"
#include "reports/ui/CommitteeListReportDlg.h"
#include "reports/ui/ReportUi.h"
#include "store/RecordCodes.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Supplies the shared records and a reader for the text file. BuildText writes the settings,
// builds and reads in one go, so a test only passes the keys that differ.
class CommitteeListTest : public ListReportTest {
protected:
    // Three members entered out of name order: one whose family has a full
    // address, one whose family has no city, and one whose person is gone;
    // and an assignment, which is no committee member.
    void AddMembers()
    {
        const long adams = AddFamily(
            { "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701", "555-0101", "ann@example.com" });
        const long baker = AddFamily({ "Baker", "Bo", "", "", "OR", "97000", "555-0102", "" });
        const long ann = AddPerson(adams, { "Ann", "Adams" });
        const long bo = AddPerson(baker, { "Bo", "Baker" });
        // Entered in the order Baker, Adams, missing person, so a list that merely kept the order
        // of entry would fail the tests.
        AddTask(ASSIGNTYPE_COMMITTEE, bo, "Treasurer", "", "",
            QStringLiteral("Keeps the books.\r\nPays the hall."));
        AddTask(ASSIGNTYPE_COMMITTEE, ann, "Chair");
        // No person 999 exists, so the name comes out empty and sorts first, before "Adams". The
        // blanks around the note are there to show that it is printed trimmed.
        AddTask(ASSIGNTYPE_COMMITTEE, 999, "Helper", "", "", QStringLiteral("  Lost contact  "));
        AddTask(ASSIGNTYPE_ASSIGNMENT, ann, "Tables");
    }
    // The text file's lines after its title and rule.
    QStringList BuildText(const QByteArray& section)
    {
        // The caller's keys follow PrintTo=2 in the same section; an empty string leaves the phone
        // and email options at their defaults.
        WriteSettings("[CommitteeList]\r\nPrintTo=2\r\n" + section);
        CCommitteeListReport report;
        EXPECT_FALSE(BuildToFile(report, QStringLiteral("committee")));
        const QString text = QString::fromUtf8(kftest::readFile(m_dir.file(QStringLiteral("committee.TXT"))));
        // Accepts both kinds of line break, and a break at the very end of the file leaves one
        // empty string as the last item.
        return text.split(QRegularExpression(QStringLiteral("\r\n|\n"))).mid(2);
    }
};

TEST_F(CommitteeListTest, OneBlockPerMemberInNameOrder)
{
    AddMembers();
    auto doc = Doc();
    doc->SetupPage(QStringLiteral("CommitteeList"));
    CCommitteeListReport report;
    ASSERT_TRUE(report.Build(doc.get()));
    EXPECT_EQ(doc->m_szTitle, QStringLiteral("Committee Members"));
    ASSERT_EQ(doc->m_nPageCount, 1);
    const QString page = doc->PageText(1);
    // Empty texts are dropped here, so the gaps between blocks are not checked on the page. Name
    // and title are two records on the page, while the text file has them joined as "Adams, Ann -
    // Chair". A family without a city gives "OR 97000", with no stray comma.
    EXPECT_EQ(Shown(page),
        QStringList({ " - Helper", "Lost contact", //
            "Adams, Ann", " - Chair", "1 Main St", "Springfield, IL 62701", "Phone: 555-0101",
            "Email: ann@example.com", //
            "Baker, Bo", " - Treasurer", "OR 97000", "Phone: 555-0102", "Keeps the books.",
            "Pays the hall." }));
    // No header and no rules.
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page))
        EXPECT_NE(r.tag, pagerec::Tag::HLine);
    // One step per member, and all three fall on page 1.
    EXPECT_EQ(m_waitSteps, QStringList(3, QStringLiteral("Page 1")));
    EXPECT_TRUE(m_bWaitClosed);
    EXPECT_TRUE(ModelFiles().isEmpty());
}

TEST_F(CommitteeListTest, CancelEndsTheListAfterTheMembersPrinted)
{
    AddMembers();
    // The second step answers Cancel before its member is drawn, so just the first block remains.
    // Build still returns true, since the page made so far is kept.
    m_nCancelAt = 2;
    auto doc = Doc();
    CCommitteeListReport report;
    EXPECT_TRUE(report.Build(doc.get()));
    EXPECT_EQ(Shown(doc->PageText(1)), QStringList({ " - Helper", "Lost contact" }));
    EXPECT_TRUE(m_bWaitClosed);
    EXPECT_TRUE(ModelFiles().isEmpty());
}

// The blank lines count here, unlike on the page. The Adams block has no note and ends with two
// empty lines, where the Helper block ends with one. The last empty string after Baker is what
// follows the file's final line break.
TEST_F(CommitteeListTest, PhoneAndEmailLinesFollowTheSection)
{
    AddMembers();
    const struct {
        const char* section;
        QStringList lines;
    } cases[] = {
        { "",
            { " - Helper", "Lost contact", "", //
                "Adams, Ann - Chair", "1 Main St", "Springfield, IL 62701", "Phone: 555-0101",
                "Email: ann@example.com", "", "", //
                "Baker, Bo - Treasurer", "OR 97000", "Phone: 555-0102", "Keeps the books.", "Pays the hall.",
                "", "" } },
        { "IncludePhone=0\r\n",
            { " - Helper", "Lost contact", "", //
                "Adams, Ann - Chair", "1 Main St", "Springfield, IL 62701", "Email: ann@example.com", "",
                "", //
                "Baker, Bo - Treasurer", "OR 97000", "Keeps the books.", "Pays the hall.", "", "" } },
        { "IncludePhone=0\r\nIncludeEmail=0\r\n",
            { " - Helper", "Lost contact", "", //
                "Adams, Ann - Chair", "1 Main St", "Springfield, IL 62701", "", "", //
                "Baker, Bo - Treasurer", "OR 97000", "Keeps the books.", "Pays the hall.", "", "" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(BuildText(c.section), c.lines);
        EXPECT_TRUE(ModelFiles().isEmpty());
    }
}

TEST_F(CommitteeListTest, LongNotesWrapAndBreakPages)
{
    const long adams = AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" });
    const long ann = AddPerson(adams, { "Ann", "Adams" });
    QString note;
    for (int i = 0; i < 400; ++i)
        note += QStringLiteral("word%1 ").arg(i);
    // Six blocks for the same person with the same 400-word note; just the title differs, so the
    // titles can be counted.
    for (int i = 0; i < 6; ++i)
        AddTask(ASSIGNTYPE_COMMITTEE, ann, qPrintable(QStringLiteral("Title %1").arg(i)), "", "", note);
    auto doc = Doc();
    CCommitteeListReport report;
    ASSERT_TRUE(report.Build(doc.get()));
    ASSERT_GE(doc->m_nPageCount, 2);
    int titles = 0;
    int wrapped = 0;
    for (int n = 1; n <= doc->m_nPageCount; ++n) {
        // Where each text is drawn: at its own place, or with the current
        // position flag at the position the text before it left.
        int slot = 0;
        int flags = 0;
        int cpX = 0;
        for (const pagerec::PageRecord& r : pagerec::ParsePage(doc->PageText(n))) {
            if (r.tag == pagerec::Tag::Font)
                slot = r.num(0);
            else if (r.tag == pagerec::Tag::Just)
                flags = r.num(0);
            else if (r.tag == pagerec::Tag::Move)
                cpX = r.num(0);
            if (r.tag != pagerec::Tag::Text)
                continue;
            titles += r.text.startsWith(QStringLiteral(" - Title")) ? 1 : 0;
            // Under the current position flag the x in the record is ignored and the text starts
            // where the one before it ended. Measuring from the record's own x would then test the
            // wrong place.
            const int x = (flags & pagerec::kJustUpdateCP) ? cpX : r.num(0);
            QString shown = r.text;
            while (shown.endsWith(u' '))
                shown.chop(1); // a wrapped line's last blank may stand beyond the edge
            // Every line of a note ends inside the text rectangle.
            EXPECT_LE(x + doc->TextWidth(slot, shown), doc->m_rcText.right) << r.text.toStdString();
            if (r.text.startsWith(QLatin1String("word")) && x == doc->m_rcText.left)
                ++wrapped;
            // Advances by the full text, trailing blanks included, because the next text is drawn
            // after them.
            if (flags & pagerec::kJustUpdateCP)
                cpX += doc->TextWidth(slot, r.text);
        }
    }
    // A title is printed once, also when its note runs on to another page.
    EXPECT_EQ(titles, 6);
    // The first line of a note can start at the left edge too, so six notes that never wrapped
    // would give at most six. More than six proves that lines were wrapped.
    EXPECT_GT(wrapped, 6);
}

TEST_F(CommitteeListTest, TheDialogLoadsAndWritesTheOptions)
{
    InstallReportUi();
    // The queue of dialog handlers is static and outlives a test, so it is emptied here and again
    // at the end.
    CCommitteeListReportDlg::Seam::Clear();
    WriteSettings("[CommitteeList]\r\nPrintTo=1\r\nIncludePhone=0\r\n");
    // Each start value is the opposite of what is expected below, so the test fails if the handler
    // never runs.
    bool phone = true, email = false, screen = false;
    // Runs in place of a user when EditSettings opens the dialog: it first records what was
    // loaded, then changes the options and clicks OK. The result it returns decides whether
    // EditSettings reports success.
    CCommitteeListReportDlg::Seam::Push([&](CCommitteeListReportDlg& dlg) {
        phone = dlg.phoneBox()->isChecked();
        email = dlg.emailBox()->isChecked();
        // The settings say PrintTo=1, and the dialog still comes up with the screen choice
        // checked.
        screen = dlg.control(CReportSettingsDlg::IDC_PRINT_SCREEN)->isChecked();
        // This dialog has no filter choice, which is also why no Filter key may appear in the
        // settings afterwards.
        EXPECT_EQ(dlg.control(CReportSettingsDlg::IDC_FILTER_ALL), nullptr);
        EXPECT_EQ(dlg.phoneBox()->text(), QStringLiteral("Print p&hone number?"));
        EXPECT_EQ(dlg.emailBox()->text(), QStringLiteral("Print &email address?"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Reunion Committee"));
        dlg.phoneBox()->setChecked(true);
        dlg.emailBox()->setChecked(false);
        dlg.control(CReportSettingsDlg::IDC_PRINT_TEXT)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    auto doc = Doc();
    CCommitteeListReport report;
    ASSERT_TRUE(report.EditSettings(doc.get()));
    EXPECT_FALSE(phone);
    EXPECT_TRUE(email);
    EXPECT_TRUE(screen);
    const QString ini = QString::fromLatin1(SettingsBytes());
    EXPECT_TRUE(ini.contains(QStringLiteral("PrintTo=2")));
    EXPECT_TRUE(ini.contains(QStringLiteral("IncludePhone=1")));
    EXPECT_TRUE(ini.contains(QStringLiteral("IncludeEmail=0")));
    EXPECT_FALSE(ini.contains(QStringLiteral("Filter")));
    // New keys follow the order the dialog writes them in.
    const qsizetype email0 = ini.indexOf(QStringLiteral("IncludeEmail"));
    EXPECT_LT(ini.indexOf(QStringLiteral("IncludePhone")), email0);
    EXPECT_LT(email0, ini.indexOf(QStringLiteral("FaceName")));
    EXPECT_LT(ini.indexOf(QStringLiteral("FaceName")), ini.indexOf(QStringLiteral("Bold")));

    // Cancel writes nothing.
    const QByteArray before = SettingsBytes();
    CCommitteeListReportDlg::Seam::Push([](CCommitteeListReportDlg& dlg) {
        // Something is changed before Cancel, so an unwanted write would alter the bytes compared
        // below.
        dlg.phoneBox()->setChecked(false);
        dlg.cancelButton()->click();
        return dlg.result();
    });
    EXPECT_FALSE(report.EditSettings(doc.get()));
    EXPECT_EQ(SettingsBytes(), before);
    // Both handlers were used up, so the dialog was opened exactly twice.
    EXPECT_FALSE(CCommitteeListReportDlg::Seam::Pending());
    CCommitteeListReportDlg::Seam::Clear();
}

} // namespace
