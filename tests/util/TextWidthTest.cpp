/*
 * Checks how text is measured, cut and fitted to a width, first with no device, where each
 * character counts as one unit, and then with a font on a painted image. FitTextToWidth keeps
 * whole words and falls back to a single first character, while TruncateToWidth cuts between
 * characters. The device test takes its widths from the painter's own font metrics rather than
 * from fixed pixel numbers.
 */
#include "util/TextWidth.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(FitTextToWidth, CountsCharactersWithoutADevice)
{
    struct Case {
        const char* text;
        int width;
        const char* expected;
    };
    // "Hello wonderful" is 15 characters, so 15 keeps both words and 12 drops back to "Hello".
    // Spaces at the ends don't count, but a run inside does: 5 + 3 + 9 = 17 fits in 19.
    const Case cases[] = {
        { "Hello wonderful world", 12, "Hello" },
        { "Hello wonderful world", 15,
            "Hello"
            " wonderful" },
        { "Hello wonderful world", 21, "Hello wonderful world" },
        { "  Hello wonderful world  ", 21, "Hello wonderful world" },
        { "Hello   wonderful world", 19, "Hello   wonderful" },
        { "Supercalifragilistic", 5, "S" },
        { "Supercalifragilistic words", 5, "S" },
        { "Hi there", 0, "" },
        { "", 3, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            FitTextToWidth(nullptr, QString::fromLatin1(c.text), c.width), QString::fromLatin1(c.expected))
            << c.text << " into " << c.width;
}

TEST(TextWidth, WithoutADeviceAndTruncation)
{
    EXPECT_EQ(GetTextWidth(nullptr, QString()), 0);
    EXPECT_EQ(GetTextWidth(nullptr, QStringLiteral("abc")), 3);
    EXPECT_EQ(TruncateToWidth(nullptr, 2, QStringLiteral("abcdef")), QStringLiteral("ab"));
    EXPECT_EQ(TruncateToWidth(nullptr, 10, QStringLiteral("abc")), QStringLiteral("abc"));
    // A null QString equals an empty one, so a negative width has to give no text.
    EXPECT_EQ(TruncateToWidth(nullptr, -1, QStringLiteral("abc")), QString());
}

TEST(FitTextToWidth, MeasuresOnTheDeviceGiven)
{
    QImage image(400, 100, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    QPainter painter(&image);
    painter.setFont(font);
    const QFontMetrics fm = painter.fontMetrics();

    const QString text = QStringLiteral("Hello wonderful world");
    const int helloWonderful = fm.horizontalAdvance(QStringLiteral("Hello wonderful"));
    EXPECT_EQ(GetTextWidth(painter, text), fm.horizontalAdvance(text));
    EXPECT_EQ(FitTextToWidth(painter, text, fm.horizontalAdvance(text)), text);
    EXPECT_EQ(FitTextToWidth(painter, text, helloWonderful), QStringLiteral("Hello wonderful"));
    // One pixel short loses the whole last word, not just its last letter.
    EXPECT_EQ(FitTextToWidth(fm, text, helloWonderful - 1), QStringLiteral("Hello"));
    // One overlong word is cut to its first character, and that only when it fits.
    EXPECT_EQ(FitTextToWidth(fm, QStringLiteral("Wonderful"), fm.horizontalAdvance(QStringLiteral("Wo"))),
        QStringLiteral("W"));
    EXPECT_EQ(FitTextToWidth(fm, QStringLiteral("Wonderful"), 1), QString());

    const QString cut = TruncateToWidth(fm, helloWonderful, text);
    EXPECT_TRUE(text.startsWith(cut));
    EXPECT_LE(fm.horizontalAdvance(cut), helloWonderful);
    // The cut is the longest start that fits: one more character goes over.
    EXPECT_GT(fm.horizontalAdvance(text.left(cut.size() + 1)), helloWonderful);
}

} // namespace
