// Mailing labels and name tags print on the Letter sheets the stock comes
// on, upright, whatever paper and orientation the printer had, and a layout
// that runs off its sheet is refused before anything is built.

#include "LabelTestSupport.h"

#include "platform/printer/QtPrinterDevice.h"
#include "reports/LabelStock.h"
#include "reports/MailLabelsReport.h"
#include "reports/NameTagsReport.h"

#include <QRegularExpression>

#include <optional>

namespace {

using pagerec::Tag;

// Sets PAPERSIZE for one test and puts back what was there before.
class PaperSizeScope {
public:
    explicit PaperSizeScope(const char* paper)
    {
        if (qEnvironmentVariableIsSet("PAPERSIZE"))
            m_saved = qgetenv("PAPERSIZE");
        qputenv("PAPERSIZE", paper);
    }
    ~PaperSizeScope()
    {
        if (m_saved)
            qputenv("PAPERSIZE", *m_saved);
        else
            qunsetenv("PAPERSIZE");
    }
    PaperSizeScope(const PaperSizeScope&) = delete;
    PaperSizeScope& operator=(const PaperSizeScope&) = delete;

private:
    std::optional<QByteArray> m_saved;
};

class StockPaperTest : public LabelTest {
protected:
    // A 600-dpi printer on A4 (4961 x 7016) with a quarter inch unprintable
    // at every edge.
    static std::unique_ptr<CFixedPrinterDevice> A4Printer()
    {
        return std::make_unique<CFixedPrinterDevice>(
            600, 600, QSize(4961, 7016), QRect(150, 150, 4661, 6716));
    }
    // The report built on the printer after the launcher's page set-up of
    // its section; the document stays for the checks.
    template <class Report>
    std::unique_ptr<CPrintDoc> Build(std::unique_ptr<CPrinterDevice> printer, bool expected = true)
    {
        auto doc = std::make_unique<CPrintDoc>(std::move(printer));
        Report report;
        doc->SetupPage(report.Section());
        EXPECT_EQ(report.Build(doc.get()), expected);
        return doc;
    }
    static const CFixedPrinterDevice& Fixed(const CPrintDoc& doc)
    {
        return static_cast<const CFixedPrinterDevice&>(*doc.m_pPrinter);
    }
};

TEST_F(StockPaperTest, MailingLabelsGoOnLetterFromAnA4Printer)
{
    AddFamily({ "Adams", "Ann", "1 Road" });
    auto doc = Build<CMailLabelsReport>(A4Printer());
    ASSERT_EQ(Fixed(*doc).Papers().size(), 1U);
    EXPECT_EQ(Fixed(*doc).Papers()[0].id(), QPageSize::Letter);
    EXPECT_EQ(doc->m_pPrinter->PhysicalPageSize(), QSize(5100, 6600));
    EXPECT_EQ(doc->m_rcPrintable, (RECT { 0, 0, 4800, 6300 }));
    // The cells of the 2 5/8 x 1 in sheet, counted from the printable area:
    // the last row ends half an inch above the Letter sheet's bottom edge.
    const auto guides = Records(doc->PageText(1), Tag::PreviewRect);
    ASSERT_EQ(guides.size(), 30U);
    EXPECT_EQ(Box(guides[0]), QStringLiteral("-36,150,1542,750"));
    EXPECT_EQ(Box(guides[29]), QStringLiteral("3264,5550,4842,6150"));
}

TEST_F(StockPaperTest, NameTagsGoOnUprightLetterWhateverTheSectionsOrientation)
{
    AddPerson(0, { "Ann", "Adams" });
    WriteSettings("[NameTags]\r\nOrientation=1\r\n");
    auto doc = Build<CNameTagsReport>(A4Printer());
    EXPECT_FALSE(doc->m_pPrinter->IsLandscape());
    EXPECT_EQ(doc->m_pPrinter->PhysicalPageSize(), QSize(5100, 6600));
    EXPECT_EQ(doc->m_rcPrintable, (RECT { 0, 0, 4800, 6300 }));
    const auto guides = Records(doc->PageText(1), Tag::PreviewRect);
    ASSERT_EQ(guides.size(), 30U);
    EXPECT_EQ(Box(guides[29]), QStringLiteral("3264,5550,4842,6150"));
}

TEST_F(StockPaperTest, ALayoutOffItsSheetIsRefusedBeforeAnyOutput)
{
    AddFamily({ "Adams", "Ann" });
    AddPerson(0, { "Ann", "Adams" });
    const struct {
        const char* what;
        const char* layout;
        bool fits;
        // The badge's border lies where the test printer, a quarter inch
        // from each side, cannot print: said before the build.
        bool borderCut = false;
    } cases[] = {
        { "the built-in sheet", "", true },
        { "a full sheet", "NumCols=1\r\nNumRows=1\r\nSizeX=850\r\nSizeY=1100\r\nMarginsX=0\r\nMarginsY=0\r\n",
            true, true },
        { "a pitch that takes the third column past the right edge", "PitchX=300\r\n", false },
        { "a cell a hundredth too wide", "NumCols=1\r\nSizeX=832\r\n", false },
        { "an eleventh row past the bottom edge", "NumRows=11\r\n", false },
        { "a first column left of the left edge", "MarginsX=-1\r\n", false },
        { "a first row above the top edge", "MarginsY=-1\r\n", false },
        { "cells going up from the top margin", "PitchY=-100\r\n", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* section : { CMailLabelsReport::kSection, CNameTagsReport::kSection }) {
            SCOPED_TRACE(section);
            WriteSettings(QByteArray("[") + section + "]\r\nFilter=1\r\n" + c.layout);
            AnswerSelection(std::vector<long> {});
            AnswerPersons(std::vector<long> {});
            m_prompts.clear();
            m_messages.clear();
            auto doc = QByteArray(section) == CMailLabelsReport::kSection
                ? Build<CMailLabelsReport>(std::make_unique<CFixedPrinterDevice>(), c.fits)
                : Build<CNameTagsReport>(std::make_unique<CFixedPrinterDevice>(), c.fits);
            if (c.fits) {
                const bool tags = QByteArray(section) == CNameTagsReport::kSection;
                EXPECT_EQ(m_messages,
                    c.borderCut && tags
                        ? QStringList({ QString::fromLatin1(CNameTagsReport::kBorderOffPrintable) })
                        : QStringList());
                EXPECT_EQ(m_prompts.size(), 1);
            } else {
                EXPECT_EQ(m_messages, QStringList({ QString::fromLatin1(CLabelReport::kOffPaper) }));
                EXPECT_TRUE(m_prompts.isEmpty());
                EXPECT_FALSE(doc->m_PageStore.IsOpen());
            }
        }
    }
}

TEST_F(StockPaperTest, ThePdfOfALetterSheetIsLetterOnAnA4System)
{
    PaperSizeScope a4("a4");
    AddFamily({ "Adams", "Ann", "1 Road" });
    for (const char* section : { CMailLabelsReport::kSection, CNameTagsReport::kSection }) {
        SCOPED_TRACE(section);
        AddPerson(0, { "Ann", "Adams" });
        const QString pdf = m_dir.file(QString::fromLatin1(section) + QStringLiteral(".pdf"));
        auto printer = std::make_unique<CQtPrinterDevice>(pdf);
        ASSERT_EQ(printer->PhysicalPageSize(), QPageSize(QPageSize::A4).sizePixels(printer->DpiX()));
        auto doc = QByteArray(section) == CMailLabelsReport::kSection
            ? Build<CMailLabelsReport>(std::move(printer))
            : Build<CNameTagsReport>(std::move(printer));
        ASSERT_EQ(PrintWhole(*doc), PrintResult::Printed);
        int status = -1;
        const QString info = QString::fromUtf8(kftest::runCommand("pdfinfo", { pdf }, &status));
        ASSERT_EQ(status, 0) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts"))))
            << info.toStdString();
    }
}

TEST(LabelStock, CellsOnTheSheet)
{
    const QPageSize letter(QPageSize::Letter);
    EXPECT_TRUE(LayoutFitsPaper(LABELLAYOUT(), letter));
    EXPECT_TRUE(LayoutFitsPaper(LABELLAYOUT::Zero(), letter));
    // 2 x 10 cells of 4 x 1 in ending exactly at the right and bottom edges.
    EXPECT_TRUE(LayoutFitsPaper({ 2, 10, 400, 100, 450, 100, 0, 100 }, letter));
    EXPECT_FALSE(LayoutFitsPaper({ 2, 10, 400, 100, 451, 100, 0, 100 }, letter));
    EXPECT_FALSE(LayoutFitsPaper({ 2, 10, 400, 100, 450, 100, 0, 101 }, letter));
    // A4 is narrower and taller than Letter.
    EXPECT_FALSE(LayoutFitsPaper({ 1, 1, 850, 100, 850, 100, 0, 0 }, QPageSize(QPageSize::A4)));
    EXPECT_TRUE(LayoutFitsPaper({ 1, 1, 800, 1150, 850, 100, 0, 0 }, QPageSize(QPageSize::A4)));
    EXPECT_EQ(LabelStockPaper().id(), QPageSize::Letter);
}

} // namespace
