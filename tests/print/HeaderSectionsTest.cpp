/*
 * Checks how the left, centre and right texts of a header line are fitted into 600 units. Each
 * case goes through FitHeaderSections with a made-up width measure, so the expected sizes and cuts
 * can be worked out by hand. Text and point size are both compared, since fitting may change
 * either.
 */
#include "print/HeaderSections.h"

#include <gtest/gtest.h>

namespace {

// Every character as wide as its size in points: ten characters at 10
// points are 100 units.
int Width(int, const QString& text, int pointSize)
{
    return static_cast<int>(text.size()) * pointSize;
}

QString Chars(int n)
{
    return QString(n, u'a');
}

} // namespace

TEST(HeaderSections, EachSectionKeepsToItsRoomSmallerThenCut)
{
    const QString ellipsis(QChar(0x2026));
    // The centre may fill its 200 units, while a side gives up the 10 unit gap and has 190. So 25
    // characters in the centre fit at 8 (200), and 30 at the side need 6 (180), as 7 would take
    // 210.
    const struct {
        const char* name;
        std::array<HeaderSection, 3> in;
        std::array<HeaderSection, 3> out;
    } cases[] = {
        // A line of 600 units: thirds of 200, 10 units apart.
        { "short sections stay as they are", { { { Chars(5), 10 }, { Chars(5), 10 }, { Chars(5), 10 } } },
            { { { Chars(5), 10 }, { Chars(5), 10 }, { Chars(5), 10 } } } },
        { "a section wider than its third gets a smaller size",
            { { { Chars(30), 10 }, { Chars(5), 10 }, { Chars(5), 10 } } },
            { { { Chars(30), 6 }, { Chars(5), 10 }, { Chars(5), 10 } } } },
        { "the largest size that fits", { { { Chars(5), 10 }, { Chars(25), 10 }, { Chars(5), 10 } } },
            { { { Chars(5), 10 }, { Chars(25), 8 }, { Chars(5), 10 } } } },
        // 100 characters at the floor (6) take 600: cut to 190 with the
        // ellipsis (31 characters and the ellipsis are 192: 30 and it).
        { "below the floor the text is cut, and says so",
            { { { Chars(100), 10 }, { Chars(5), 10 }, { Chars(5), 10 } } },
            { { { Chars(30) + ellipsis, 6 }, { Chars(5), 10 }, { Chars(5), 10 } } } },
        { "a section alone takes the whole line",
            { { { Chars(55), 10 }, { QString(), 10 }, { QString(), 10 } } },
            { { { Chars(55), 10 }, { QString(), 10 }, { QString(), 10 } } } },
        { "beside an empty centre each side takes half",
            { { { Chars(29), 10 }, { QString(), 10 }, { Chars(31), 10 } } },
            { { { Chars(29), 10 }, { QString(), 10 }, { Chars(31), 9 } } } },
        { "a size already below the floor stays", { { { Chars(50), 4 }, { Chars(5), 4 }, { Chars(5), 4 } } },
            { { { Chars(46) + ellipsis, 4 }, { Chars(5), 4 }, { Chars(5), 4 } } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Beside an empty centre a side has 300 less 10: 29 characters at 10 take exactly 290, and
        // 31 drop to 9 (279).
        const auto got = FitHeaderSections(c.in, 600, 10, Width);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].text, c.out[i].text) << i;
            EXPECT_EQ(got[i].pointSize, c.out[i].pointSize) << i;
        }
    }
}
