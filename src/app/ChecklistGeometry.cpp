/*
 * Places the checklist page within a client area and derives the scroll limits from that
 * rectangle, so painting and scrolling share one layout.
 */
#include "app/ChecklistGeometry.h"

#include <algorithm>

CChecklistGeometry::CChecklistGeometry(int lh, int cw, int nRows, QSize client)
    : m_lh(lh)
    , m_cw(cw)
    , m_client(client)
{
    m_nLeft = 0;
    m_nTop = lh / 2;
    m_nRight = 80 * cw;
    m_nBottom = lh / 2 + lh * (nRows + 3);
    // A window wider than the page shows the page centred.
    const int nSpare = (client.width() - 80 * cw) / 2;
    if (nSpare > 0) {
        m_nLeft += nSpare;
        m_nRight += nSpare;
    }
}

int CChecklistGeometry::HorzMax() const
{
    return NeedHorzBar() ? std::max(0, m_nRight - m_client.width()) : 0;
}

int CChecklistGeometry::VertMax() const
{
    // The added half line repeats the gap above the page below it: lh 16, 48 rows and a client 500
    // high give 824 + 8 - 500 = 332.
    return NeedVertBar() ? std::max(0, m_nBottom + m_lh / 2 - m_client.height()) : 0;
}

QPoint CChecklistGeometry::EffectiveOffset(QPoint pos) const
{
    return QPoint(std::clamp(pos.x(), 0, HorzMax()), std::clamp(pos.y(), 0, VertMax()));
}

int CChecklistGeometry::ClampedPosition(int pos, int d, int max)
{
    return std::clamp(pos - d, 0, std::max(0, max));
}
