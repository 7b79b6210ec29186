/*
 * Searches for the smallest number of points to take off a block's fonts so that it fits its box.
 * Fit tries each shrink with the lines as given, then starts again from 0 with Break splitting
 * wide lines, so smaller unbroken type wins over larger broken type. SizeOf turns a shrink into
 * the size to measure with, and Height adds up the line steps.
 */
#include "print/BlockFit.h"

#include <QStringList>

#include <algorithm>
#include <limits>

CBlockFit::CBlockFit(std::vector<int> sizes, int floor)
    : m_sizes(std::move(sizes))
    , m_nFloor(std::max(1, floor))
{
    // The font furthest above the floor decides: sizes 12, 9 and 5 with floor 6 give 6, 3 and -1,
    // so the maximum is 6.
    for (const int size : m_sizes)
        m_nMaxShrink = std::max(m_nMaxShrink, size - m_nFloor);
}

int CBlockFit::SizeOf(int font, int shrink) const
{
    if (font < 0 || static_cast<size_t>(font) >= m_sizes.size())
        return m_nFloor;
    const int size = m_sizes[static_cast<size_t>(font)];
    // With floor 6, a 9 point font at shrink 4 stops at 6, while a 5 point font stays at 5 rather
    // than growing.
    return std::max(std::min(size, m_nFloor), size - shrink);
}

int CBlockFit::Height(const std::vector<FitLine>& lines, int shrink, CFitMeasure& measure) const
{
    long long height = 0;
    for (const FitLine& line : lines)
        height += measure.LineHeight(line.font, SizeOf(line.font, shrink));
    // The sum is capped, so a huge block cannot wrap to a negative height and seem to fit.
    return static_cast<int>(std::min<long long>(height, std::numeric_limits<int>::max()));
}

bool CBlockFit::Break(const std::vector<FitLine>& lines, int shrink, int width, CFitMeasure& measure,
    std::vector<FitLine>* out) const
{
    out->clear();
    for (const FitLine& line : lines) {
        const int size = SizeOf(line.font, shrink);
        if (measure.Width(line.font, size, line.text) <= width) {
            out->push_back(line);
            continue;
        }
        QString piece;
        for (const QString& word : line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (measure.Width(line.font, size, word) > width)
                return false;
            const QString longer = piece.isEmpty() ? word : piece + QLatin1Char(' ') + word;
            if (measure.Width(line.font, size, longer) <= width) {
                piece = longer;
                continue;
            }
            // The piece is full, so the word starts the next line: at width 10, one unit a
            // character, "aaa bbbb cc" becomes "aaa bbbb" and "cc".
            out->push_back({ line.font, piece });
            piece = word;
        }
        // A too-wide line of blanks alone has no words and still leaves one empty line here.
        out->push_back({ line.font, piece });
    }
    return true;
}

FittedBlock CBlockFit::Fit(const std::vector<FitLine>& lines, const std::function<QSize(int shrink)>& box,
    CFitMeasure& measure, const std::function<bool(int shrink)>& usable) const
{
    const auto fitsWidth = [&](int shrink, int width) {
        return std::all_of(lines.begin(), lines.end(), [&](const FitLine& line) {
            return measure.Width(line.font, SizeOf(line.font, shrink), line.text) <= width;
        });
    };
    // The largest shrink is tried without asking usable, so each pass has at least one candidate.
    const auto canUse = [&](int shrink) { return shrink == m_nMaxShrink || usable(shrink); };
    for (int shrink = 0; shrink <= m_nMaxShrink; ++shrink) {
        if (!canUse(shrink))
            continue;
        const QSize room = box(shrink);
        const int height = Height(lines, shrink, measure);
        if (fitsWidth(shrink, room.width()) && height <= room.height())
            return { shrink, lines, height, true };
    }
    std::vector<FitLine> broken;
    for (int shrink = 0; shrink <= m_nMaxShrink; ++shrink) {
        if (!canUse(shrink))
            continue;
        const QSize room = box(shrink);
        if (!Break(lines, shrink, room.width(), measure, &broken))
            continue;
        const int height = Height(broken, shrink, measure);
        if (height <= room.height())
            return { shrink, broken, height, true };
    }
    // Not even the floor holds it: there, broken at blanks where every word
    // fits, so what is lost is whole lines at the end rather than the end
    // of a line.
    const int width = box(m_nMaxShrink).width();
    // A failed Break leaves only part of the block in broken, hence the full replacement.
    if (!Break(lines, m_nMaxShrink, width, measure, &broken))
        broken = lines;
    return { m_nMaxShrink, broken, Height(broken, m_nMaxShrink, measure), false };
}
