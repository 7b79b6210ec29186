/*
 * Checks the path from finished pages to printed output: PrintPageSequence makes the list of page
 * numbers, and PrintPageList sends them as one job, asking a callback before each page. Some tests
 * print to a CFixedPrinterDevice, which keeps its jobs and page images for inspection; others
 * write PDF files through CQtPrinterDevice. The PDF tests hold to one rule through success, a full
 * disk and a kill: the target name has either the old file or a whole new one, and a finished job
 * leaves nothing beside it.
 */
#include "KillPoints.h"
#include "PrintTestSupport.h"
#include "SmallDisk.h"
#include "TestSupport.h"

#include "platform/imaging/Imaging.h"
#include "platform/printer/PdfCheck.h"
#include "platform/printer/QtPrinterDevice.h"
#include "print/PrintLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>

using namespace printtest;

namespace {

class PrintLoopTest : public ::testing::Test {
protected:
    // A document of `pages` pages on a 100-dpi printer whose printable area
    // starts a quarter inch into the sheet; page n says "Page n".
    std::unique_ptr<CPrintDoc> Doc(std::unique_ptr<CPrinterDevice> printer, int pages)
    {
        auto doc = std::make_unique<CPrintDoc>(std::move(printer));
        // The order matters: the page rectangles are measured with these fonts, and BeginOutput
        // starts the first page at the rectangle.
        for (CPrintFont& f : doc->m_Fonts)
            f.CreateForDC(doc->m_dcPrinter, doc->m_dcPrinter);
        doc->m_Layout = PAGELAYOUT::Zero();
        doc->ComputePageRects();
        EXPECT_TRUE(doc->BeginOutput('P'));
        for (int n = 1; n <= pages; ++n) {
            if (n > 1)
                doc->NewPage();
            doc->SetFont(0);
            doc->PutText(doc->m_nDpiX, doc->m_nDpiY, QStringLiteral("Page %1 Caf\u00e9").arg(n));
        }
        return doc;
    }
    // Valid only for a document made with a CFixedPrinterDevice. The cast is not checked, so a
    // test with a PDF printer must not call it.
    CFixedPrinterDevice* Fixed(CPrintDoc& doc)
    {
        return static_cast<CFixedPrinterDevice*>(doc.m_pPrinter.get());
    }
    PrivateTempFolder m_temp;
    kftest::TempFolder m_dir;
};

} // namespace

TEST_F(PrintLoopTest, PageSequences)
{
    // A reversed range is put in order, and the filter looks at the page number and not at its
    // place in the range, so 2 to 5 with Odd gives 3 and 5. Copies repeat the whole range, 1 2 1 2
    // and not 1 1 2 2. A filter that matches nothing gives an empty list.
    const struct {
        int from, to;
        PageFilter filter;
        int copies;
        std::vector<int> pages;
    } cases[] = {
        { 5, 2, PageFilter::All, 1, { 2, 3, 4, 5 } },
        { 2, 5, PageFilter::Odd, 3, { 3, 5, 3, 5, 3, 5 } },
        { 2, 5, PageFilter::Even, 1, { 2, 4 } },
        { 3, 3, PageFilter::Even, 2, {} },
        { 1, 2, PageFilter::All, 2, { 1, 2, 1, 2 } },
        { 4, 4, PageFilter::All, 1, { 4 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to << " filter " << static_cast<int>(c.filter));
        EXPECT_EQ(PrintPageSequence(c.from, c.to, c.filter, c.copies), c.pages);
    }
}

TEST_F(PrintLoopTest, OneJobWithEachPageAtThePrintableArea)
{
    auto doc
        = Doc(std::make_unique<CFixedPrinterDevice>(100, 100, QSize(850, 1100), QRect(25, 25, 800, 1050)), 3);
    doc->LoadPage(3);
    doc->PutRect(0, 0, 10, 10, QString()); // page 3 is still being built
    doc->PutPreviewRect(100, 300, 200, 400, QStringLiteral("G"));
    // Stands for the page the preview shows; printing loads other pages and has to return to this
    // one.
    doc->m_nCurPage = 2;
    std::vector<int> seen;
    EXPECT_EQ(PrintPageList(*doc, { 3, 1 },
                  [&](int page) {
                      seen.push_back(page);
                      return true;
                  }),
        PrintResult::Printed);
    // Pages go out in the order of the list, not sorted.
    EXPECT_EQ(seen, (std::vector<int> { 3, 1 }));
    const auto& jobs = Fixed(*doc)->Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].name, QStringLiteral("Kinfold Document"));
    EXPECT_TRUE(jobs[0].ended);
    ASSERT_EQ(jobs[0].pages.size(), 2u);
    const QImage page = Fixed(*doc)->PageImage(0, 0);
    // Position 0, 0 is the corner of the printable area, which is 25 units into the sheet in both
    // directions. The black edge of the rectangle thus begins at 25, 25, and its right side runs
    // at 10 + 25 = 35.
    EXPECT_EQ(page.pixel(25, 25), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(24, 24), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(35, 30), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(150 + 25, 350 + 25), qRgb(255, 255, 255)); // no guides on paper
    // The preview's page is loaded again afterwards, and a drawing for the
    // screen shows the guides the paper left out.
    EXPECT_EQ(doc->LoadedPage(), 2);
    QImage screen(850, 1100, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter p(&screen);
        doc->RenderPage(p, doc->ScreenTarget(1, 1, QPoint(), 100, 100, &screen), 3);
    }
    // The middle of the guide rectangle; without the paper's offset of 25 it is at 150, 350
    // itself.
    EXPECT_EQ(screen.pixel(150, 350), qRgb(192, 192, 192));
}

TEST_F(PrintLoopTest, NoPagesNoJobAndAFailedStartPrintsNothing)
{
    auto doc
        = Doc(std::make_unique<CFixedPrinterDevice>(100, 100, QSize(850, 1100), QRect(0, 0, 850, 1100)), 2);
    EXPECT_EQ(PrintPageList(*doc, {}), PrintResult::NoPages);
    EXPECT_TRUE(Fixed(*doc)->Jobs().empty());
    // From here on no job can be opened, so the callback must not be asked for any page.
    Fixed(*doc)->SetFailJobStart(true);
    int calls = 0;
    EXPECT_EQ(PrintPageList(*doc, { 1, 2 },
                  [&](int) {
                      ++calls;
                      return true;
                  }),
        PrintResult::JobFailed);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Fixed(*doc)->Jobs().empty());
}

TEST_F(PrintLoopTest, CancelKeepsThePagesSentAndEndsTheJob)
{
    auto doc
        = Doc(std::make_unique<CFixedPrinterDevice>(100, 100, QSize(850, 1100), QRect(0, 0, 850, 1100)), 3);
    // The callback agrees to two pages and refuses the third, so two of the six pages are in the
    // job, and the job is still closed.
    int calls = 0;
    EXPECT_EQ(
        PrintPageList(*doc, { 1, 2, 3, 1, 2, 3 }, [&](int) { return ++calls <= 2; }), PrintResult::Cancelled);
    ASSERT_EQ(Fixed(*doc)->Jobs().size(), 1u);
    EXPECT_EQ(Fixed(*doc)->Jobs()[0].pages.size(), 2u);
    EXPECT_TRUE(Fixed(*doc)->Jobs()[0].ended);
}

TEST_F(PrintLoopTest, PicturesArePrintedFromTheirOwnFiles)
{
    // Set before the picture is drawn, so that a thumbnail, if printing made one, would land in
    // the test's own folder, where the check below looks for it.
    qputenv("XDG_CACHE_HOME", m_dir.path().toUtf8());
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(m_dir.file("blue.png")));
    auto doc
        = Doc(std::make_unique<CFixedPrinterDevice>(100, 100, QSize(850, 1100), QRect(0, 0, 850, 1100)), 1);
    doc->PutPhoto(100, 100, 200, 200, m_dir.file("blue.png"), -1, -1, true);
    EXPECT_EQ(PrintPageList(*doc, { 1 }), PrintResult::Printed);
    EXPECT_EQ(Fixed(*doc)->PageImage(0, 0).pixel(150, 150), qRgb(0, 0, 255));
    EXPECT_FALSE(QFileInfo::exists(ThumbnailCachePath(m_dir.file("blue.png"), m_dir.path() + "kinfold/")));
    qunsetenv("XDG_CACHE_HOME");
}

TEST_F(PrintLoopTest, PdfReadBackByAnIndependentReader)
{
    const QString pdf = m_dir.file(QStringLiteral("R\u00e9union.pdf"));
    auto doc = Doc(std::make_unique<CQtPrinterDevice>(pdf), 5);
    ASSERT_TRUE(doc->m_bPrinterOK);
    // Pages 3 and 5, three times over, which makes the six pages checked below.
    EXPECT_EQ(PrintPageList(*doc, PrintPageSequence(2, 5, PageFilter::Odd, 3)), PrintResult::Printed);
    int status = -1;
    const QString info = QString::fromUtf8(kftest::runCommand("pdfinfo", { pdf }, &status));
    ASSERT_EQ(status, 0) << info.toStdString();
    // The word boundary keeps 60 and the like from passing as 6.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+6\\b")))) << info.toStdString();
    const char* expected[] = { "Page 3", "Page 5", "Page 3", "Page 5", "Page 3", "Page 5" };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        const QString text = QString::fromUtf8(kftest::runCommand(
            "pdftotext", { "-f", QString::number(i + 1), "-l", QString::number(i + 1), pdf, "-" }, &status));
        EXPECT_EQ(status, 0);
        EXPECT_EQ(text.trimmed(), QString::fromLatin1(expected[i]) + QStringLiteral(" Caf\u00e9"));
    }
}

TEST_F(PrintLoopTest, APdfFileReplacesTheOldOneOnlyWhenItIsWhole)
{
    const QString pdf = m_dir.file(QStringLiteral("schedule.pdf"));
    const QByteArray old = "%PDF-1.4 the old schedule, whole\n%%EOF\n";
    {
        // The file closes at the end of this block, so the old bytes are in place before printing
        // starts.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
    }
    auto doc = Doc(std::make_unique<CQtPrinterDevice>(pdf), 4);
    ASSERT_TRUE(doc->m_bPrinterOK);
    // Before each page, where a kill could end the program, the old file is
    // still there, whole.
    int pagesSeen = 0;
    const PrintResult result = PrintPageList(*doc, PrintPageSequence(1, 4, PageFilter::All, 1), [&](int) {
        ++pagesSeen;
        EXPECT_EQ(kftest::readFile(pdf), old) << "before page " << pagesSeen;
        return true;
    });
    EXPECT_EQ(result, PrintResult::Printed);
    EXPECT_EQ(pagesSeen, 4);
    int status = -1;
    const QString info = QString::fromUtf8(kftest::runCommand("pdfinfo", { pdf }, &status));
    ASSERT_EQ(status, 0) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\b")))) << info.toStdString();
    // Hidden entries are listed too, so a forgotten temporary file with a leading dot would show.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("schedule.pdf") });
}

TEST_F(PrintLoopTest, APdfJobOnAFullDiskFailsAndKeepsTheOldFile)
{
    const QString mount = m_dir.file(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(mount));
    // The lambda gathers each problem as text and returns it, and run.failure carries it out; an
    // empty text means that no check failed.
    const kftest::SmallDiskRun run = kftest::RunOnSmallDisk(mount, 512, [this](const QString& folder) {
        const QString pdf = folder + QStringLiteral("/schedule.pdf");
        const QByteArray old = "%PDF-1.4 the old schedule, whole\n%%EOF\n";
        std::string report;
        bool printed = false;
        int failures = 0;
        // Free space grows by 4096 bytes a round until a job succeeds, so the room can run out at
        // different stages of the job. At most 40 * 4096 = 163840 bytes are tried.
        for (int pages = 0; pages <= 40 && !printed; ++pages) {
            // The filler goes first, since the old file needs room to be written again; the disk
            // is filled only after that.
            QFile::remove(folder + QStringLiteral("/filler"));
            QFile f(pdf);
            if (!f.open(QIODevice::WriteOnly) || f.write(old) != old.size())
                return std::string("could not set up");
            f.close();
            if (!kftest::FillDisk(folder, pages * 4096LL))
                return std::string("could not fill the disk");
            auto doc = Doc(std::make_unique<CQtPrinterDevice>(pdf), 5);
            const PrintResult result = PrintPageList(*doc, PrintPageSequence(1, 5, PageFilter::All, 1));
            // Read while the document still exists, so the file must be settled as soon as
            // PrintPageList returns.
            const QByteArray after = kftest::readFile(pdf);
            const std::string point = " with " + std::to_string(pages) + " pages free; ";
            if (result == PrintResult::Printed) {
                printed = true;
                if (!IsWholePdf(after))
                    report += "printed but the file is not a whole PDF (" + std::to_string(after.size())
                        + " bytes)" + point;
            } else {
                ++failures;
                if (result != PrintResult::NotFinished && result != PrintResult::JobFailed)
                    report += "neither printed nor failed" + point;
                if (after != old)
                    report += "failed and the old file changed" + point;
            }
            QStringList names
                = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            names.removeAll(QStringLiteral("filler"));
            if (names != QStringList { QStringLiteral("schedule.pdf") })
                report += "left " + names.join(u' ').toStdString() + point;
        }
        // A run in which the very first job printed, or none did, would show nothing about the
        // change from a full disk to one with room.
        if (failures == 0)
            report += "the disk was never too full; ";
        if (!printed)
            report += "never printed even with room; ";
        return report;
    });
    if (!run.ran)
        GTEST_SKIP() << "no small file system here: " << run.failure;
    EXPECT_EQ(run.failure, "");
}

TEST(PdfCheck, AFileCutShortOrWithBytesLostIsNotWhole)
{
    kftest::TempFolder dir;
    PrivateTempFolder temp;
    const QString pdf = dir.file(QStringLiteral("whole.pdf"));
    {
        auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(pdf));
        for (CPrintFont& f : doc->m_Fonts)
            f.CreateForDC(doc->m_dcPrinter, doc->m_dcPrinter);
        doc->m_Layout = PAGELAYOUT::Zero();
        doc->ComputePageRects();
        ASSERT_TRUE(doc->BeginOutput('P'));
        doc->PutText(100, 100, QStringLiteral("one"));
        doc->NewPage();
        doc->PutText(100, 100, QStringLiteral("two"));
        ASSERT_EQ(PrintPageList(*doc, PrintPageSequence(1, 2, PageFilter::All, 1)), PrintResult::Printed);
    }
    const QByteArray whole = kftest::readFile(pdf);
    ASSERT_TRUE(IsWholePdf(whole));
    // Starts with the empty file at 0. Each cut removes at least nine bytes, more than the closing
    // %%EOF and its line end, so the end mark is missing each time.
    for (qsizetype cut = 0; cut < whole.size() - 8; cut += 37)
        EXPECT_FALSE(IsWholePdf(whole.left(cut))) << "cut at " << cut;
    // A block lost in the middle (a write the disk refused, the next one
    // taken) moves every later object.
    for (qsizetype at = 200; at + 4096 < whole.size(); at += 4096)
        EXPECT_FALSE(IsWholePdf(whole.left(at) + whole.mid(at + 512))) << "lost at " << at;
}

// A PDF job killed before each page and at each file operation: the file
// is the old one or the new one, whole, and the next job of that file leaves
// nothing of the killed one beside it.
TEST_F(PrintLoopTest, AKilledPdfJobLeavesTheOldFileOrTheNewOneWhole)
{
    const QString pdf = m_dir.file(QStringLiteral("schedule.pdf"));
    const QByteArray old = "%PDF-1.4 the old schedule, whole\n%%EOF\n";
    // Raising SIGKILL ends the process at once, without destructors, so a page to kill at may be
    // passed only inside RunKilledAt. Pages start at 1, so 0 prints without a kill.
    const auto print = [&](int killBeforePage) {
        auto doc = Doc(std::make_unique<CQtPrinterDevice>(pdf), 3);
        return PrintPageList(*doc, PrintPageSequence(1, 3, PageFilter::All, 1), [&](int page) {
            if (page == killBeforePage)
                ::raise(SIGKILL);
            return true;
        }) == PrintResult::Printed;
    };
    int killed = 0;
    // Kill points: before pages 1 to 3, then at each file operation.
    for (int point = 1; point < 60; ++point) {
        SCOPED_TRACE(point);
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
        f.close();
        // A point of 4 kills at file operation 1, 5 at operation 2 and so on. The first three
        // points pass 0, as the callback does the killing.
        const kftest::KillOutcome outcome = point <= 3
            ? kftest::RunKilledAt(0, [&] { return print(point); })
            : kftest::RunKilledAt(point - 3, [&] { return print(0); });
        const QByteArray after = kftest::readFile(pdf);
        EXPECT_TRUE(after == old || IsWholePdf(after)) << after.size() << " bytes";
        // No kill happened, so the job has fewer file operations than this point asks for, and the
        // earlier rounds have tried each of them.
        if (outcome != kftest::KillOutcome::Killed) {
            EXPECT_EQ(outcome, kftest::KillOutcome::Finished);
            EXPECT_TRUE(IsWholePdf(after));
            break;
        }
        ++killed;
        // This run is not killed and has to clear away what the killed one left.
        ASSERT_TRUE(print(0));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { QStringLiteral("schedule.pdf") });
    }
    // Three kills come before pages, so at least two more must have hit file operations; otherwise
    // the loop ended too early to show much.
    EXPECT_GE(killed, 5);
    RecordProperty("KillPoints", killed);
}
