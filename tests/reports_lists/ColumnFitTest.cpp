#include "reports/ColumnFit.h"

#include <gtest/gtest.h>

namespace {

// Every character ten units wide, a blank as well.
int Width(const QString& text)
{
    return static_cast<int>(text.size()) * 10;
}

} // namespace

TEST(ColumnFit, CellsEndWhereTheirColumnsEnd)
{
    const struct {
        const char* name;
        QStringList cells;
        std::vector<ColumnStop> stops;
        QStringList fitted;
    } cases[] = {
        // Left columns end a blank before the next stop; the last at the
        // text's right edge (200).
        { "left columns", { "abcdefgh", "ijklmnopqrstuvwxyz", "0123456789012345678901" },
            { { 0, 'L' }, { 50, 'L' }, { 120, 'L' } }, { "abcd", "ijklmn", "01234567" } },
        { "short texts stay whole", { "ab", "cd", "ef" }, { { 0, 'L' }, { 50, 'L' }, { 120, 'L' } },
            { "ab", "cd", "ef" } },
        // A right-aligned amount keeps its room; the text before it gives
        // way and ends a blank before the amount begins.
        { "text before an amount", { "abcdefghijklmnop", "12.50" }, { { 0, 'L' }, { 100, 'R' } },
            { "abcd", "12.50" } },
        // Right-aligned columns side by side: each reaches back to a blank
        // after the stop before it.
        { "amounts side by side", { "x", "1234567", "1234567" }, { { 0, 'L' }, { 60, 'R' }, { 120, 'R' } },
            { "", "123456", "12345" } },
        // A right-aligned column past the right edge is cut to the edge.
        { "stop past the edge", { "a", "123456789012345678901234567890" }, { { 0, 'L' }, { 300, 'R' } },
            { "a", "12345678901234567890" } },
        // An empty cell keeps its column empty: the text before it still
        // ends at its own column.
        { "empty neighbour", { "abcdefghij", "", "z" }, { { 0, 'L' }, { 50, 'L' }, { 120, 'L' } },
            { "abcd", "", "z" } },
        { "no room at all", { "abc", "def" }, { { 0, 'L' }, { 5, 'L' } }, { "", "def" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitRowCells(c.cells, c.stops, 200, 10, Width), c.fitted);
    }
}

TEST(ColumnFit, CutNeverSplitsACharacter)
{
    const QString text = QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("cd");
    auto units = [](const QString& t) { return static_cast<int>(t.size()) * 10; };
    EXPECT_EQ(CutToWidth(text, 30, units), QStringLiteral("ab"));
    EXPECT_EQ(CutToWidth(text, 40, units), text.left(4));
    EXPECT_EQ(CutToWidth(text, 0, units), QString());
    EXPECT_EQ(CutToWidth(text, -5, units), QString());
    EXPECT_EQ(CutToWidth(text, 1000, units), text);
}
