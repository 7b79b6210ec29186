/*
 * Prints each report to a PDF and checks the text that a separate reader finds in it. Every test
 * fills the tables and then calls PrintedLines, which queues an answer for the options dialog,
 * launches the report, prints the preview it gets back and extracts the lines. The tests look for
 * expected lines by their order or position and do not compare the whole output.
 */
#include "AddressTestSupport.h"

#include "reports/AddressListReport.h"
#include "reports/FamilyDirectoryReport.h"
#include "reports/ui/AddressListReportDlg.h"
#include "reports/ui/FamilyDirectoryReportDlg.h"
#include "reports/ui/ReportUi.h"

#include <QPushButton>
#include <QRegularExpression>

namespace {

// The reports printed through the launcher to a PDF file and read back by
// an independent reader.
class AddressPdfTest : public AddressReportTest {
protected:
    void SetUp() override
    {
        AddressReportTest::SetUp();
        InstallReportUi();
    }
    // Yields an empty list when the launch hands back no document, so a caller that indexes the
    // lines has to check for that first.
    template <class Report, class Dialog> QStringList PrintedLines()
    {
        // Queued before the launch, because the launch is what brings up the dialog that this
        // function answers with OK.
        Dialog::Seam::Push([](Dialog& dlg) {
            dlg.okButton()->click();
            return dlg.result();
        });
        const QString pdf = m_dir.file(QStringLiteral("report.pdf"));
        std::unique_ptr<CPrintDoc> shown;
        EXPECT_EQ(LaunchToPdf(pdf, ReportLaunch { [] { return std::make_unique<Report>(); }, false }, &shown),
            LaunchResult::Preview);
        if (!shown)
            return {};
        EXPECT_EQ(PrintWhole(*shown), PrintResult::Printed);
        // The document is let go before the file is read, so the reader does not depend on
        // anything the document may still hold open.
        shown.reset();
        // Starts at -1 so that a reader that never ran cannot pass for one that ended with 0.
        int status = -1;
        const QString text = PdfText(pdf, &status);
        EXPECT_EQ(status, 0);
        return NonBlankLines(text);
    }
};

TEST_F(AddressPdfTest, FamilyDirectoryReadsAsPrinted)
{
    const long adams = AddFamily(
        { "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701", "555-0101", "ann@example.com" });
    SetFamilyExtras(adams, { "", "", "www.adams.example", "Hosts the picnic." });
    AddPerson(adams, { "Ann", "Adams", "F", 2, "19500105" });
    const long cid = AddPerson(adams, { "Cid", "Baker", "M", 3, "19800704" });
    SetPersonNote(cid, QStringLiteral("Allergic to nuts."));
    const QStringList lines = PrintedLines<CFamilyDirectoryReport, CFamilyDirectoryReportDlg>();
    const QStringList expected = { "Adams, Ann", "1 Main St Phone: 555-0101",
        "Springfield, IL 62701 Email: ann@example.com", "Web: www.adams.example", "Ann (January 5, 1950)",
        "Cid Baker (July 4, 1980)", "Allergic to nuts.", "Hosts the picnic." };
    qsizetype at = 0;
    for (const QString& line : expected) {
        // The search starts at the last match, which enforces the order. A miss gives -1, which is
        // below any start, and the max afterwards keeps the old place for the remaining lines.
        const qsizetype next = lines.indexOf(line, at);
        EXPECT_GE(next, at) << line.toStdString() << "\n" << lines.join(QLatin1Char('\n')).toStdString();
        at = std::max(at, next);
    }
}

TEST_F(AddressPdfTest, AddressListPrintsTwoBlocksSideBySide)
{
    // Two-digit numbers make name order equal number order: 00, 01, up to 29. Thirty blocks have
    // to be enough to spill into the second column.
    for (int i = 0; i < 30; ++i)
        AddFamily({ "Family", qPrintable(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))), "1 Road",
            "Town", "ST", "12345" });
    const QStringList lines = PrintedLines<CAddressListReport, CAddressListReportDlg>();
    ASSERT_FALSE(lines.isEmpty());
    // The first line of blocks: the first family beside the first one of
    // the second column.
    const qsizetype first = lines.indexOf(QRegularExpression(QStringLiteral("^Family, 00 Family, \\d\\d$")));
    ASSERT_GE(first, 0) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.value(first + 1), QStringLiteral("1 Road 1 Road"));
    EXPECT_EQ(lines.value(first + 2), QStringLiteral("Town, ST 12345 Town, ST 12345"));
}

} // namespace
