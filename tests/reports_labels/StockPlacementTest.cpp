// Prints mailing labels and name tags on every shipped stock to a PDF file
// through the program's own print path and reads the file back with poppler:
// the paper must be the stock's, every word (pdftotext -bbox) must lie inside
// its cell of the stock's published geometry, and every mark on the page
// (the page rendered by pdftoppm: text, badge borders and their shadows)
// must lie inside a cell, clear of its edges, so nothing crosses onto the
// next label.  Once on a printer that leaves no edge (a PDF file as it is)
// and once on one that leaves a quarter inch at every side, as desk printers
// do.

#include "LabelTestSupport.h"
#include "PublishedStock.h"

#include "platform/printer/QtPrinterDevice.h"
#include "reports/LabelCatalogue.h"
#include "reports/LabelLayout.h"
#include "reports/MailLabelsReport.h"
#include "reports/NameTagsReport.h"
#include "util/CIniFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// The PDF printer with an edge it cannot print on at every side of the
// paper, as a desk printer reports it.
class CEdgePdfPrinter : public CQtPrinterDevice {
public:
    CEdgePdfPrinter(const QString& pdf, double edgeInches)
        : CQtPrinterDevice(pdf)
        , m_edge(edgeInches)
    {
    }
    QRect PrintableArea() const override
    {
        const QSize sheet = PhysicalPageSize();
        const int ex = static_cast<int>(std::lround(DpiX() * m_edge));
        const int ey = static_cast<int>(std::lround(DpiY() * m_edge));
        return QRect(ex, ey, sheet.width() - 2 * ex, sheet.height() - 2 * ey);
    }

private:
    double m_edge;
};

struct Word {
    double xMin, yMin, xMax, yMax; // points from the page's top left corner
    QString text;
    int page;
};

struct PdfPages {
    std::vector<QSizeF> sizes; // points
    std::vector<Word> words;
};

// The pages and words of a PDF as pdftotext -bbox reads them.
PdfPages ReadWords(const QString& pdf)
{
    int status = -1;
    const QString xhtml = QString::fromUtf8(kftest::runCommand(
        QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") }, &status));
    EXPECT_EQ(status, 0);
    PdfPages pages;
    static const QRegularExpression element(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"
        "|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = element.globalMatch(xhtml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        pages.words.push_back({ m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5).toDouble(),
            m.captured(6).toDouble(), m.captured(7), static_cast<int>(pages.sizes.size()) });
    }
    return pages;
}

constexpr int kRenderDpi = 100;

// The first page of a PDF rendered in shades of gray by pdftoppm.
QImage RenderFirstPage(const QString& pdf, const QString& folder)
{
    const QString stem = QDir(folder).filePath(QStringLiteral("page"));
    int status = -1;
    kftest::runCommand(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-gray"), QStringLiteral("-f"),
            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
            pdf, stem },
        &status);
    EXPECT_EQ(status, 0);
    return QImage(stem + QStringLiteral(".pgm"));
}

struct Placement {
    const PublishedStock* stock;
    double edge; // inches the printer cannot print on at each side
};

std::string PlacementName(const ::testing::TestParamInfo<Placement>& info)
{
    const PublishedStock& s = *info.param.stock;
    QString name
        = QStringLiteral("%1_%2_%3_%4")
              .arg(QString::fromLatin1(s.file).section(QLatin1Char('.'), 0, 0), QString::fromLatin1(s.desc1),
                  QString::fromLatin1(s.desc2),
                  info.param.edge > 0 ? QStringLiteral("QuarterInchEdge") : QStringLiteral("NoEdge"));
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return name.toStdString();
}

std::vector<Placement> Placements()
{
    std::vector<Placement> all;
    for (const PublishedStock& s : PublishedStocks())
        for (double edge : { 0.0, 0.25 })
            all.push_back({ &s, edge });
    return all;
}

class StockPlacementTest : public LabelTest, public ::testing::WithParamInterface<Placement> {
protected:
    // The system's paper is A4, so a job that merely took the system's
    // paper would show on the stock's Letter sheet.
    void SetUp() override
    {
        LabelTest::SetUp();
        m_hadPaperSize = qEnvironmentVariableIsSet("PAPERSIZE");
        m_paperSize = qgetenv("PAPERSIZE");
        qputenv("PAPERSIZE", "a4");
    }
    void TearDown() override
    {
        if (m_hadPaperSize)
            qputenv("PAPERSIZE", m_paperSize);
        else
            qunsetenv("PAPERSIZE");
        LabelTest::TearDown();
    }

    // The cell of label k (0-based) in inches from the paper's corner.
    static QRectF PublishedCell(const PublishedStock& s, int k)
    {
        const int col = k % s.cols;
        const int row = k / s.cols;
        return QRectF(s.left + col * s.pitchX, s.top + row * s.pitchY, s.width, s.height);
    }
    // The catalogue number of the stock's row in the shipped catalogue,
    // copied into the program's folder; 0 when no row names it.
    int ShippedRow(const PublishedStock& s, LABELLAYOUT* layout) const
    {
        const QString shipped = QDir(QStringLiteral(KINFOLD_SHIPPED_DATA)).filePath(QLatin1String(s.file));
        const QString copy = m_program.file(QLatin1String(s.file));
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(shipped, copy));
        const bool labels = QLatin1String(s.file) == QLatin1String("KFLAB.INI");
        const CLabelCatalogue catalogue(
            copy, labels ? QStringLiteral("NumLabels") : QStringLiteral("NumNameTags"));
        const QString text
            = QStringList({ QLatin1String(s.desc1), QLatin1String(s.desc2), QLatin1String(s.desc3) })
                  .join(QLatin1Char('\t'));
        for (const auto& row : catalogue.Rows())
            if (row.text == text) {
                *layout = catalogue.Layout(row.id);
                return row.id;
            }
        return 0;
    }
    // The settings the dialog writes for the stock: its layout as the
    // catalogue holds it, the first label at row 1, column 1.
    void WriteStockSettings(const char* section, const char* idKey, int id, const LABELLAYOUT& layout) const
    {
        WriteSettings(QByteArray("[") + section
            + "]\r\nFilter=0\r\nIncludeCity=1\r\nStartRow=1\r\nStartCol=1\r\n" + idKey + "="
            + QByteArray::number(id) + "\r\n");
        CIniFile ini(SettingsPath());
        ASSERT_TRUE(WriteLayout(ini, QLatin1String(section), layout));
    }

private:
    bool m_hadPaperSize = false;
    QByteArray m_paperSize;
};

TEST_P(StockPlacementTest, EveryWordAndBorderLiesInsideItsCellOfThePublishedSheet)
{
    const PublishedStock& s = *GetParam().stock;
    LABELLAYOUT layout;
    const int id = ShippedRow(s, &layout);
    ASSERT_GT(id, 0) << "no catalogue row names this stock";
    const int cells = s.cols * s.rows;
    const bool labels = QLatin1String(s.file) == QLatin1String("KFLAB.INI");

    // One sheet full: label k carries words that each hold the number k + 1.
    for (int k = 1; k <= cells; ++k) {
        const QByteArray n = QByteArray::number(k).rightJustified(3, '0');
        const QByteArray surname = "S" + n, given = "G" + n, street = "A" + n, city = "C" + n;
        if (labels) {
            AddFamily({ surname.constData(), given.constData(), street.constData() });
        } else {
            const long family = AddFamily({ surname.constData(), "", "", city.constData() });
            AddPerson(family, { given.constData(), surname.constData() });
        }
    }
    const char* section = labels ? CMailLabelsReport::kSection : CNameTagsReport::kSection;
    WriteStockSettings(section, labels ? "LabelID" : "NameTagID", id, layout);

    const QString pdf = m_user.file(QStringLiteral("stock.pdf"));
    {
        auto doc = std::make_unique<CPrintDoc>(std::make_unique<CEdgePdfPrinter>(pdf, GetParam().edge));
        ASSERT_TRUE(doc->m_bPrinterOK);
        doc->SetupPage(QString::fromLatin1(section));
        if (labels) {
            CMailLabelsReport report;
            ASSERT_TRUE(report.Build(doc.get()));
        } else {
            CNameTagsReport report;
            ASSERT_TRUE(report.Build(doc.get()));
        }
        ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(doc->m_nPageCount, 1);
        ASSERT_EQ(PrintWhole(*doc), PrintResult::Printed);
    }

    // The stock's own paper, one sheet.
    const PdfPages pages = ReadWords(pdf);
    ASSERT_EQ(pages.sizes.size(), 1U);
    EXPECT_NEAR(pages.sizes[0].width(), s.paperWidth * 72, 0.5);
    EXPECT_NEAR(pages.sizes[0].height(), s.paperHeight * 72, 0.5);

    // Every word inside the cell of its label, to within 0.01 in.
    constexpr double kTolerance = 0.01 * 72;
    static const QRegularExpression number(QStringLiteral("(\\d{3})"));
    std::map<int, int> wordsOfLabel;
    for (const Word& w : pages.words) {
        SCOPED_TRACE(w.text.toStdString());
        const QRegularExpressionMatch m = number.match(w.text);
        ASSERT_TRUE(m.hasMatch()) << "a word of no label";
        const int k = m.captured(1).toInt() - 1;
        ASSERT_GE(k, 0);
        ASSERT_LT(k, cells);
        ++wordsOfLabel[k];
        const QRectF cell = PublishedCell(s, k);
        EXPECT_GE(w.xMin, cell.left() * 72 - kTolerance);
        EXPECT_GE(w.yMin, cell.top() * 72 - kTolerance);
        EXPECT_LE(w.xMax, cell.right() * 72 + kTolerance);
        EXPECT_LE(w.yMax, cell.bottom() * 72 + kTolerance);
    }
    // Name and street, or name and city: three words, or two and the city.
    ASSERT_EQ(wordsOfLabel.size(), static_cast<size_t>(cells));
    for (const auto& [k, count] : wordsOfLabel)
        EXPECT_EQ(count, 3) << "label " << k + 1;

    // Every mark on the sheet inside a cell and clear of its edges; a mark
    // in every cell.
    const QImage page = RenderFirstPage(pdf, m_user.path());
    ASSERT_FALSE(page.isNull());
    ASSERT_NEAR(page.width(), s.paperWidth * kRenderDpi, 1);
    constexpr double kClear = 0.03; // inches kept clear inside each cell's edges
    std::vector<int> marks(static_cast<size_t>(cells), 0);
    int outside = 0;
    QString firstOutside;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) >= 200)
                continue;
            const QPointF at((x + 0.5) / kRenderDpi, (y + 0.5) / kRenderDpi);
            // The cell whose column and row the point falls in, if any.
            const auto index = [](double v, double first, double pitch, int count) {
                const int i = pitch > 0 ? static_cast<int>(std::floor((v - first) / pitch)) : 0;
                return std::clamp(i, 0, count - 1);
            };
            const int k
                = index(at.y(), s.top, s.pitchY, s.rows) * s.cols + index(at.x(), s.left, s.pitchX, s.cols);
            const bool in = PublishedCell(s, k).adjusted(kClear, kClear, -kClear, -kClear).contains(at);
            if (!in) {
                if (outside++ == 0)
                    firstOutside = QStringLiteral("%1,%2 in").arg(at.x()).arg(at.y());
            } else {
                ++marks[static_cast<size_t>(k)];
            }
        }
    EXPECT_EQ(outside, 0) << "marks outside every cell, the first at " << firstOutside.toStdString();
    for (int k = 0; k < cells; ++k)
        EXPECT_GT(marks[static_cast<size_t>(k)], 0) << "nothing printed in cell " << k + 1;
}

// The cells the program lays out, as the guides of the built sheet show
// them, each edge within a hundredth of an inch of its published place (and
// the pixel a conversion may take), also at the far end of the sheet where
// a pitch that hundredths cannot hold would add up its rounding.
TEST_P(StockPlacementTest, EveryCellEdgeIsWithinAHundredthOfItsPublishedPlace)
{
    const PublishedStock& s = *GetParam().stock;
    LABELLAYOUT layout;
    const int id = ShippedRow(s, &layout);
    ASSERT_GT(id, 0) << "no catalogue row names this stock";
    const bool labels = QLatin1String(s.file) == QLatin1String("KFLAB.INI");
    const char* section = labels ? CMailLabelsReport::kSection : CNameTagsReport::kSection;
    WriteStockSettings(section, labels ? "LabelID" : "NameTagID", id, layout);

    auto doc = std::make_unique<CPrintDoc>(
        std::make_unique<CEdgePdfPrinter>(m_user.file(QStringLiteral("edges.pdf")), GetParam().edge));
    ASSERT_TRUE(doc->m_bPrinterOK);
    doc->SetupPage(QString::fromLatin1(section));
    if (labels) {
        CMailLabelsReport report;
        ASSERT_TRUE(report.Build(doc.get()));
    } else {
        CNameTagsReport report;
        ASSERT_TRUE(report.Build(doc.get()));
    }
    const auto guides = Records(doc->PageText(1), pagerec::Tag::PreviewRect);
    ASSERT_EQ(guides.size(), static_cast<size_t>(s.cols * s.rows));
    const QPoint offset = doc->m_pPrinter->PrintingOffset();
    const double dpiX = doc->m_nDpiX;
    const double dpiY = doc->m_nDpiY;
    double worst = 0;
    for (size_t j = 0; j < guides.size(); ++j) {
        // Columns outer, rows inner.
        const int col = static_cast<int>(j) / s.rows;
        const int row = static_cast<int>(j) % s.rows;
        SCOPED_TRACE(testing::Message() << "row " << row + 1 << ", column " << col + 1);
        const QRectF cell = PublishedCell(s, row * s.cols + col);
        const double edges[][2] = {
            { (guides[j].num(0) + offset.x()) / dpiX, cell.left() },
            { (guides[j].num(1) + offset.y()) / dpiY, cell.top() },
            { (guides[j].num(2) + offset.x()) / dpiX, cell.right() },
            { (guides[j].num(3) + offset.y()) / dpiY, cell.bottom() },
        };
        for (const auto& e : edges) {
            worst = std::max(worst, std::abs(e[0] - e[1]));
            EXPECT_LE(std::abs(e[0] - e[1]), 0.01 + 1 / std::min(dpiX, dpiY)) << e[0] << " in, not " << e[1];
        }
    }
    RecordProperty("worst_edge_drift_in", QString::number(worst, 'f', 4).toStdString());
}

INSTANTIATE_TEST_SUITE_P(ShippedStocks, StockPlacementTest, ::testing::ValuesIn(Placements()), PlacementName);

} // namespace
