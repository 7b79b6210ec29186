#include "MailerTestSupport.h"

#include "platform/printer/FixedPrinterDevice.h"
#include "platform/printer/QtPrinterDevice.h"
#include "reports/CertificateReport.h"
#include "store/StoreGlobals.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

using pagerec::Tag;

// The cleared layout on the test printer (portrait): a text rectangle of
// 4800 x 6300 at 600 dpi both ways.  W/85 = 56.47, H/17 = 370.6.
constexpr int kCx = 2400;
constexpr int kMiddle = 3150;

class CertificateTest : public MailerTest {
protected:
    std::unique_ptr<CPrintDoc> Build()
    {
        auto doc = Doc();
        doc->SetupPage(QStringLiteral("Certificate"));
        CCertificateReport report;
        EXPECT_TRUE(report.Build(doc.get()));
        return doc;
    }
    QString Pic(const char* name) const { return g_szProgramDir + QLatin1String(name); }
    QString Centred(CPrintDoc& doc, int slot, const QString& text, int y) const
    {
        return QStringLiteral("TEXT %1 %2|%3").arg(kCx - doc.TextWidth(slot, text) / 2).arg(y).arg(text);
    }
    // A line at the ribbon's height that a centred line would carry into the
    // ribbon's box: it ends a sixteenth of an inch left of the box (its left
    // edge at 2733).
    QString LeftOfRibbon(CPrintDoc& doc, int slot, const QString& text, int y) const
    {
        return QStringLiteral("TEXT %1 %2|%3")
            .arg(2733 - 600 / 16 - doc.TextWidth(slot, text))
            .arg(y)
            .arg(text);
    }
    static const QByteArray kFilled;
};

const QByteArray CertificateTest::kFilled
    = "[Certificate]\r\nAward=Sack Race Champ\r\nName=  Ann Adams  \r\nDate=July 4, 2026\r\n"
      "Signature=Bo Baker\r\nTitle=Reunion Chairman\r\n";

TEST_F(CertificateTest, OnePageWithEveryPartInItsPlace)
{
    SetContacts(
        QStringLiteral("Smith Reunion"), QStringLiteral("/pictures/logo.png"), QStringLiteral("PO Box 7"));
    WriteSettings(kFilled + "LeftMargin=300\r\nPrintFooter=1\r\n");
    auto doc = Build();
    EXPECT_EQ(doc->m_szTitle, QStringLiteral("Certificate"));
    EXPECT_EQ(doc->m_Layout, PAGELAYOUT::Zero());
    EXPECT_EQ(doc->m_nPageCount, 1);
    EXPECT_TRUE(m_waitSteps.isEmpty());
    EXPECT_TRUE(m_bWaitClosed);

    const int lhName = doc->m_Fonts[0].m_nLineHeight;
    const int lhText = doc->m_Fonts[1].m_nLineHeight;
    const QString star = Pic("star.png");
    QStringList expected { "FONT 1",
        // Ribbon: bottom 6300 - 370, 2594 high, right edge 4800 - 338,
        // two thirds of its height wide.
        QStringLiteral("FOTO 2733 3336 4462 5930 0 0 0|") + Pic("ribbon.png") };
    // Seven stars 395 square, from 169 every 677, their tops at 370.
    for (int x : { 169, 846, 1523, 2200, 2877, 3554, 4231 })
        expected << QStringLiteral("FOTO %1 370 %2 765 0 0 0|").arg(x).arg(x + 395) + star;
    expected << "FONT 2" << Centred(*doc, 2, QStringLiteral("Sack Race Champ"), 765 + 370) << "FONT 1";
    // The name (trimmed) with its bottom on the middle.
    expected << "FONT 0"
             << "JUST 8" << Centred(*doc, 0, QStringLiteral("Ann Adams"), kMiddle) << "FONT 1";
    // The date and the title lines reach down into the ribbon's height:
    // they keep out of its box.
    expected << LeftOfRibbon(*doc, 1, QStringLiteral("Presented July 4, 2026"), kMiddle + lhName)
             << LeftOfRibbon(*doc, 1, QStringLiteral("Smith Reunion"), kMiddle + lhName + lhText);
    // The star at the lower left, the signer's block beside it.
    expected << QStringLiteral("FOTO 169 5535 564 5930 0 0 0|") + star << "TEXT 662 5930|Reunion Chairman"
             << QStringLiteral("TEXT 662 %1|Bo Baker").arg(5930 - lhText)
             << QStringLiteral("HLIN 662 %1 %2").arg(5930 - 2 * lhText).arg(kCx - 662);
    // The logo in a square from 395 to 1242, centred on the middle.
    expected << "FOTO 395 2727 1242 3574 0 0 0|/pictures/logo.png";
    EXPECT_EQ(Records(doc->PageText(1)), expected);

    // Slot 0 the name font, 1 the text font, 2 the award font, as stored.
    const int points[] = { 36, 18, 50 };
    for (size_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(doc->m_Fonts[slot].m_Spec.PointSize, points[slot]) << slot;
        EXPECT_EQ(doc->m_Fonts[slot].m_Spec.Bold, 0) << slot;
        EXPECT_EQ(doc->m_Fonts[slot].m_Spec.FaceName, QStringLiteral("Times New Roman")) << slot;
    }
}

TEST_F(CertificateTest, EmptyRecipientDateAndLogo)
{
    SetContacts(QStringLiteral("Smith Reunion"), QString(), QString());
    WriteSettings("[Certificate]\r\nAward=Best Pie\r\nName=   \r\n");
    auto doc = Build();
    const int lhName = doc->m_Fonts[0].m_nLineHeight;
    const QStringList records = Records(doc->PageText(1));
    // A line of half the text width on the middle; the date line one name
    // font line below it, bottom aligned, "Presented " kept with its blank.
    const qsizetype line = records.indexOf(QStringLiteral("HLIN 1200 3150 2400"));
    ASSERT_GE(line, 0) << records.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(records.mid(line + 1, 3),
        QStringList({ "JUST 8", LeftOfRibbon(*doc, 1, QStringLiteral("Presented "), kMiddle + lhName),
            LeftOfRibbon(*doc, 1, QStringLiteral("Smith Reunion"),
                kMiddle + lhName + doc->m_Fonts[1].m_nLineHeight) }));
    EXPECT_FALSE(records.join(QLatin1Char('\n')).contains(QStringLiteral("FONT 0")));
    // No logo: the lower left star is the last picture.
    const QStringList photos = Records(doc->PageText(1), Tag::Photo);
    ASSERT_EQ(photos.size(), 1 + 7 + 1);
    EXPECT_TRUE(photos.last().startsWith(QStringLiteral("FOTO 169 5535 564 5930 ")));
}

TEST_F(CertificateTest, MissingPicturesAndNoReunionInformationStillGiveThePage)
{
    // The program folder holds no pictures and the reunion file no
    // CONTACTS record: the picture records are written all the same and
    // the title line is empty.
    WriteSettings(kFilled);
    auto doc = Build();
    const QStringList photos = Records(doc->PageText(1), Tag::Photo);
    EXPECT_EQ(photos.size(), 1 + 7 + 1);
    EXPECT_TRUE(photos[0].endsWith(QStringLiteral("|") + Pic("ribbon.png")));
    const QStringList texts = Records(doc->PageText(1), Tag::Text);
    ASSERT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts[3].endsWith(QStringLiteral("|")));
}

TEST_F(CertificateTest, FontsFromTheirOwnKeys)
{
    WriteSettings(kFilled
        + "FaceName=Liberation Sans\r\nPointSize=20\r\nBold=1\r\nAwardFaceName=Liberation Serif\r\n"
          "AwardPointSize=40\r\nAwardItalics=1\r\nNamePointSize=30\r\nNameUnderline=1\r\n");
    auto doc = Build();
    const FONTSPEC& name = doc->m_Fonts[0].m_Spec;
    const FONTSPEC& text = doc->m_Fonts[1].m_Spec;
    const FONTSPEC& award = doc->m_Fonts[2].m_Spec;
    EXPECT_EQ(name.PointSize, 30);
    EXPECT_EQ(name.Underline, 1);
    EXPECT_EQ(name.FaceName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(text.FaceName, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(text.PointSize, 20);
    EXPECT_EQ(text.Bold, 1); // kept as stored
    EXPECT_EQ(award.FaceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(award.PointSize, 40);
    EXPECT_EQ(award.Italics, 1);
    EXPECT_EQ(award.Bold, 0);
}

TEST_F(CertificateTest, LandscapeSheetScalesEveryPosition)
{
    WriteSettings(kFilled + "Orientation=1\r\n");
    auto doc = Build();
    // 6300 x 4800: W/85 = 74.1, H/17 = 282.4.
    EXPECT_EQ(doc->m_rcText, (RECT { 0, 0, 6300, 4800 }));
    const QStringList photos = Records(doc->PageText(1), Tag::Photo);
    ASSERT_EQ(photos.size(), 1 + 7 + 1);
    // Ribbon: bottom 4800 - 282, 1976 high, right 6300 - 444, 1317 wide.
    EXPECT_TRUE(photos[0].startsWith(QStringLiteral("FOTO 4539 2542 5856 4518 ")));
    // First star: 518 square at 222, 282; the seventh 6 x 889 further.
    EXPECT_TRUE(photos[1].startsWith(QStringLiteral("FOTO 222 282 740 800 ")));
    EXPECT_TRUE(photos[7].startsWith(QStringLiteral("FOTO 5556 282 6074 800 ")));
    // The lower left star (no logo without reunion information).
    EXPECT_TRUE(photos.last().startsWith(QStringLiteral("FOTO 222 4000 740 4518 ")));
}

// The certificate is centred on the sheet, not on the printable area, in
// both directions, and keeps at least a quarter inch from every side of the
// paper, also where the printer leaves no edge (a PDF file).  With no
// recipient, the line to write the name on is centred on the page's middle.
TEST_F(CertificateTest, CentredOnTheSheetInsideAQuarterInchEdge)
{
    SetContacts(QStringLiteral("Smith Reunion"), QString(), QString());
    WriteSettings("[Certificate]\r\nAward=Best Pie\r\n");
    const struct {
        const char* name;
        QRect printable; // on the 5100 x 6600 sheet at 600 dpi
        int edgeX, edgeY; // the larger edge of each pair, kept on both sides
    } cases[] = {
        { "a quarter inch all round", QRect(150, 150, 4800, 6300), 150, 150 },
        { "1/4 in at the top, 1/2 in at the bottom", QRect(150, 150, 4800, 6150), 150, 300 },
        { "1/2 in at the left, 1/4 in at the right", QRect(300, 150, 4650, 6300), 300, 150 },
        { "no edge at all", QRect(0, 0, 5100, 6600), 150, 150 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = std::make_unique<CPrintDoc>(
            std::make_unique<CFixedPrinterDevice>(600, 600, QSize(5100, 6600), c.printable));
        doc->SetupPage(QStringLiteral("Certificate"));
        CCertificateReport report;
        ASSERT_TRUE(report.Build(doc.get()));
        const int ox = c.printable.left();
        const int oy = c.printable.top();
        const int w = 5100 - 2 * c.edgeX;
        const std::vector<pagerec::PageRecord> lines = ReportTest::Records(doc->PageText(1), Tag::HLine);
        ASSERT_FALSE(lines.empty());
        // The recipient's line: half the width, its middle at the sheet's.
        const pagerec::PageRecord& line = lines.front();
        EXPECT_EQ(line.num(2), w / 2);
        EXPECT_NEAR(line.num(0) + ox + line.num(2) / 2, 2550, 1);
        EXPECT_NEAR(line.num(1) + oy, 3300, 1);
        // The stars across the top start the page's fractions from its edge:
        // the first 3/85 of the width in, the row 1/17 of the height down.
        const std::vector<pagerec::PageRecord> photos = ReportTest::Records(doc->PageText(1), Tag::Photo);
        ASSERT_GE(photos.size(), 2U);
        EXPECT_EQ(photos[1].num(0) + ox, c.edgeX + 3 * w / 85);
        EXPECT_EQ(photos[1].num(1) + oy, c.edgeY + (6600 - 2 * c.edgeY) / 17);
        // Every picture lies inside the kept edge.
        for (const pagerec::PageRecord& r : photos) {
            SCOPED_TRACE(r.text.toStdString());
            EXPECT_GE(r.num(0) + ox, c.edgeX);
            EXPECT_GE(r.num(1) + oy, c.edgeY);
            EXPECT_LE(r.num(2) + ox, 5100 - c.edgeX);
            EXPECT_LE(r.num(3) + oy, 6600 - c.edgeY);
        }
    }
}

TEST_F(CertificateTest, TheShippedPicturesAreDrawn)
{
    // The program's own pictures, on a 100 dpi printer so the page image
    // stays small.
    g_szProgramDir = QStringLiteral(KINFOLD_TEST_DATA_DIR "/");
    SetContacts(QStringLiteral("Smith Reunion"), QString(), QString());
    WriteSettings(kFilled);
    auto doc = std::make_unique<CPrintDoc>(
        std::make_unique<CFixedPrinterDevice>(100, 100, QSize(850, 1100), QRect(25, 25, 800, 1050)));
    doc->SetupPage(QStringLiteral("Certificate"));
    CCertificateReport report;
    ASSERT_TRUE(report.Build(doc.get()));

    QImage image(800, 1050, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        doc->RenderPage(p, doc->PaperTarget(), 1);
    }
    const std::vector<pagerec::PageRecord> records = pagerec::ParsePage(doc->PageText(1));
    int pictures = 0;
    for (const pagerec::PageRecord& r : records) {
        if (r.tag != Tag::Photo)
            continue;
        ++pictures;
        SCOPED_TRACE(r.text.toStdString());
        const QRect area(QPoint(r.num(0), r.num(1)), QPoint(r.num(2) - 1, r.num(3) - 1));
        int painted = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ++painted;
        EXPECT_GT(painted, area.width() * area.height() / 10);
    }
    EXPECT_EQ(pictures, 1 + 7 + 1);
}

} // namespace

TEST_F(CertificateTest, ALineWiderThanThePageIsPrintedSmallerUntilItFits)
{
    SetContacts(QString(100, u'W'), QString(), QString());
    WriteSettings(QByteArray("[Certificate]\r\nAward=") + QByteArray(100, 'W')
        + "\r\nName=" + QByteArray(70, 'W') + "\r\nDate=" + QByteArray(20, 'W')
        + "\r\nSignature=" + QByteArray(70, 'W') + "\r\nTitle=" + QByteArray(70, 'W') + "\r\n");
    auto doc = Build();
    const RECT text = doc->m_rcText;
    int slot = 0;
    int texts = 0;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(doc->PageText(1))) {
        if (r.tag == Tag::Font)
            slot = r.num(0);
        if (r.tag != Tag::Text)
            continue;
        ++texts;
        SCOPED_TRACE(r.text.toStdString());
        // Every line lies inside the page's text area, none cut.
        EXPECT_GE(r.num(0), text.left);
        EXPECT_LE(r.num(0) + doc->TextWidth(slot, r.text), text.right);
        EXPECT_GE(doc->m_Fonts[static_cast<size_t>(slot)].m_Spec.PointSize, 1);
    }
    EXPECT_EQ(texts, 6);
    EXPECT_LT(doc->m_Fonts[2].m_Spec.PointSize, 50);
}

namespace {

// A pixel of a picture, not of black text: a strong colour.
bool Coloured(QRgb p)
{
    const int hi = std::max({ qRed(p), qGreen(p), qBlue(p) });
    const int lo = std::min({ qRed(p), qGreen(p), qBlue(p) });
    return hi - lo > 80;
}

} // namespace

// Long lines beside the shipped pictures and a reunion logo, on Letter and
// A4 with the text font at 10 to 24 points (the name font twice that):
// in the printed PDF no word box meets the box a picture lands in, none
// holds a coloured pixel of the page's rendering, no word meets another and
// every word is there whole.
TEST_F(CertificateTest, NoWordOfThePrintedPdfMeetsAPicture)
{
    g_szProgramDir = QStringLiteral(KINFOLD_TEST_DATA_DIR "/");
    const QString logo = m_dir.file(QStringLiteral("logo.png"));
    {
        QImage red(300, 300, QImage::Format_RGB32);
        red.fill(qRgb(220, 20, 20));
        ASSERT_TRUE(red.save(logo));
    }
    const QString title = QStringLiteral("Adams Family Reunion 2026 - Mwanza, Wisconsin");
    SetContacts(title, logo, QString());
    const QString award = QStringLiteral("Longest Distance Traveled");
    const QString name = QStringLiteral("Christopher and Elizabeth Montgomery-Whitfield");
    const QString signer = QStringLiteral("Bartholomew Featherstonehaugh-Smythe");
    const QString signerTitle = QStringLiteral("Chairman of the Reunion Committee");
    const QStringList expected = (award + u' ' + name + QStringLiteral(" Presented July 4, 2026 ") + title
        + u' ' + signer + u' ' + signerTitle)
                                     .split(u' ', Qt::SkipEmptyParts);
    const QByteArray saved = qgetenv("PAPERSIZE");
    int onBoxes = 0;
    int onInk = 0;
    int overlaps = 0;
    int missing = 0;
    for (const char* paper : { "letter", "a4" })
        for (int points : { 10, 14, 18, 24 }) {
            SCOPED_TRACE(
                QStringLiteral("%1, text at %2 pt").arg(QLatin1String(paper)).arg(points).toStdString());
            WriteSettings("[Certificate]\r\nAward=" + award.toLatin1() + "\r\nName=" + name.toLatin1()
                + "\r\nDate=July 4, 2026\r\nSignature=" + signer.toLatin1()
                + "\r\nTitle=" + signerTitle.toLatin1() + "\r\nPointSize=" + QByteArray::number(points)
                + "\r\nNamePointSize=" + QByteArray::number(2 * points) + "\r\n");
            qputenv("PAPERSIZE", paper);
            const QString pdf = m_dir.file(QStringLiteral("certificate.pdf"));
            QFile::remove(pdf);
            std::vector<QRectF> pictures; // in points on the paper
            {
                auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(pdf));
                ASSERT_TRUE(doc->m_bPrinterOK);
                doc->SetupPage(QStringLiteral("Certificate"));
                CCertificateReport report;
                ASSERT_TRUE(report.Build(doc.get()));
                const QPoint offset = doc->m_pPrinter->PrintingOffset();
                const double toPoints = 72.0 / doc->m_nDpiX;
                for (const pagerec::PageRecord& r : pagerec::ParsePage(doc->PageText(1))) {
                    if (r.tag != Tag::Photo)
                        continue;
                    const RECT landed
                        = FitPictureInRect(r.text, RECT { r.num(0), r.num(1), r.num(2), r.num(3) }, 0, 0);
                    pictures.push_back(
                        QRectF(QPointF(landed.left + offset.x(), landed.top + offset.y()) * toPoints,
                            QPointF(landed.right + offset.x(), landed.bottom + offset.y()) * toPoints));
                }
                ASSERT_EQ(PrintWhole(*doc), PrintResult::Printed);
            }
            ASSERT_EQ(pictures.size(), 1U + 7 + 1 + 1);
            const std::vector<PdfPage> pages = PdfPages(pdf);
            ASSERT_EQ(pages.size(), 1U);
            const PdfPage& page = pages[0];
            // The page drawn at 72 dpi: a pixel a point.
            int status = -1;
            kftest::runCommand(QStringLiteral("pdftoppm"),
                { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, m_dir.file(QStringLiteral("certificate")) },
                &status);
            ASSERT_EQ(status, 0);
            const QImage image(m_dir.file(QStringLiteral("certificate.png")));
            ASSERT_FALSE(image.isNull());
            QStringList found;
            for (size_t i = 0; i < page.words.size(); ++i) {
                const PdfWord& w = page.words[i];
                found << w.text;
                const QRectF box(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax));
                for (const QRectF& p : pictures)
                    if (box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(p)) {
                        ++onBoxes;
                        ADD_FAILURE() << w.text.toStdString() << " meets a picture";
                    }
                int ink = 0;
                for (int y = static_cast<int>(std::ceil(w.yMin)); y < static_cast<int>(w.yMax); ++y)
                    for (int x = static_cast<int>(std::ceil(w.xMin)); x < static_cast<int>(w.xMax); ++x)
                        if (image.valid(x, y) && Coloured(image.pixel(x, y)))
                            ++ink;
                if (ink > 0) {
                    ++onInk;
                    ADD_FAILURE() << w.text.toStdString() << " lies on a picture's ink";
                }
                for (size_t j = i + 1; j < page.words.size(); ++j) {
                    const PdfWord& b = page.words[j];
                    constexpr double kSlack = 0.5;
                    if (w.xMin + kSlack < b.xMax && b.xMin + kSlack < w.xMax && w.yMin + kSlack < b.yMax
                        && b.yMin + kSlack < w.yMax) {
                        ++overlaps;
                        ADD_FAILURE() << w.text.toStdString() << " meets " << b.text.toStdString();
                    }
                }
            }
            for (const QString& word : expected)
                if (!found.removeOne(word)) {
                    ++missing;
                    ADD_FAILURE() << "not printed whole: " << word.toStdString();
                }
        }
    if (saved.isNull())
        qunsetenv("PAPERSIZE");
    else
        qputenv("PAPERSIZE", saved);
    std::cout << "certificate words meeting a picture's box: " << onBoxes << ", on a picture's ink: " << onInk
              << ", meeting another word: " << overlaps << ", not printed whole: " << missing << "\n";
}
