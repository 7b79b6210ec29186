/*
 * Paints borders into small images in memory and reads back single pixels, so that an edge one
 * pixel off is caught. Most tests draw one fixed box through a shared helper, and their
 * coordinates follow from that box and the offsets 3 and 2. Outline, fill, shadow and background
 * each have their own colour, so a wrong pixel also tells which part covered it. The remaining
 * tests check that the painter's state survives, that outlines keep their width under scaling, and
 * how colour values are packed.
 */
#include "util/DrawBorder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// These are opaque pixel values with red above green above blue, the form in which QImage::pixel
// returns them.
constexpr QRgb kBackground = 0xFF808080;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kFill = 0xFFFF0000;
constexpr QRgb kShadow = 0xFF0000FF;
// The same red and blue as kFill and kShadow in the packing DrawBorder takes, where red is the
// lowest byte. Change both forms together.
constexpr COLORREF kFillRef = RGB(255, 0, 0);
constexpr COLORREF kShadowRef = RGB(0, 0, 255);

QImage blank()
{
    // The size leaves a margin around everything drawn: with offsets 3 and 2 the widest shadow
    // ends at column 34.
    QImage image(48, 40, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before anything is compared.
    image.fill(kBackground);
    return image;
}

QImage draw(int style, int dx, int dy, bool shadow)
{
    QImage image = blank();
    QPainter painter(&image);
    // The corners are left 10, top 10, right 30 and bottom 20. The expected pixels in the tests
    // are worked out from these numbers, so moving the box means redoing them.
    DrawBorder(&painter, 10, 10, 30, 20, style, dx, dy, shadow, kFillRef, kShadowRef);
    return image;
}

struct PixelCase {
    int x;
    int y;
    QRgb colour;
};

// The last argument names the drawing in a failure message, since a coordinate alone would not
// tell which call went wrong.
void expectPixels(const QImage& image, std::initializer_list<PixelCase> cases, const char* what)
{
    for (const PixelCase& c : cases)
        EXPECT_EQ(image.pixel(c.x, c.y), c.colour) << what << " at " << c.x << "," << c.y;
}

// Right and bottom lie just outside the box: with right 30 and bottom 20 the outline's last column
// is 29 and its last row 19, and column 30 is still background.
TEST(DrawBorder, SingleOutlineCoversLeftToRightMinusOne)
{
    expectPixels(draw(BORDER_SINGLE, 3, 2, false),
        {
            { 10, 10, kBlack },
            { 29, 10, kBlack },
            { 10, 19, kBlack },
            { 29, 19, kBlack },
            { 20, 10, kBlack },
            { 20, 19, kBlack },
            { 10, 15, kBlack },
            { 29, 15, kBlack }, // the outline
            { 11, 11, kFill },
            { 28, 18, kFill },
            { 20, 15, kFill }, // the fill
            { 30, 15, kBackground },
            { 20, 20, kBackground },
            { 9, 15, kBackground },
            { 20, 9, kBackground },
        },
        "single");
}

// Each strip is one pixel thinner than its offset: dx 3 gives the two columns 30 and 31, and dy 2
// gives the single row 20. The strips start shifted by the offset, which leaves the near corners
// (12, 20) and (30, 11) clear.
TEST(DrawBorder, SingleAndDoubleShadowHasTwoStrips)
{
    expectPixels(draw(BORDER_SINGLE, 3, 2, true),
        {
            { 13, 20, kShadow },
            { 31, 20, kShadow }, // below, from left + dx
            { 30, 12, kShadow },
            { 31, 19, kShadow }, // right, from top + dy
            { 12, 20, kBackground },
            { 32, 20, kBackground },
            { 20, 21, kBackground },
            { 30, 11, kBackground },
            { 32, 15, kBackground },
        },
        "single shadow");
    // The double box's shadow follows its outer box (7, 8, 33, 22).
    expectPixels(draw(BORDER_DOUBLE, 3, 2, true),
        {
            { 10, 22, kShadow },
            { 34, 22, kShadow },
            { 33, 10, kShadow },
            { 34, 21, kShadow },
            { 9, 22, kBackground },
            { 35, 22, kBackground },
            { 20, 23, kBackground },
            { 33, 9, kBackground },
        },
        "double shadow");
}

// The inner outline is the box passed in, and the outer one lies dx and dy beyond it on every
// side: columns 7 to 32 and rows 8 to 21. The gap between them takes the fill colour.
TEST(DrawBorder, DoubleHasAnOuterAndAnInnerOutline)
{
    expectPixels(draw(BORDER_DOUBLE, 3, 2, false),
        {
            { 7, 8, kBlack },
            { 32, 8, kBlack },
            { 7, 21, kBlack },
            { 32, 21, kBlack }, // outer
            { 10, 10, kBlack },
            { 29, 10, kBlack },
            { 10, 19, kBlack },
            { 29, 19, kBlack }, // inner
            { 8, 9, kFill },
            { 31, 20, kFill },
            { 9, 15, kFill },
            { 20, 15, kFill },
            { 6, 15, kBackground },
            { 33, 15, kBackground },
            { 20, 7, kBackground },
            { 20, 22, kBackground },
        },
        "double");
    // With no offsets both outlines lie on the same rectangle.
    EXPECT_EQ(draw(BORDER_DOUBLE, 0, 0, false), draw(BORDER_SINGLE, 0, 0, false));
}

// The shape is a box with a piece of dx by dy cut from each corner. Its upper and lower arms span
// columns 10 to 29, its side arms rows 10 to 19, and the cut corners must show the background.
TEST(DrawBorder, IndentedCornersAndTheirThreeShadowStrips)
{
    expectPixels(draw(BORDER_INDENTED, 3, 2, false),
        {
            // The notched outline.
            { 10, 8, kBlack },
            { 29, 8, kBlack },
            { 10, 9, kBlack },
            { 29, 9, kBlack },
            { 7, 10, kBlack },
            { 32, 10, kBlack },
            { 7, 19, kBlack },
            { 32, 19, kBlack },
            { 10, 21, kBlack },
            { 29, 21, kBlack },
            { 8, 10, kBlack },
            { 31, 19, kBlack },
            { 10, 20, kBlack },
            { 20, 8, kBlack },
            { 20, 21, kBlack },
            // Inside the outline.
            { 20, 15, kFill },
            { 8, 15, kFill },
            { 31, 15, kFill },
            { 20, 9, kFill },
            { 20, 20, kFill },
            { 11, 11, kFill },
            { 28, 18, kFill },
            // The notches stay clear.
            { 8, 9, kBackground },
            { 9, 9, kBackground },
            { 31, 9, kBackground },
            { 8, 20, kBackground },
            { 31, 20, kBackground },
            { 6, 15, kBackground },
            { 33, 15, kBackground },
        },
        "indented");
    // The middle strip fills the lower right notch, columns 30 to 34 in rows 20 and 21, and joins
    // the other two. The outline at (30, 19) stays black beside it, and the lower left notch gets
    // no shadow.
    expectPixels(draw(BORDER_INDENTED, 3, 2, true),
        {
            { 13, 22, kShadow },
            { 31, 22, kShadow }, // below the lower arm
            { 30, 20, kShadow },
            { 34, 21, kShadow }, // in the lower right notch
            { 33, 12, kShadow },
            { 34, 20, kShadow }, // right of the right arm
            { 12, 22, kBackground },
            { 32, 22, kBackground },
            { 20, 23, kBackground },
            { 35, 15, kBackground },
            { 33, 11, kBackground },
            { 30, 19, kBlack },
            { 8, 20, kBackground },
        },
        "indented shadow");
}

TEST(DrawBorder, OtherStylesDrawNothingAndThePainterIsRestored)
{
    // The shadow is requested here too, so an unknown style must not leave even that behind.
    for (int style : { 0, 4, -1 }) {
        EXPECT_EQ(draw(style, 3, 2, true), blank()) << style;
    }
    // With no painter the call has to return without drawing; coming back from it is the whole
    // check.
    DrawBorder(nullptr, 0, 0, 10, 10, BORDER_SINGLE, 1, 1, true, kFillRef, kShadowRef);

    QImage image = blank();
    QPainter painter(&image);
    // Pen, brush and render hint differ from a new painter's defaults, so resetting to the
    // defaults instead of restoring the caller's state would fail.
    const QPen pen(Qt::green, 3);
    const QBrush brush(Qt::yellow, Qt::Dense4Pattern);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int style : { 0, 1, 2, 3 }) {
        BOXSTYLE box;
        box.nStyle = style;
        box.dx = 2;
        box.dy = 2;
        box.bShadow = true;
        DrawBorder(&painter, 5, 5, 20, 20, box);
        EXPECT_EQ(painter.pen(), pen) << style;
        EXPECT_EQ(painter.brush(), brush) << style;
        EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing)) << style;
    }
}

// The preview draws printer-pixel borders scaled down to the screen: the
// outline stays one screen pixel wide instead of vanishing or growing.
TEST(DrawBorder, OutlinesStayOneDevicePixelWhenScaled)
{
    for (qreal scale : { 0.1, 0.25, 2.0 }) {
        QImage image(240, 160, QImage::Format_RGB32);
        image.fill(kBackground);
        QPainter painter(&image);
        painter.scale(scale, scale);
        // Makes the box 100 device pixels in painter units: 1000 at scale 0.1, 400 at 0.25 and 50
        // at 2.0. On the image it then runs from about 10 to 100 across and 10 to 50 down at every
        // scale.
        const int size = static_cast<int>(100 / scale);
        DrawBorder(
            &painter, size / 10, size / 10, size, size / 2, BORDER_SINGLE, 0, 0, false, kFillRef, kShadowRef);
        painter.end();
        // This row lies near device row 30, between the top and bottom edges, so it crosses only
        // the left and right outlines.
        const int row = static_cast<int>(size * 0.3 * scale);
        int black = 0;
        int fill = 0;
        for (int x = 0; x < image.width(); ++x) {
            black += image.pixel(x, row) == kBlack;
            fill += image.pixel(x, row) == kFill;
        }
        // Two black pixels mean one for each side. The fill between them is nearly 90 pixels wide,
        // and the limit of 80 leaves room for rounding.
        EXPECT_EQ(black, 2) << scale;
        EXPECT_GT(fill, 80) << scale;
    }
}

// Red is the lowest byte, then green, then blue, so 0x12, 0x34, 0x56 pack to 0x00563412. Three
// different values are used because a swap of red and blue would not show with equal ones.
TEST(Colorref, ByteOrderOfTheStoredValue)
{
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(GetRValue(0x00563412u), 0x12);
    EXPECT_EQ(GetGValue(0x00563412u), 0x34);
    EXPECT_EQ(GetBValue(0x00563412u), 0x56);
    EXPECT_EQ(QColorToColorref(QColor(192, 192, 192)), RGB(192, 192, 192));
    EXPECT_EQ(ColorrefToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
}

} // namespace
