/*
 * Runs the print command and its range dialog without a user, and checks what reaches the printer
 * device, the dialog's fields, the message history or a PDF file. A test queues a lambda on the
 * dialog seam; when the dialog opens, the lambda fills it in and gives back its result, so it has
 * to be queued first. Jobs are counted on a fixed device that records them, while the two PDF
 * tests use a Qt device without a queue. The seam and the message history are static, so the
 * fixture clears them before each test.
 */
#include "PrintTestSupport.h"
#include "SmallDisk.h"
#include "TestSupport.h"

#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "controls/ModalSeam.h"
#include "platform/printer/QtPrinterDevice.h"
#include "print/PrintRangeDlg.h"
#include "print/PrintUi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

using RangeSeam = CModalSeam<CPrintRangeDlg>;

// The defaults stand for every page, the first filter entry and one copy, so { 0 } is a plain
// print. Range 0 is all pages, 1 the current page and 2 the pages from and to, and only 2 makes
// use of the two texts.
struct Choice {
    int range = 0;
    const char* from = "";
    const char* to = "";
    int filter = 0;
    int copies = 1;
};

// Fills the dialog like a user and presses OK.
void Choose(CPrintRangeDlg& dlg, const Choice& c)
{
    dlg.radio(c.range)->setChecked(true);
    if (c.range == 2) {
        dlg.fromEdit()->setText(QString::fromLatin1(c.from));
        dlg.toEdit()->setText(QString::fromLatin1(c.to));
    }
    dlg.filterList()->setCurrentIndex(c.filter);
    dlg.copiesEdit()->setValue(c.copies);
    // OnOK checks the entries and may refuse them; callers read the outcome from result()
    // afterwards.
    dlg.OnOK();
}

class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KfMessageBox::setHeadless(true);
        KfMessageBox::clearHistory();
        RangeSeam::Clear();
    }
    void TearDown() override { RangeSeam::Clear(); }
    std::unique_ptr<CPrintDoc> Doc(int pages)
    {
        // 850 by 1100 dots at 100 dpi are a letter sheet, printable up to its edges.
        auto doc = std::make_unique<CPrintDoc>(
            std::make_unique<CFixedPrinterDevice>(100, 100, QSize(850, 1100), QRect(0, 0, 850, 1100)));
        EXPECT_TRUE(doc->BeginOutput('P'));
        // Counting starts at 2 because BeginOutput has already made the first page.
        for (int n = 2; n <= pages; ++n)
            doc->NewPage();
        return doc;
    }
    PrivateTempFolder m_temp;
};

} // namespace

TEST_F(PrintCommandTest, RangeDialogChoices)
{
    // A reversed range is put in order, so 5 to 2 prints 2 to 5, while a number below 1, a first
    // page beyond the count or a text without a number is refused. Both ends of the copies range
    // are tried: 1000 passes, 0 and 1001 do not.
    const struct {
        const char* name;
        Choice choice;
        bool accepted;
        int from, to;
        const char* message;
        int focus; // 0 none, 1 From, 2 To, 3 Copies
    } cases[] = {
        { "all pages", { 0 }, true, 1, 5, nullptr, 0 },
        { "current page", { 1 }, true, 4, 4, nullptr, 0 },
        { "from 5 to 2", { 2, "5", "2" }, true, 2, 5, nullptr, 0 },
        { "from 0", { 2, "0", "2" }, false, 0, 0, "Please enter a valid value.", 1 },
        { "from beyond the count", { 2, "6", "2" }, false, 0, 0, "Please enter a valid value.", 1 },
        { "from not a number", { 2, "x", "2" }, false, 0, 0, "Please enter a valid value.", 1 },
        { "to 0", { 2, "1", "0" }, false, 0, 0, "Please enter a valid value.", 2 },
        { "copies 0", { 0, "", "", 0, 0 }, false, 0, 0, "Please enter an integer between 1 and 1000.", 3 },
        { "copies 1001", { 0, "", "", 0, 1001 }, false, 0, 0, "Please enter an integer between 1 and 1000.",
            3 },
        { "copies 1000", { 0, "", "", 0, 1000 }, true, 1, 5, nullptr, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KfMessageBox::clearHistory();
        CPrintRangeDlg dlg;
        // Page 4 differs from the first and the last page, so the current-page case cannot pass by
        // accident.
        dlg.m_nCurPage = 4;
        dlg.m_nPageCount = 5;
        dlg.m_nFromPage = 1;
        dlg.m_nToPage = 5;
        dlg.m_nRange = 0;
        // The lambda refers to the case by reference, which holds because DoModal runs it within
        // the same turn of the loop.
        RangeSeam::Push([&](CPrintRangeDlg& d) {
            // Opened with every page and the range edits off.
            EXPECT_TRUE(d.radio(0)->isChecked());
            EXPECT_FALSE(d.fromEdit()->isEnabled());
            EXPECT_EQ(d.fromEdit()->text(), QStringLiteral("1"));
            EXPECT_EQ(d.toEdit()->text(), QStringLiteral("5"));
            Choose(d, c.choice);
            return d.result();
        });
        const int result = dlg.DoModal();
        // After a refused OK the dialog has not been accepted, so result() gives something other
        // than Accepted.
        EXPECT_EQ(result == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dlg.m_nFromPage, c.from);
            EXPECT_EQ(dlg.m_nToPage, c.to);
            EXPECT_TRUE(KfMessageBox::history().empty());
        } else {
            // Exactly one message: checking stops at the first bad entry.
            ASSERT_EQ(KfMessageBox::history().size(), 1u);
            EXPECT_EQ(KfMessageBox::lastText(), QString::fromLatin1(c.message));
            QWidget* expected = c.focus == 1 ? static_cast<QWidget*>(dlg.fromEdit())
                : c.focus == 2               ? static_cast<QWidget*>(dlg.toEdit())
                                             : static_cast<QWidget*>(dlg.copiesEdit());
            QWidget* focus = dlg.focusWidget();
            // The focus of a spin box may lie on the edit inside it, so the parent is compared as
            // well.
            EXPECT_TRUE(focus == expected || (focus && focus->parentWidget() == expected));
        }
    }
}

// The copies box's arrows and page keys stay within 1 to 1000 copies; a
// number typed beyond them is left for OK to refuse.
TEST_F(PrintCommandTest, CopiesArrowsStayWithinOneToAThousand)
{
    // Page keys move by ten but stop at the limits: 995 goes to 1000 and 5 goes to 1. From a value
    // outside the range one arrow leads to the nearest limit, 5000 to 1000 and 0 to 1.
    const struct {
        int start;
        Qt::Key key;
        int times;
        int expected;
    } cases[] = {
        { 1, Qt::Key_Down, 1, 1 },
        { 2, Qt::Key_Down, 3, 1 },
        { 999, Qt::Key_Up, 5, 1000 },
        { 995, Qt::Key_PageUp, 1, 1000 },
        { 5, Qt::Key_PageDown, 1, 1 },
        { 5000, Qt::Key_Down, 1, 1000 },
        { 0, Qt::Key_Up, 1, 1 },
    };
    for (const auto& c : cases) {
        CPrintRangeDlg dlg;
        QSpinBox* copies = dlg.copiesEdit();
        copies->setValue(c.start);
        // Makes sure that the box kept a start value such as 5000 and did not cut it, or the case
        // would test something else.
        ASSERT_EQ(copies->value(), c.start);
        for (int i = 0; i < c.times; ++i)
            QTest::keyClick(copies, c.key);
        EXPECT_EQ(copies->value(), c.expected) << c.start << " key " << c.key;
    }
}

TEST_F(PrintCommandTest, PrintsTheChosenPagesAsOneJob)
{
    auto doc = Doc(5);
    // The document keeps ownership; this pointer serves only to read the recorded jobs and is good
    // as long as doc lives.
    auto* printer = static_cast<CFixedPrinterDevice*>(doc->m_pPrinter.get());
    RangeSeam::Push([](CPrintRangeDlg& d) {
        Choose(d, { 2, "2", "5", 1, 3 });
        return d.result();
    });
    RunPrintCommand(*doc, nullptr);
    ASSERT_EQ(printer->Jobs().size(), 1u);
    // Pages 2 to 5 are four, filter entry 1 leaves two of them, and three copies make six pages,
    // all in one job.
    EXPECT_EQ(printer->Jobs()[0].pages.size(), 6u);
    EXPECT_TRUE(KfMessageBox::history().empty());

    // A selection without any page starts no job.
    RangeSeam::Push([](CPrintRangeDlg& d) {
        // Filter entry 2 drops page 3, the only page in the range, so nothing is left to print and
        // the job count stays at 1.
        Choose(d, { 2, "3", "3", 2, 2 });
        return d.result();
    });
    RunPrintCommand(*doc, nullptr);
    EXPECT_EQ(printer->Jobs().size(), 1u);

    // Cancel prints nothing.
    RangeSeam::Push([](CPrintRangeDlg&) { return int(QDialog::Rejected); });
    RunPrintCommand(*doc, nullptr);
    EXPECT_EQ(printer->Jobs().size(), 1u);
}

TEST_F(PrintCommandTest, AJobThatCannotStartIsReported)
{
    auto doc = Doc(2);
    auto* printer = static_cast<CFixedPrinterDevice*>(doc->m_pPrinter.get());
    // The dialog below is accepted, so the missing job comes from the device and not from a
    // cancel.
    printer->SetFailJobStart(true);
    RangeSeam::Push([](CPrintRangeDlg& d) {
        Choose(d, { 0 });
        return d.result();
    });
    RunPrintCommand(*doc, nullptr);
    EXPECT_TRUE(printer->Jobs().empty());
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("Could not start print job."));
}

TEST_F(PrintCommandTest, WithoutAQueueThePagesGoToAPdfFileTheUserNames)
{
    kftest::TempFolder dir;
    KfFileDialog::setHeadless(true);
    KfFileDialog::clearNextFileNames();
    auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(QString()));
    ASSERT_TRUE(doc->m_pPrinter->NeedsOutputFile());
    // Text is put on these pages, so the fonts are created first; the pages from Doc() stay blank
    // and do without them.
    for (CPrintFont& f : doc->m_Fonts)
        f.CreateForDC(doc->m_dcPrinter, doc->m_dcPrinter);
    doc->m_Layout = PAGELAYOUT::Zero();
    doc->ComputePageRects();
    ASSERT_TRUE(doc->BeginOutput('P'));
    doc->PutText(600, 600, QStringLiteral("one"));
    doc->NewPage();
    doc->PutText(600, 600, QStringLiteral("two"));

    // Cancelling the file name prints nothing.
    RangeSeam::Push([](CPrintRangeDlg& d) {
        Choose(d, { 0 });
        return d.result();
    });
    RunPrintCommand(*doc, nullptr);
    // Shows that the command got as far as asking for a file name before it gave up.
    EXPECT_EQ(KfFileDialog::lastRequest().kind, KfFileDialog::Kind::Save);

    // The name has a blank, accented letters and no extension; the command has to add .pdf itself.
    const QString named = dir.file(QStringLiteral("Impression \u00e9t\u00e9"));
    KfFileDialog::setNextFileName(named);
    RangeSeam::Push([](CPrintRangeDlg& d) {
        Choose(d, { 0, "", "", 0, 2 });
        return d.result();
    });
    RunPrintCommand(*doc, nullptr);
    const QString pdf = named + QStringLiteral(".pdf");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    int status = -1;
    const QString info = QString::fromUtf8(kftest::runCommand("pdfinfo", { pdf }, &status));
    EXPECT_EQ(status, 0);
    // Two pages in two copies make four; the word boundary keeps 40 or more from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\b")))) << info.toStdString();
    const QString text = QString::fromUtf8(kftest::runCommand("pdftotext", { pdf, "-" }, &status));
    // Copies come as whole sets, not as each page twice. simplified() turns the line and page
    // breaks between the words into single blanks.
    EXPECT_EQ(text.simplified(), QStringLiteral("one two one two"));
    EXPECT_TRUE(KfMessageBox::history().empty());
    KfFileDialog::setHeadless(false);
}

TEST_F(PrintCommandTest, APdfFileThatCannotBeWrittenWholeIsReportedAndTheOldOneKept)
{
    kftest::TempFolder dir;
    const QString mount = dir.file(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(mount));
    // The steps report failure as text instead of using test macros; an empty string means that
    // all went well.
    const kftest::SmallDiskRun run = kftest::RunOnSmallDisk(mount, 256, [](const QString& folder) {
        const QString pdf = folder + QStringLiteral("/schedule.pdf");
        const QByteArray old = "%PDF-1.4 the old schedule\n%%EOF\n";
        QFile f(pdf);
        if (!f.open(QIODevice::WriteOnly) || f.write(old) != old.size())
            return std::string("could not set up");
        f.close();
        // The old file must be written and closed before this, as afterwards there is no room for
        // it either.
        if (!kftest::FillDisk(folder, 0))
            return std::string("could not fill the disk");
        // Each setting that is asked for gets its fallback value.
        InstallPrintUi([](const QString&, const QString&, int fallback) { return fallback; });
        KfFileDialog::setHeadless(true);
        KfFileDialog::clearNextFileNames();
        KfMessageBox::clearHistory();
        auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(QString()));
        for (CPrintFont& font : doc->m_Fonts)
            font.CreateForDC(doc->m_dcPrinter, doc->m_dcPrinter);
        doc->m_Layout = PAGELAYOUT::Zero();
        doc->ComputePageRects();
        if (!doc->BeginOutput('P'))
            return std::string("no pages");
        doc->PutText(600, 600, QStringLiteral("one"));
        KfFileDialog::setNextFileName(pdf);
        KfMessageBox::setNextAnswer(IDYES); // replace the old file
        RangeSeam::Push([](CPrintRangeDlg& d) {
            Choose(d, { 0 });
            return d.result();
        });
        RunPrintCommand(*doc, nullptr);
        // Both checks add to one text, so a wrong message does not hide a damaged old file.
        std::string report;
        const QString said = KfMessageBox::lastText();
        const QString expected = QStringLiteral("The file %1 could not be written.").arg(pdf);
        if (said != expected)
            report += "said \"" + said.toStdString() + "\"; ";
        if (kftest::readFile(pdf) != old)
            report += "the old file changed; ";
        return report;
    });
    // A machine that cannot provide the small disk skips the test; failure then holds the reason,
    // otherwise the report from the steps.
    if (!run.ran)
        GTEST_SKIP() << "no small file system here: " << run.failure;
    EXPECT_EQ(run.failure, "");
}
