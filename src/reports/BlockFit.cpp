#include "reports/BlockFit.h"

#include "print/PrintDoc.h"

#include <algorithm>

CSmallerFontSlots::CSmallerFontSlots(CPrintDoc& doc, int base, int firstSpare, int lastSpare)
    : m_doc(doc)
    , m_nBase(std::clamp(base, 0, CPrintDoc::kFontSlots - 1))
    , m_nNextSpare(std::clamp(firstSpare, 0, CPrintDoc::kFontSlots - 2))
    , m_nFloorSlot(std::clamp(lastSpare - 1, m_nNextSpare, CPrintDoc::kFontSlots - 2))
    , m_nProbeSlot(m_nFloorSlot + 1)
{
}

void CSmallerFontSlots::Make(int slot, int points)
{
    CPrintFont& f = m_doc.m_Fonts[static_cast<size_t>(slot)];
    f.m_Spec = m_doc.m_Fonts[static_cast<size_t>(m_nBase)].m_Spec;
    f.m_Spec.PointSize = points;
    if (m_doc.m_dcPrinter)
        f.CreateForDC(m_doc.m_dcPrinter, m_doc.m_dcPrinter);
}

int CSmallerFontSlots::Probe(int points)
{
    points = std::clamp(points, FloorPoints(), BasePoints());
    if (points == BasePoints())
        return m_nBase;
    Make(m_nProbeSlot, points);
    return m_nProbeSlot;
}

int CSmallerFontSlots::BasePoints() const
{
    return std::max(1, m_doc.m_Fonts[static_cast<size_t>(m_nBase)].m_Spec.PointSize);
}

int CSmallerFontSlots::FloorPoints() const
{
    return std::min(BasePoints(), kFloorPoints);
}

int CSmallerFontSlots::SlotFor(int points)
{
    points = std::clamp(points, FloorPoints(), BasePoints());
    if (points == BasePoints())
        return m_nBase;
    if (const auto it = m_slots.find(points); it != m_slots.end())
        return it->second;
    // The floor first, in its own slot, so that every size has a slot that
    // is no larger.
    if (!m_slots.count(FloorPoints())) {
        Make(m_nFloorSlot, FloorPoints());
        m_slots[FloorPoints()] = m_nFloorSlot;
    }
    if (points == FloorPoints())
        return m_nFloorSlot;
    if (m_nNextSpare < m_nFloorSlot) {
        Make(m_nNextSpare, points);
        m_slots[points] = m_nNextSpare;
        return m_nNextSpare++;
    }
    auto below = m_slots.lower_bound(points);
    --below; // the floor lies below every other size
    return below->second;
}

namespace {

// The block in one slot: each line as it stands, or wrapped at width.
QStringList LinesIn(CPrintDoc& doc, int slot, const QStringList& lines, int width, bool wrap, bool* fits)
{
    *fits = true;
    QStringList out;
    for (const QString& line : lines) {
        if (doc.TextWidth(slot, line) <= width) {
            out << line;
            continue;
        }
        if (!wrap) {
            *fits = false;
            return out;
        }
        const QStringList pieces = doc.WrapText(slot, line, width);
        for (const QString& piece : pieces)
            if (doc.TextWidth(slot, piece.trimmed()) > width)
                *fits = false;
        out << pieces;
    }
    return out;
}

// The step from line to line in a slot: its line height, scaled as asked.
int LineStep(CPrintDoc& doc, int slot, const LineStepRatio& step)
{
    const int lh = doc.m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
    return std::max(1, step.den > 0 ? lh * step.num / step.den : lh);
}

} // namespace

FittedBlock FitBlock(CPrintDoc& doc, CSmallerFontSlots& fonts, const QStringList& lines, int width,
    int height, BlockWrap wrap, const QString& cutMark, int maxLines, LineStepRatio step)
{
    QStringList text = lines;
    while (!text.isEmpty() && text.last().trimmed().isEmpty())
        text.removeLast();
    const int blankTail = static_cast<int>(lines.size() - text.size());

    // Sizes are tried in the probe slot; the one that fits gets a slot of
    // its own (or a smaller one, which fits all the more).
    auto tryAt = [&](int points, bool wrapped, FittedBlock* block) {
        const int probe = fonts.Probe(points);
        bool fits = true;
        QStringList out = LinesIn(doc, probe, text, width, wrapped, &fits);
        const int count = static_cast<int>(out.size());
        if (!fits || (maxLines > 0 && count > maxLines) || count * LineStep(doc, probe, step) > height)
            return false;
        const int slot = fonts.SlotFor(points);
        *block = FittedBlock { slot, out, LineStep(doc, slot, step), false };
        return true;
    };

    FittedBlock block;
    const int top = fonts.BasePoints();
    const int floor = fonts.FloorPoints();
    const bool wrapFirst = wrap == BlockWrap::First;
    for (int points = top; points >= floor; --points)
        if (tryAt(points, wrapFirst, &block))
            break;
    if (block.lines.isEmpty() && !text.isEmpty() && !wrapFirst)
        for (int points = top; points >= floor; --points)
            if (tryAt(points, true, &block))
                break;
    if (!block.lines.isEmpty() || text.isEmpty()) {
        if (text.isEmpty())
            block = FittedBlock { fonts.Base(), {}, LineStep(doc, fonts.Base(), step), false };
        // The blank lines at the end were no part of the fitting; they are
        // kept where there is room, as the text has them.
        for (int i = 0; i < blankTail && (block.lines.size() + 1) * block.lineHeight <= height; ++i)
            block.lines << QString();
        return block;
    }

    // Even the floor wrapped does not fit: the lines that do, the last one
    // marked.
    const int slot = fonts.SlotFor(floor);
    bool fits = true;
    const QStringList all = LinesIn(doc, slot, text, width, true, &fits);
    const int lh = LineStep(doc, slot, step);
    int room = std::max(1, height / lh);
    if (maxLines > 0)
        room = std::min(room, maxLines);
    block = FittedBlock { slot, all.mid(0, room), lh, all.size() > room };
    if (!block.cut)
        return block;
    QString& last = block.lines.last();
    while (!last.isEmpty() && doc.TextWidth(slot, last + cutMark) > width)
        last.chop(1);
    last = last.trimmed() + cutMark;
    return block;
}
