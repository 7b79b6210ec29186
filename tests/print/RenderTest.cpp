/*
 * Records pages on a print document, draws them into images and checks the result by probing
 * single pixels or counting dark ones. The fixture gives a test a fresh document with output
 * begun; the test records boxes, text and pictures with the Put calls, or hands raw records to
 * DrawRecords, and then draws through a paper or a screen target. On paper a printer pixel is an
 * image pixel, so expected positions come straight from the recorded coordinates. A screen target
 * scales, shifts and also shows the guides. Pictures and thumbnails live in the fixture's
 * temporary folder.
 */
#include "PrintTestSupport.h"
#include "TestSupport.h"

#include "platform/imaging/Imaging.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

// Pages of a 100-dpi printer drawn as they go to paper, one image pixel per
// printer pixel.
class RenderTest : public ::testing::Test {
protected:
    // MonoDoc(100) gives a sheet of 100 * 17 / 2 = 850 by 1100 pixels, the size of the image in
    // Render. The page rectangles follow from the layout, so they are computed after it is
    // replaced. If BeginOutput fails, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        m_doc = MonoDoc(100);
        m_doc->m_Layout = PAGELAYOUT::Zero();
        m_doc->ComputePageRects();
        ASSERT_TRUE(m_doc->BeginOutput('P'));
    }
    // Draws one recorded page on a white image. The screen target gets scale 1/1, no offset and
    // 100 dpi, so both kinds of target share the same coordinates and a test can probe the same
    // pixel in either. The photos flag is set on the target after it is made, and so holds for
    // this drawing alone.
    QImage Render(int page = 1, bool printing = true, bool photos = true)
    {
        QImage image(850, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        RENDERTARGET target
            = printing ? m_doc->PaperTarget() : m_doc->ScreenTarget(1, 1, QPoint(), 100, 100, &image);
        target.bPhotos = photos;
        m_doc->RenderPage(p, target, page);
        return image;
    }
    // Writes a picture of one plain colour, its format taken from the name's suffix, and returns
    // its path. A failed save is reported but the path still comes back.
    QString Picture(const QString& name, QColor colour, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.file(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Counts the pixels in area with a gray value under 128. QRect's bottom and right are the last
    // row and column inside it, hence the <=. The light grays 192 and 224 do not count, so a
    // result of 0 does not rule out a gray box or a guide; pure red does count, at gray 87. The
    // area must lie within the image.
    static int Dark(const QImage& image, QRect area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++n;
        return n;
    }
    // Members are destroyed in reverse order, so the document goes before the two folder objects.
    PrivateTempFolder m_temp;
    kftest::TempFolder m_dir;
    std::unique_ptr<CPrintDoc> m_doc;
};

} // namespace

TEST_F(RenderTest, BoxesLinesAndFills)
{
    // A box includes its right and bottom edges: 100 to 200 is black at 200 and white at 201. A
    // line instead leaves out its end, x + length.
    m_doc->PutRect(100, 100, 200, 150, QStringLiteral("G"));
    m_doc->PutRect(300, 100, 400, 150, QStringLiteral("N"));
    m_doc->PutHLine(100, 300, 50);
    m_doc->PutPreviewRect(500, 100, 600, 150, QString());
    const QImage image = Render();
    const struct {
        int x, y;
        QRgb colour;
    } pixels[] = {
        { 150, 125, qRgb(192, 192, 192) }, // gray fill
        { 100, 125, qRgb(0, 0, 0) }, // left and right edges are drawn
        { 200, 125, qRgb(0, 0, 0) }, { 201, 125, qRgb(255, 255, 255) }, { 150, 150, qRgb(0, 0, 0) },
        { 150, 151, qRgb(255, 255, 255) }, { 350, 125, qRgb(255, 255, 255) }, // no fill
        { 300, 125, qRgb(0, 0, 0) }, { 100, 300, qRgb(0, 0, 0) }, // a line of 50 covers 100..149
        { 149, 300, qRgb(0, 0, 0) }, { 150, 300, qRgb(255, 255, 255) },
        { 500, 125, qRgb(255, 255, 255) }, // guides never reach paper
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        // The mask drops the alpha byte, which an RGB32 image reports as 0xFF.
        EXPECT_EQ(image.pixel(p.x, p.y) & 0xFFFFFF, p.colour & 0xFFFFFF);
    }
    // On screen the guide shows in light gray and the pen is black again after it.
    m_doc->PutRect(700, 100, 750, 150, QString());
    m_doc->LoadPage(1);
    // Records are drawn in order, so the box at 700 comes after the guide and would show a pen
    // left light gray. Its left edge is the pixel probed for black.
    const QImage screen = Render(1, false);
    EXPECT_EQ(screen.pixel(500, 125) & 0xFFFFFF, qRgb(224, 224, 224) & 0xFFFFFF);
    EXPECT_EQ(screen.pixel(700, 125) & 0xFFFFFF, 0u);
}

TEST_F(RenderTest, TextSitsBelowItsTopAndClipTextStaysInItsBox)
{
    // The y of a text is the top of its character cell. SetJust applies to the texts put after it,
    // so the first MMMM still starts at x = 100 and just the last one ends at 700.
    m_doc->PutText(100, 200, QStringLiteral("MMMM"));
    // Thirty characters are far wider than the 30-pixel box, so without clipping they would run
    // well past x = 130, the first column that must stay white.
    m_doc->PutClipText(100, 400, 130, 430, QString(30, u'M'));
    m_doc->SetJust(2);
    m_doc->PutText(700, 600, QStringLiteral("MMMM"));
    const QImage image = Render();
    EXPECT_EQ(Dark(image, QRect(80, 170, 400, 29)), 0); // nothing above the cell's top
    EXPECT_GT(Dark(image, QRect(100, 200, 60, 20)), 0);
    EXPECT_GT(Dark(image, QRect(100, 400, 30, 20)), 0);
    EXPECT_EQ(Dark(image, QRect(130, 395, 400, 40)), 0); // clipped at its right edge
    // Right alignment ends the text at x.
    EXPECT_GT(Dark(image, QRect(650, 600, 50, 20)), 0);
    EXPECT_EQ(Dark(image, QRect(701, 595, 100, 30)), 0);
}

TEST_F(RenderTest, UpdatePositionDrawsAtTheCurrentPositionAndMovesIt)
{
    // With this setting the coordinates given to PutText are ignored: both calls pass 0, 0, yet
    // the text starts at the MoveTo point and the second piece follows the first. An unmoved
    // position would leave the second piece's area blank; use of 0, 0 would darken the left
    // margin.
    m_doc->SetJust(1);
    m_doc->MoveTo(100, 500);
    m_doc->PutText(0, 0, QStringLiteral("MM"));
    m_doc->PutText(0, 0, QStringLiteral("MM"));
    const QImage image = Render();
    // Measured on the printer, which matches the image pixel for pixel on paper. The two pieces of
    // two characters end at 100 + 4 * adv, and 2 pixels of slack are allowed after that.
    const int adv = Advance(*m_doc);
    EXPECT_EQ(Dark(image, QRect(0, 0, 90, 1100)), 0);
    EXPECT_GT(Dark(image, QRect(100 + 2 * adv, 500, 2 * adv, 20)), 0);
    EXPECT_EQ(Dark(image, QRect(100 + 4 * adv + 2, 490, 300, 40)), 0);
}

TEST_F(RenderTest, PicturesStretchedFittedAndSkipped)
{
    const QString red = Picture(QStringLiteral("rouge \u00e9t\u00e9.png"), Qt::red, QSize(10, 10));
    // The two numbers before the last argument choose the placing: -1 stretches to the whole box,
    // 0 centres and 1 aligns to the left or top. The square picture becomes 50 x 50 in a 100 x 50
    // box, so centred it covers x 325 to 375 and left-aligned 500 to 550. The path has a space and
    // accented letters, so it also has to survive being recorded and read back.
    m_doc->PutPhoto(100, 100, 200, 150, red, -1, -1, false);
    m_doc->PutPhoto(300, 100, 400, 150, red, 0, 0, false);
    m_doc->PutPhoto(500, 100, 600, 150, red, 1, 1, false);
    m_doc->PutPhoto(100, 300, 200, 350, m_dir.file("missing.png"), 0, 0, false);
    const QImage image = Render();
    EXPECT_EQ(image.pixel(105, 105), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(195, 145), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(310, 125), qRgb(255, 255, 255)); // fitted square, centred
    EXPECT_EQ(image.pixel(350, 125), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(505, 125), qRgb(255, 0, 0)); // fitted to the left edge
    EXPECT_EQ(image.pixel(560, 125), qRgb(255, 255, 255));
    // A missing file leaves its place without dark pixels and does not stop the rest of the page.
    EXPECT_EQ(Dark(image, QRect(90, 290, 120, 70)), 0);

    // Without preview pictures each is a light gray box of its fitted size.
    const QImage boxes = Render(1, false, false);
    EXPECT_EQ(boxes.pixel(350, 125), qRgb(192, 192, 192));
    EXPECT_EQ(boxes.pixel(310, 125), qRgb(255, 255, 255));
}

TEST_F(RenderTest, APictureThatFailsKeepsItsSlotAndManyPicturesFit)
{
    const QString red = Picture("red.png", Qt::red, QSize(4, 4));
    const QString blue = Picture("blue.png", Qt::blue, QSize(4, 4));
    QFile broken(m_dir.file("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing writes the buffered bytes out, so the drawing finds a file that exists but cannot be
    // decoded.
    broken.close();
    m_doc->PutPhoto(100, 100, 150, 150, m_dir.file("broken.png"), -1, -1, false);
    m_doc->PutPhoto(200, 100, 250, 150, red, -1, -1, false);
    // With the broken and the red picture this makes 33. The last one has i = 30 and starts at x =
    // 610, so the probe at 615 shows that the late pictures are drawn too.
    for (int i = 0; i < 31; ++i)
        m_doc->PutPhoto(10 + 20 * i, 700, 25 + 20 * i, 715, blue, -1, -1, false);
    m_doc->LoadPage(1);
    // The second pass draws from whatever the first one left loaded. The pictures after the broken
    // one must still match their own records, and the count must stay at 33 instead of growing
    // with another drawing.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const QImage image = Render(1, false);
        EXPECT_EQ(image.pixel(125, 125), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(225, 125), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(10 + 20 * 30 + 5, 705), qRgb(0, 0, 255));
    }
    EXPECT_EQ(m_doc->m_nPictures, 33);
}

TEST_F(RenderTest, PictureFitting)
{
    // The smaller of the two scales wins. A 10 x 10 picture grows by 5 to 50 x 50 and is centred
    // at 10 + (100 - 50) / 2 = 35. A 40 x 10 picture grows by 2.5 to 100 x 25, with its top at 20
    // + 25 / 2 = 32 in whole numbers.
    const RECT box { 10, 20, 110, 70 }; // 100 x 50
    const struct {
        int w, h, ncx, ncy;
        RECT out;
    } cases[] = {
        { 10, 10, 0, 0, { 35, 20, 85, 70 } },
        { 10, 10, 1, 0, { 10, 20, 60, 70 } },
        { 40, 10, 0, 0, { 10, 32, 110, 57 } },
        { 40, 10, 0, 1, { 10, 20, 110, 45 } },
        { 0, 10, 0, 0, { 10, 20, 10, 20 } }, // zero-sized pictures divide by nothing
        { 10, 0, 0, 0, { 10, 20, 10, 20 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(FitSizeInRect(c.w, c.h, box, c.ncx, c.ncy), c.out);
    }
    // An unreadable file gives the whole box back, unlike a zero size, which gives an empty
    // rectangle at the box's corner.
    EXPECT_EQ(FitPictureInRect(m_dir.file("none.png"), box, 0, 0), box);
    const QString wide = Picture("wide.png", Qt::green, QSize(40, 10));
    EXPECT_EQ(FitPictureInRect(wide, box, 0, 0), (RECT { 10, 32, 110, 57 }));
}

TEST_F(RenderTest, HeaderSwitchesSidesOnEvenPages)
{
    m_doc->m_Layout = PAGELAYOUT();
    m_doc->m_Layout.HeaderLeft = QStringLiteral("WWWW");
    m_doc->m_Layout.HeaderRight.clear();
    m_doc->m_Layout.FooterCenter.clear();
    m_doc->m_Layout.SwitchHeader = 1;
    // The rectangles from SetUp belong to the zero layout and must be computed again before
    // m_rcOdd is read.
    m_doc->ComputePageRects();
    m_doc->NewPage();
    const RECT rc = m_doc->m_rcOdd;
    const int mid = (rc.left + rc.right) / 2;
    // A drawing takes its page's text rectangle for itself: the document's
    // stays where the layout left it.
    const RECT layoutText { 1, 2, 3, 4 };
    m_doc->m_rcText = layoutText;
    const QImage odd = Render(1);
    const QImage even = Render(2);
    EXPECT_EQ(m_doc->m_rcText, layoutText);
    // The bands stop at row rc.top - 3, clear of the rule at rc.top - 1. The rule crosses both
    // halves and would otherwise spoil the checks for an empty side.
    const QRect leftBand(rc.left, 0, mid - rc.left, rc.top - 2);
    const QRect rightBand(mid, 0, rc.right - mid, rc.top - 2);
    EXPECT_GT(Dark(odd, leftBand), 0);
    EXPECT_EQ(Dark(odd, rightBand), 0);
    EXPECT_EQ(Dark(even, leftBand), 0);
    EXPECT_GT(Dark(even, rightBand), 0);
    // The rule is drawn just above the text rectangle.
    EXPECT_EQ(odd.pixel(mid, rc.top - 1), qRgb(0, 0, 0));
    EXPECT_EQ(odd.pixel(rc.right, rc.top - 1), qRgb(255, 255, 255));
}

TEST_F(RenderTest, ScreenScalingAndPrinterMetricsStay)
{
    QImage image(850, 1100, QImage::Format_RGB32);
    const RENDERTARGET screen = m_doc->ScreenTarget(1, 2, QPoint(8, 30), 96, 96, &image);
    // 100 printer pixels at 100 dpi are 96 at 96 dpi, halved to 48, plus the origin's 8. Lengths
    // such as LenX take no origin.
    EXPECT_EQ(screen.X(100), 96 / 2 + 8);
    EXPECT_EQ(screen.Y(-100), -96 / 2 + 30);
    EXPECT_EQ(screen.LenX(13), 6); // 12.48 -> 12 -> 6
    // Text is measured with the printer fonts, so a drawing at screen size must leave them as they
    // were.
    const int height = m_doc->m_Fonts[0].m_nHeight;
    const QFont printerFont = m_doc->m_Fonts[0].font();
    m_doc->PutText(100, 100, QStringLiteral("MMMM"));
    image.fill(Qt::white);
    QPainter p(&image);
    m_doc->RenderPage(p, screen, 1);
    p.end();
    EXPECT_GT(Dark(image, QRect(48 + 8, 48 + 30, 40, 20)), 0); // the text at half size
    EXPECT_EQ(m_doc->m_Fonts[0].m_nHeight, height);
    EXPECT_EQ(m_doc->m_Fonts[0].font(), printerFont);
}

TEST_F(RenderTest, SlotNumbersOutsideTheTenAreIgnored)
{
    // MonoDoc created this font at 12 points, so the test passes only if drawing picks up the
    // changed spec.
    m_doc->m_Fonts[3].m_Spec.PointSize = 40;
    QImage image(850, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Slot 3 is large; the bad slot numbers keep it.
    m_doc->DrawRecords(p, m_doc->PaperTarget(),
        QStringLiteral("FONT\f3\nFONT\f10\nFONT\f-1\nFONT\f99999999999\nTEXT\f100\f100\fMMMM\n"));
    p.end();
    // Rows 130 to 149 lie below a 12-point line starting at 100, about 17 pixels to the em at 100
    // dpi. A bad number falling back to another slot would leave them white.
    EXPECT_GT(Dark(image, QRect(100, 130, 100, 20)), 0); // 40 points reach far below the top
}

TEST_F(RenderTest, PreviewUsesAThumbnailMadeOnce)
{
    // Moves the cache into this test's folder; it has to happen before the first drawing makes the
    // thumbnail.
    qputenv("XDG_CACHE_HOME", m_dir.path().toUtf8());
    const QString big = Picture("big.png", Qt::green, QSize(600, 300));
    m_doc->PutPhoto(100, 100, 400, 250, big, -1, -1, true);
    m_doc->LoadPage(1);
    const QImage image = Render(1, false);
    // The thumbnail is a JPEG: green within its rounding.
    EXPECT_GT(qGreen(image.pixel(250, 175)), 240);
    EXPECT_LT(qRed(image.pixel(250, 175)), 16);
    const QString thumb = ThumbnailCachePath(big, m_dir.path() + "kinfold/");
    ASSERT_TRUE(QFileInfo::exists(thumb));
    const QImage small(thumb);
    // 600 x 300 is reduced by 5 to 120 x 60, keeping its proportions.
    EXPECT_EQ(small.size(), QSize(120, 60));
    const QDateTime made = QFileInfo(thumb).lastModified();
    // Loading the page again must find the stored thumbnail; an unchanged file time shows it was
    // not written anew. The loaded width of 120 shows that the preview holds the thumbnail, not
    // the full picture.
    m_doc->LoadPage(1);
    Render(1, false);
    EXPECT_EQ(QFileInfo(thumb).lastModified(), made);
    ASSERT_EQ(m_doc->m_Pictures.size(), 1u);
    EXPECT_EQ(m_doc->m_Pictures[0].nWidth, 120);
    qunsetenv("XDG_CACHE_HOME");
}

TEST_F(RenderTest, EverySlotFollowsTheZoomOnScreen)
{
    // Takes the first and the last slot. The paper drawing comes first so that a font kept from it
    // at full size would show: its 56-pixel line would run from 100 to about 156, into the rows
    // from 135 on that must be empty.
    for (int slot : { 0, 9 }) {
        SCOPED_TRACE(slot);
        m_doc->m_Fonts[static_cast<size_t>(slot)].m_Spec.PointSize = 40;
        const QString page = QStringLiteral("FONT\f%1\nTEXT\f200\f200\fMMMM\n").arg(slot);
        // Printed first at full size, then shown at half size.
        QImage paper(850, 1100, QImage::Format_RGB32);
        QPainter printer(&paper);
        m_doc->DrawRecords(printer, m_doc->PaperTarget(), page);
        printer.end();
        QImage image(850, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        m_doc->DrawRecords(p, m_doc->ScreenTarget(1, 2, QPoint(), 100, 100, &image), page);
        p.end();
        // At half size a 40-point line (56 pixels at 100 dpi) ends near 128.
        EXPECT_GT(Dark(image, QRect(100, 100, 100, 28)), 0);
        EXPECT_EQ(Dark(image, QRect(0, 135, 850, 100)), 0);
    }
}

TEST_F(RenderTest, ATargetScalesAsTheScreenOrThePaper)
{
    // The scaling needs no paint device, so none is passed.
    const RENDERTARGET screen = m_doc->ScreenTarget(1, 2, QPoint(8, 30), 96, 96, nullptr);
    EXPECT_FALSE(screen.bPaper);
    EXPECT_EQ(screen.X(100), 96 / 2 + 8);
    EXPECT_EQ(screen.Y(-100), -96 / 2 + 30);
    EXPECT_EQ(screen.LenX(13), 6); // 12.48 -> 12 -> 6
    EXPECT_EQ(screen.LenY(13), 6);
    const RENDERTARGET paper = m_doc->PaperTarget();
    EXPECT_TRUE(paper.bPaper);
    EXPECT_EQ(paper.X(100), 100);
    EXPECT_EQ(paper.Y(-100), -100);
    EXPECT_EQ(paper.LenX(13), 13);
    EXPECT_EQ(paper.fontDevice, m_doc->m_dcPrinter);
}

TEST_F(RenderTest, AScreenAtThePrintersResolutionDrawsThePaperWithItsGuides)
{
    m_doc->SetFont(0);
    m_doc->PutText(100, 100, QStringLiteral("MMMM"));
    m_doc->PutPreviewRect(50, 300, 300, 400, QString());
    m_doc->PutHLine(100, 500, 200);
    const auto draw = [this](bool paper, QPoint origin) {
        QImage image(850, 1100, QImage::Format_RGB32);
        // 100 dpi, as the printer: the screen's fonts are the paper's.
        image.setDotsPerMeterX(3937);
        image.setDotsPerMeterY(3937);
        image.fill(Qt::white);
        QPainter p(&image);
        m_doc->RenderPage(
            p, paper ? m_doc->PaperTarget() : m_doc->ScreenTarget(1, 1, origin, 100, 100, &image), 1);
        p.end();
        return image;
    };
    const QImage paper = draw(true, QPoint());
    const QImage screen = draw(false, QPoint());
    EXPECT_GT(Dark(paper, QRect(100, 100, 100, 30)), 0);
    EXPECT_EQ(paper.pixel(100, 500), qRgb(0, 0, 0));
    // The guide rectangle is drawn on the screen only.
    EXPECT_EQ(paper.pixel(50, 350), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(50, 350), qRgb(224, 224, 224));
    // Everywhere else the screen shows the paper's pixels.
    const auto withoutGuide = [](QImage image) {
        QPainter p(&image);
        // The guide includes its right and bottom edges, so 50 to 300 by 300 to 400 takes 251 x
        // 101 pixels. Both images are blanked alike, and the text and the line lie outside this
        // area.
        p.fillRect(QRect(50, 300, 251, 101), Qt::white);
        return image;
    };
    EXPECT_EQ(withoutGuide(screen), withoutGuide(paper));
    // The origin moves the whole drawing.
    const QImage moved = draw(false, QPoint(10, 20));
    // The compared part is 840 x 1080 because the shift pushes the last 10 columns and 20 rows off
    // the image.
    EXPECT_EQ(moved.copy(10, 20, 840, 1080), screen.copy(0, 0, 840, 1080));
}
