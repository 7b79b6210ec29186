#include "LabelTestSupport.h"
#include "PublishedStock.h"

#include "reports/LabelCatalogue.h"
#include "reports/LabelLayout.h"
#include "reports/LabelSheet.h"
#include "util/CIniFile.h"

#include <QDir>

#include <climits>
#include <cmath>
#include <set>

namespace {

using Layout = LABELLAYOUT;

TEST(LabelLayoutParm, ValuesUpToEachBlankCutToFiveCharacters)
{
    const struct {
        const char* parm;
        Layout expected;
    } cases[] = {
        { "3 10 263 100 275 100 19 50", Layout {} },
        // Two blanks after the first value: an empty second value, and every
        // later one a place further on; the last runs to the text's end.
        { "3  10 263 100 275 100 19 50", { 3, 0, 10, 263, 100, 275, 100, 19 } },
        { "", Layout::Zero() },
        { "2 5 400", { 2, 5, 400, 0, 0, 0, 0, 0 } },
        { "-5 +7 12abc x 123456 0042 7 8", { -5, 7, 12, 0, 12345, 42, 7, 8 } },
        // The last value is the rest of the text, cut to five characters.
        { "1 1 1 1 1 1 1 1234567 9", { 1, 1, 1, 1, 1, 1, 1, 12345 } },
        { "1 1 1 1 1 1 1 12 34", { 1, 1, 1, 1, 1, 1, 1, 12 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parm);
        EXPECT_EQ(ParseLayoutParm(QString::fromLatin1(c.parm)), c.expected);
    }
}

class LabelCatalogueTest : public LabelTest { };

TEST_F(LabelCatalogueTest, RowsSortedByTextWithTheirCatalogueNumbers)
{
    WriteProgramFile("KFLAB.INI",
        "[Header]\r\nNumLabels=4\r\n"
        "[Lab1]\r\nDesc1=Shipping\r\nDesc2=10 per page\r\nDesc3=4 x 2 in\r\nParm=2 5 400 200 413 200 19 "
        "50\r\n"
        "[Lab2]\r\nDesc1=address\r\nDesc2=30 per page\r\nDesc3=2 5/8 x 1 in\r\nParm=3 10 263 100 275 100 19 "
        "50\r\n"
        "[Lab3]\r\nDesc2=80 per page\r\n"
        "[Lab4]\r\nDesc1=Address\r\nDesc2=20 per page\r\nDesc3=4 x 1 in\r\nParm=2 10 400 100 413 100 19 "
        "50\r\n"
        "[Lab5]\r\nDesc1=Beyond the count\r\n");
    const CLabelCatalogue catalogue = CLabelCatalogue::Labels();
    const std::vector<CLabelCatalogue::Row> rows = catalogue.Rows();
    ASSERT_EQ(rows.size(), 4U);
    QStringList texts;
    std::vector<int> ids;
    for (const auto& r : rows) {
        texts << r.text;
        ids.push_back(r.id);
    }
    EXPECT_EQ(texts,
        QStringList({ "Address\t20 per page\t4 x 1 in", "address\t30 per page\t2 5/8 x 1 in",
            "Shipping\t10 per page\t4 x 2 in", "Unknown\t80 per page\tUnknown" }));
    EXPECT_EQ(ids, std::vector<int>({ 4, 2, 1, 3 }));

    EXPECT_EQ(CLabelCatalogue::IndexOf(rows, 1), 2);
    EXPECT_EQ(CLabelCatalogue::IndexOf(rows, 4), 0);
    // A number no longer in the catalogue: the first row of the sorted list.
    EXPECT_EQ(CLabelCatalogue::IndexOf(rows, 9), 0);
    EXPECT_EQ(CLabelCatalogue::IndexOf({}, 1), -1);

    EXPECT_EQ(catalogue.Layout(1), Layout({ 2, 5, 400, 200, 413, 200, 19, 50 }));
    EXPECT_EQ(catalogue.Layout(3), Layout::Zero());
    EXPECT_EQ(catalogue.Layout(-1), Layout::Zero());
}

TEST_F(LabelCatalogueTest, MissingHeaderOrNoLayoutsGiveAnEmptyList)
{
    for (const QByteArray& text : { QByteArray(), QByteArray("[Lab1]\r\nDesc1=A\r\nParm=1 1 1 1 1 1 1 1\r\n"),
             QByteArray("[Header]\r\nNumLabels=0\r\n[Lab1]\r\nDesc1=A\r\n"),
             QByteArray("[Header]\r\nNumNameTags=3\r\n[Lab1]\r\nDesc1=A\r\n") }) {
        SCOPED_TRACE(text.toStdString());
        WriteProgramFile("KFLAB.INI", text);
        EXPECT_TRUE(CLabelCatalogue::Labels().Rows().empty());
    }
    QFile::remove(m_program.file(QStringLiteral("KFLAB.INI")));
    EXPECT_TRUE(CLabelCatalogue::Labels().Rows().empty());
    // The name-tag catalogue counts under its own key, its file found
    // whatever the case of its name.
    WriteProgramFile("kfntag.ini", "[Header]\r\nNumNameTags=1\r\n[Lab1]\r\nDesc1=Badge\r\n");
    EXPECT_EQ(CLabelCatalogue::NameTags().Rows().size(), 1U);
}

// Cell rectangles on the 600-dpi test printer, whose printable area starts
// a quarter inch (150 pixels) from the paper's corner.
TEST_F(LabelCatalogueTest, CellsInPrinterPixelsFromThePrintableArea)
{
    auto doc = Doc();
    const struct {
        const char* name;
        Layout layout;
        long long cell;
        const char* rect;
    } cases[] = {
        // 2 5/8 x 1 in, 30 per page: margins 0.19 and 0.5 in.
        { "30 first", Layout {}, 0, "-36,150,1542,750" },
        { "30 second column", Layout {}, 1, "1614,150,3192,750" },
        { "30 row 2 column 3", Layout {}, 5, "3264,750,4842,1350" },
        { "30 last", Layout {}, 29, "3264,5550,4842,6150" },
        // 4 x 2 in, 10 per page.
        { "10 fourth", { 2, 5, 400, 200, 413, 200, 19, 50 }, 3, "2442,1350,4842,2550" },
        // 1 3/4 x 1/2 in, 80 per page.
        { "80 last", { 4, 20, 175, 50, 206, 50, 30, 50 }, 79, "3738,5850,4788,6150" },
        // A badge sheet of 2 x 4.
        { "badge", { 2, 4, 338, 233, 338, 233, 87, 84 }, 7, "2400,4548,4428,5946" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CLabelSheet sheet(c.layout, *doc);
        EXPECT_EQ(sheet.CellsPerSheet(), static_cast<long long>(c.layout.NumCols) * c.layout.NumRows);
        const RECT rc = sheet.CellRect(c.cell);
        EXPECT_EQ(QStringLiteral("%1,%2,%3,%4").arg(rc.left).arg(rc.top).arg(rc.right).arg(rc.bottom),
            QString::fromLatin1(c.rect));
    }
    // Hundredths of an inch convert with truncation: 0.33 in at 600 dpi.
    const CLabelSheet thirds(Layout { 1, 1, 33, 33, 33, 33, 33, 33 }, *doc);
    EXPECT_EQ(thirds.Pixels(), Layout({ 1, 1, 198, 198, 198, 198, 198 - 150, 198 - 150 }));
}

TEST_F(LabelCatalogueTest, FirstCellFromTheStartingRowAndColumn)
{
    auto doc = Doc();
    const CLabelSheet sheet(Layout {}, *doc);
    const struct {
        int row, col;
        long long cell;
    } cases[] = {
        { 1, 1, 0 },
        { 2, 3, 5 },
        { 10, 3, 29 },
        { 11, 1, 0 }, // beyond the sheet
        { 10, 4, 0 },
        { 1, 5, 0 }, // a column beyond the sheet's is off the sheet, as a row is
        { 2, 4, 0 },
        { 0, 1, 0 }, // before the sheet
        { 1, 0, 0 },
        { -3, -3, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(sheet.FirstCell(c.row, c.col), c.cell);
    }
    const CLabelSheet empty(Layout { 0, 10, 263, 100, 275, 100, 19, 50 }, *doc);
    EXPECT_EQ(empty.CellsPerSheet(), 0);
    EXPECT_EQ(empty.FirstCell(2, 3), 0);
}

// Each cell's edges are converted from their distance to the paper's corner:
// at a resolution where a pitch is no whole number of pixels, the rounding
// does not add up across the sheet (72 dpi: 2.06 in is 148.32 pixels).
TEST_F(LabelCatalogueTest, CellEdgesDoNotDriftAtAResolutionThatIsNoMultipleOfTheInchHundredths)
{
    auto doc = std::make_unique<CPrintDoc>(
        std::make_unique<CFixedPrinterDevice>(72, 72, QSize(612, 792), QRect(18, 18, 576, 756)));
    const CLabelSheet sheet(Layout { 4, 20, 175, 50, 206, 50, 28, 50 }, *doc);
    const struct {
        long long cell;
        int left, top;
    } cases[] = {
        { 0, 20 - 18, 36 - 18 },
        { 1, 168 - 18, 36 - 18 }, // 2.34 in: 168.48
        { 3, 465 - 18, 36 - 18 }, // 6.46 in: 465.12, not 20 + 3 x 148
        { 79, 465 - 18, 720 - 18 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const RECT rc = sheet.CellRect(c.cell);
        EXPECT_EQ(rc.left, c.left);
        EXPECT_EQ(rc.top, c.top);
        EXPECT_EQ(rc.right, c.left + 126);
        EXPECT_EQ(rc.bottom, c.top + 36);
    }
}

// Guides are put for the cells on the paper only (8.5 x 11 in on the test
// printer), however many the layout counts, at one place or in reverse.
TEST_F(LabelCatalogueTest, GuidesOnlyForTheCellsOnThePaper)
{
    const struct {
        const char* name;
        Layout layout;
        size_t guides;
        const char* first;
    } cases[] = {
        { "the stock sheet", Layout {}, 30U, "-36,150,1542,750" },
        // 1 in cells an inch apart from the corner: 9 columns reach into
        // the paper's 8.5 in, 11 rows its 11 in.
        { "a million cells", { 1000, 1000, 100, 100, 100, 100, 0, 0 }, 99U, "-150,-150,450,450" },
        { "all at one place", { 1000, 1000, 100, 100, 0, 0, 19, 50 }, 1U, "-36,150,564,750" },
        { "columns leftwards", { 1000, 1, 100, 100, -100, 100, 800, 0 }, 9U, "4650,-150,5250,450" },
        { "beyond the paper", { 3, 10, 263, 100, 275, 100, 900, 0 }, 0U, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Doc();
        ASSERT_TRUE(doc->BeginOutput('P'));
        CLabelSheet sheet(c.layout, *doc);
        sheet.Begin(*doc, 1, 1);
        const auto guides = Records(doc->PageText(1), pagerec::Tag::PreviewRect);
        ASSERT_EQ(guides.size(), c.guides);
        if (!guides.empty()) {
            EXPECT_EQ(QStringLiteral("%1,%2,%3,%4")
                          .arg(guides[0].num(0))
                          .arg(guides[0].num(1))
                          .arg(guides[0].num(2))
                          .arg(guides[0].num(3)),
                QString::fromLatin1(c.first));
        }
        doc->EndOutput();
    }
}

// Lengths too large for the printer's pixels stop at the largest position
// rather than wrapping round to the other side of the paper.
TEST_F(LabelCatalogueTest, HugeLengthsStayOnTheirSide)
{
    auto doc = Doc();
    const CLabelSheet sheet(Layout { 2, 2, 100, 100, 2000000000, 2000000000, 0, 0 }, *doc);
    EXPECT_EQ(sheet.Pixels().PitchX, INT_MAX);
    const RECT second = sheet.CellRect(1);
    EXPECT_EQ(second.left, INT_MAX - 150);
    EXPECT_EQ(second.right, INT_MAX);
    const RECT below = sheet.CellRect(2);
    EXPECT_EQ(below.left, -150);
    EXPECT_EQ(below.top, INT_MAX - 150);
    EXPECT_EQ(below.bottom, INT_MAX);
}

TEST_F(LabelCatalogueTest, LayoutKeysReadAndWrittenInFieldOrder)
{
    CIniFile ini(m_dir.file(QStringLiteral("layout.ini")));
    ASSERT_TRUE(WriteLayout(ini, QStringLiteral("S"), Layout { 1, 2, 3, 4, 5, 6, 7, -8 }));
    EXPECT_EQ(kftest::readFile(ini.path()),
        QByteArray(
            "[S]\r\nNumCols=1\r\nNumRows=2\r\nSizeX=3\r\nSizeY=4\r\nPitchX=5\r\nPitchY=6\r\nMarginsX=7\r\n"
            "MarginsY=-8\r\n"));
    Layout read;
    ReadLayout(ini, QStringLiteral("S"), read);
    EXPECT_EQ(read, Layout({ 1, 2, 3, 4, 5, 6, 7, -8 }));
    Layout missing;
    ReadLayout(ini, QStringLiteral("Other"), missing);
    EXPECT_EQ(missing, Layout {});
}

TEST(LabelStockSize, ReadFromTheRowsSizeText)
{
    using F = InchFraction;
    const struct {
        const char* text;
        std::optional<std::pair<F, F>> size;
    } cases[] = {
        { "2 5/8 x 1 in", std::pair { F { 21, 8 }, F { 1, 1 } } },
        { "4 x 1 1/3 in", std::pair { F { 4, 1 }, F { 4, 3 } } },
        { "1 3/4 x 1/2 in", std::pair { F { 7, 4 }, F { 1, 2 } } },
        { "8 1/2 x 11 in", std::pair { F { 17, 2 }, F { 11, 1 } } },
        { " 3 3/8  x  2 1/3 in ", std::pair { F { 27, 8 }, F { 7, 3 } } },
        { "Unknown", std::nullopt },
        { "", std::nullopt },
        { "4 x 1", std::nullopt },
        { "1 1 x 2 in", std::nullopt },
        { "1/0 x 2 in", std::nullopt },
        { "1/3000 x 2 in", std::nullopt },
        { "99999999999999999999 x 2 in", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseStockSize(QString::fromLatin1(c.text)), c.size);
    }
}

// Cells that touch step by the stock's own fraction where hundredths only
// round it; any other pitch stays the layout's.
TEST(LabelStockSize, PitchFromTheStocksFractionWhereCellsTouch)
{
    using F = InchFraction;
    const struct {
        const char* what;
        Layout layout;
        const char* text;
        F x, y;
    } cases[] = {
        { "thirds down, touching", { 2, 7, 400, 133, 419, 133, 16, 84 }, "4 x 1 1/3 in", { 419, 100 },
            { 4, 3 } },
        { "thirds, not touching", { 2, 4, 338, 233, 375, 250, 69, 58 }, "3 3/8 x 2 1/3 in", { 375, 100 },
            { 250, 100 } },
        { "eighths across, touching", { 2, 3, 263, 100, 263, 100, 0, 0 }, "2 5/8 x 1 in", { 21, 8 },
            { 100, 100 } },
        { "exact in hundredths", { 4, 20, 175, 50, 175, 50, 0, 0 }, "1 3/4 x 1/2 in", { 175, 100 },
            { 50, 100 } },
        { "a size the text does not round to", { 2, 7, 400, 134, 419, 134, 16, 84 }, "4 x 1 1/3 in",
            { 419, 100 }, { 134, 100 } },
        { "no size text", { 2, 7, 400, 133, 419, 133, 16, 84 }, "", { 419, 100 }, { 133, 100 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LABELPITCH pitch = LABELPITCH::Of(c.layout, QString::fromLatin1(c.text));
        EXPECT_EQ(pitch.x, c.x);
        EXPECT_EQ(pitch.y, c.y);
    }
}

// Every stock the program ships has cells, and every cell lies on a letter
// sheet.
TEST(ShippedCatalogues, EveryLayoutFitsOnALetterSheet)
{
    const QString dir = QStringLiteral(KINFOLD_SHIPPED_DATA);
    const struct {
        const char* file;
        const char* key;
    } files[] = { { "KFLAB.INI", "NumLabels" }, { "KFNTAG.INI", "NumNameTags" } };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        const CLabelCatalogue catalogue(QDir(dir).filePath(QLatin1String(f.file)), QLatin1String(f.key));
        const auto rows = catalogue.Rows();
        ASSERT_GE(rows.size(), 3U);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.text.toStdString());
            EXPECT_EQ(row.text.count(QLatin1Char('\t')), 2);
            EXPECT_FALSE(row.text.contains(QStringLiteral("Unknown")));
            const Layout l = catalogue.Layout(row.id);
            ASSERT_TRUE(l.HasCells());
            EXPECT_GT(l.SizeX, 0);
            EXPECT_GT(l.SizeY, 0);
            EXPECT_GE(l.PitchX, l.SizeX);
            EXPECT_GE(l.PitchY, l.SizeY);
            EXPECT_GE(l.MarginsX, 0);
            EXPECT_GE(l.MarginsY, 0);
            EXPECT_LE(l.MarginsX + (l.NumCols - 1) * l.PitchX + l.SizeX, 850);
            EXPECT_LE(l.MarginsY + (l.NumRows - 1) * l.PitchY + l.SizeY, 1100);
        }
    }
}

// Every row of the shipped catalogues is a sheet sold for the purpose, named
// by its size and count, with that sheet's published numbers to within 0.01
// in; a third of an inch cannot be written in hundredths, so a cell's edges
// are held to 0.02 in of their place across the whole sheet.
TEST(ShippedCatalogues, EveryRowIsThePublishedSheetItNames)
{
    const QString dir = QStringLiteral(KINFOLD_SHIPPED_DATA);
    std::set<const PublishedStock*> seen;
    const struct {
        const char* file;
        const char* key;
    } files[] = { { "KFLAB.INI", "NumLabels" }, { "KFNTAG.INI", "NumNameTags" } };
    for (const auto& f : files) {
        const CLabelCatalogue catalogue(QDir(dir).filePath(QLatin1String(f.file)), QLatin1String(f.key));
        for (const auto& row : catalogue.Rows()) {
            SCOPED_TRACE(testing::Message() << f.file << ": " << row.text.toStdString());
            const PublishedStock* stock = nullptr;
            for (const PublishedStock& p : PublishedStocks())
                if (QLatin1String(p.file) == QLatin1String(f.file)
                    && row.text
                        == QStringList(
                            { QLatin1String(p.desc1), QLatin1String(p.desc2), QLatin1String(p.desc3) })
                               .join(QLatin1Char('\t')))
                    stock = &p;
            ASSERT_NE(stock, nullptr) << "a row that names no published sheet";
            EXPECT_TRUE(seen.insert(stock).second) << "two rows for one sheet";
            const Layout l = catalogue.Layout(row.id);
            EXPECT_EQ(l.NumCols, stock->cols);
            EXPECT_EQ(l.NumRows, stock->rows);
            const struct {
                const char* name;
                int hundredths;
                double inches;
            } values[] = {
                { "SizeX", l.SizeX, stock->width },
                { "SizeY", l.SizeY, stock->height },
                { "PitchX", l.PitchX, stock->cols > 1 ? stock->pitchX : l.PitchX / 100.0 },
                { "PitchY", l.PitchY, stock->rows > 1 ? stock->pitchY : l.PitchY / 100.0 },
                { "MarginsX", l.MarginsX, stock->left },
                { "MarginsY", l.MarginsY, stock->top },
            };
            for (const auto& v : values)
                EXPECT_LE(std::abs(v.hundredths / 100.0 - v.inches), 0.01 + 1e-9) << v.name;
            for (int c = 0; c < l.NumCols; ++c) {
                const double left = (l.MarginsX + c * l.PitchX) / 100.0;
                const double place = stock->left + c * stock->pitchX;
                EXPECT_LE(std::abs(left - place), 0.01 + 1e-9) << "column " << c + 1;
                EXPECT_LE(std::abs(left + l.SizeX / 100.0 - place - stock->width), 0.01 + 1e-9)
                    << "column " << c + 1;
            }
            for (int r = 0; r < l.NumRows; ++r) {
                const double top = (l.MarginsY + r * l.PitchY) / 100.0;
                const double place = stock->top + r * stock->pitchY;
                EXPECT_LE(std::abs(top - place), 0.02 + 1e-9) << "row " << r + 1;
                EXPECT_LE(std::abs(top + l.SizeY / 100.0 - place - stock->height), 0.02 + 1e-9)
                    << "row " << r + 1;
            }
        }
    }
    EXPECT_EQ(seen.size(), PublishedStocks().size()) << "a published sheet the catalogues lack";
}

} // namespace
