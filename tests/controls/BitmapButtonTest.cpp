/*
 * Tests a push button that shows a picture beside its text and takes text and tooltip from one
 * caption. A picture is looked up by its id, its background colour is made transparent, and the
 * button then places it relative to the text by the two alignments. The tests follow that path,
 * checking the masking step also on a small image of known pixels.
 */
#include "controls/ButtonBitmaps.h"
#include "controls/COXBitmapButton.h"

#include <QFontMetrics>
#include <QKeySequence>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(BitmapButton, CaptionGivesTextAndTooltip)
{
    struct Case {
        const char* caption;
        const char* text;
        const char* tip;
    };
    // The first line break divides text from tooltip, and later ones belong to the tooltip.
    // Without a break the tooltip is empty; with a leading one the text is.
    const Case cases[] = {
        { "&Add family\nAdd a family to your address book", "&Add family",
            "Add a family to your address book" },
        { "Close", "Close", "" },
        { "\nCalendar", "", "Calendar" },
        { "E&veryone\nUnmark every family\nin the list", "E&veryone", "Unmark every family\nin the list" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        COXBitmapButton button(QString::fromLatin1(c.caption), nullptr);
        EXPECT_EQ(button.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(button.toolTip(), QString::fromLatin1(c.tip));
        EXPECT_EQ(button.GetTooltipText(), QString::fromLatin1(c.tip));
    }
    COXBitmapButton button(QStringLiteral("&Find\nFind a person"), nullptr);
    // Switching the tooltip off must not lose its text, since switching it on again passes none.
    button.SetToolTip(false);
    EXPECT_EQ(button.toolTip(), QString());
    button.SetToolTip(true);
    EXPECT_EQ(button.toolTip(), QStringLiteral("Find a person"));
}

TEST(BitmapButton, TextKeepsItsMnemonic)
{
    COXBitmapButton button(QStringLiteral("&Delete family\nDelete the highlighted family"), nullptr);
    EXPECT_EQ(button.shortcut(), QKeySequence(Qt::ALT | Qt::Key_D));
    // A new caption must also replace the shortcut: Alt+D from "&Delete" gives way to Alt+N from
    // "o&nline".
    button.SetCaption(QStringLiteral("Find o&nline\nGo online to find a relative's address"));
    EXPECT_EQ(button.shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
}

TEST(BitmapButton, EveryProgramBitmapIsDrawnAndLightGreyIsTransparent)
{
    const int ids[] = { IDB_SELECT, IDB_UNMARK, IDB_ADD, IDB_DELETE, IDB_EDIT, IDB_PRINT, IDB_CLOSE,
        IDB_IMPORT, IDB_FIND, IDB_CALENDAR, IDB_MARK, IDB_FIND_ONLINE };
    // Collects the raw pixels of each picture. Equal pictures fall together in a set, so its size
    // reaches the number of ids only if all of them differ.
    std::set<QByteArray> pictures;
    for (const int id : ids) {
        SCOPED_TRACE(id);
        const QImage picture = ButtonBitmap(id);
        ASSERT_FALSE(picture.isNull());
        // The corner is background; something else is drawn on it.
        EXPECT_EQ(picture.pixelColor(0, 0), ButtonTransparentColor());
        COXBitmapButton button;
        ASSERT_TRUE(button.LoadBitmap(id));
        const QImage shown = button.image().toImage();
        EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
        // Counts fully opaque pixels. A picture that was blank, or masked away entirely, would
        // stay at 0.
        int opaque = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                opaque += qAlpha(shown.pixel(x, y)) == 255 ? 1 : 0;
        EXPECT_GT(opaque, 20);
        pictures.insert(
            QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
    }
    // Each button has a picture of its own.
    EXPECT_EQ(pictures.size(), std::size(ids));

    COXBitmapButton button;
    // An unknown id is reported by the return value and leaves the button without a picture.
    EXPECT_FALSE(button.LoadBitmap(12345));
    EXPECT_TRUE(button.image().isNull());
}

TEST(BitmapButton, OtherColoursSurviveTheMask)
{
    // RGB32 carries no transparency, so MaskColor has to return an image in a format that does.
    QImage image(4, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(192, 192, 192));
    // One step of blue away from the key colour: the match must be exact, with no tolerance.
    image.setPixel(1, 0, qRgb(192, 192, 193));
    image.setPixel(2, 0, qRgb(255, 0, 0));
    image.setPixel(3, 0, qRgb(0, 0, 0));
    const QImage masked = MaskColor(image, QColor(192, 192, 192));
    EXPECT_EQ(qAlpha(masked.pixel(0, 0)), 0);
    EXPECT_EQ(masked.pixel(1, 0), qRgba(192, 192, 193, 255));
    EXPECT_EQ(masked.pixel(2, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(masked.pixel(3, 0), qRgba(0, 0, 0, 255));
    // Another key colour leaves light grey alone.
    EXPECT_EQ(qAlpha(MaskColor(image, QColor(0, 0, 0)).pixel(0, 0)), 255);
}

TEST(BitmapButton, AlignmentPlacesThePicture)
{
    COXBitmapButton button(QStringLiteral("&Everyone\nMark every family in the list"), nullptr);
    button.LoadBitmap(IDB_MARK);
    button.resize(160, 80);

    // Centred and top-aligned: the picture above the text, both near the top.
    button.SetHorizontalAlignment(Qt::AlignHCenter);
    button.SetVerticalAlignment(Qt::AlignTop);
    // The rectangles depend on both alignments, so they are fetched again after each change.
    QRect image = button.imageRect();
    QRect text = button.textRect();
    EXPECT_LT(image.bottom(), text.top());
    // One pixel of play allows for rounding when the picture is centred on the middle at 80.
    EXPECT_NEAR(image.center().x(), button.width() / 2, 1);
    EXPECT_LT(image.top(), 10);

    // Right and centred vertically: the picture right of the text, mid-height.
    button.SetHorizontalAlignment(Qt::AlignRight);
    button.SetVerticalAlignment(Qt::AlignVCenter);
    image = button.imageRect();
    text = button.textRect();
    EXPECT_GT(image.left(), text.right());
    EXPECT_NEAR(image.center().y(), button.height() / 2, 1);

    // The hint leaves room for both.
    button.SetHorizontalAlignment(Qt::AlignHCenter);
    const QSize hint = button.sizeHint();
    EXPECT_GE(hint.height(), 24 + QFontMetrics(button.font()).height());
}

} // namespace
