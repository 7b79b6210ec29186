/*
 * Gives out the print document's font slots for text set at reduced sizes, and measures that text.
 * Measuring builds fonts of its own in m_fonts and takes no slot, so sizes can be tried freely.
 * Slot() looks for a slot that already holds the size, then takes a free one, then falls back to a
 * smaller size. Since slots are never returned, m_nNextFree only grows.
 */
#include "print/SizeSlots.h"

#include "print/PrintDoc.h"

#include <QFontMetrics>
#include <QPaintDevice>

#include <algorithm>

CSizeSlots::CSizeSlots(CPrintDoc& doc, std::vector<int> bases, int firstFree, const CBlockFit& fit)
    : m_doc(doc)
    , m_bases(std::move(bases))
    , m_fit(fit)
    , m_nNextFree(std::max(0, firstFree))
{
    for (size_t i = 0; i < m_bases.size(); ++i)
        Slot(static_cast<int>(i), fit.MaxShrink());
}

FONTSPEC CSizeSlots::SpecAt(int font, int pointSize) const
{
    const size_t i = static_cast<size_t>(std::clamp(font, 0, static_cast<int>(m_bases.size()) - 1));
    FONTSPEC spec = m_doc.m_Fonts[static_cast<size_t>(m_bases[i])].m_Spec;
    spec.PointSize = pointSize;
    return spec;
}

const QFont& CSizeSlots::FontAt(int font, int pointSize)
{
    const auto key = std::make_pair(font, pointSize);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.emplace(key, LogFontToQFont(SpecToLogFont(m_doc.m_dcPrinter, SpecAt(font, pointSize))))
                 .first;
    // The reference outlives later insertions, because a std::map does not move its elements.
    return it->second;
}

int CSizeSlots::Width(int font, int pointSize, const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Without a printer a character is one unit wide and a line one unit high, so the fit counts
    // characters and lines.
    if (!m_doc.m_dcPrinter)
        return static_cast<int>(text.size());
    return QFontMetrics(FontAt(font, pointSize), m_doc.m_dcPrinter).horizontalAdvance(text);
}

int CSizeSlots::LineHeight(int font, int pointSize)
{
    if (!m_doc.m_dcPrinter)
        return 1;
    const QFontMetrics fm(FontAt(font, pointSize), m_doc.m_dcPrinter);
    // QFontMetrics::height() leaves out the leading, so it is added here.
    return fm.height() + fm.leading();
}

int CSizeSlots::AveCharWidth(int font, int pointSize)
{
    if (!m_doc.m_dcPrinter)
        return 1;
    return QFontMetrics(FontAt(font, pointSize), m_doc.m_dcPrinter).averageCharWidth();
}

// A base slot that already has the wanted size is used as it is and costs no new slot.
int CSizeSlots::Given(int font, int pointSize) const
{
    if (font >= 0 && static_cast<size_t>(font) < m_bases.size()
        && m_doc.m_Fonts[static_cast<size_t>(m_bases[static_cast<size_t>(font)])].m_Spec.PointSize
            == pointSize)
        return m_bases[static_cast<size_t>(font)];
    const auto it = m_given.find({ font, pointSize });
    return it == m_given.end() ? -1 : it->second;
}

// Only counts and gives nothing out. With two slots free, two fonts lacking their size pass and
// three do not.
bool CSizeSlots::Usable(int shrink) const
{
    int lacking = 0;
    for (size_t i = 0; i < m_bases.size(); ++i) {
        const int font = static_cast<int>(i);
        if (Given(font, m_fit.SizeOf(font, shrink)) < 0)
            ++lacking;
    }
    return lacking <= CPrintDoc::kFontSlots - m_nNextFree;
}

int CSizeSlots::Give(int font, int pointSize)
{
    if (m_nNextFree >= CPrintDoc::kFontSlots)
        return -1;
    const int slot = m_nNextFree++;
    CPrintFont& f = m_doc.m_Fonts[static_cast<size_t>(slot)];
    f.m_Spec = SpecAt(font, pointSize);
    if (m_doc.m_dcPrinter)
        f.CreateForDC(m_doc.m_dcPrinter, m_doc.m_dcPrinter);
    m_given[{ font, pointSize }] = slot;
    return slot;
}

int CSizeSlots::Slot(int font, int shrink)
{
    const int size = m_fit.SizeOf(font, shrink);
    if (const int slot = Given(font, size); slot >= 0)
        return slot;
    if (const int slot = Give(font, size); slot >= 0)
        return slot;
    // No slot left: the largest size below that has one, which fits too.
    int best = -1;
    int bestSize = 0;
    // With 8 and 10 given to this font and 12 wanted, the slot of size 10 is taken.
    for (const auto& [key, slot] : m_given)
        if (key.first == font && key.second < size && key.second > bestSize) {
            best = slot;
            bestSize = key.second;
        }
    if (best >= 0)
        return best;
    return m_bases[static_cast<size_t>(std::clamp(font, 0, static_cast<int>(m_bases.size()) - 1))];
}
