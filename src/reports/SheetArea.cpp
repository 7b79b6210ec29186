#include "reports/SheetArea.h"

#include "print/PrintDoc.h"
#include "print/Units.h"

#include <algorithm>

SheetArea SheetArea::Of(const CPrintDoc& doc)
{
    const RECT& printable = doc.m_rcPrintable;
    QPoint offset;
    QSize sheet(printable.width(), printable.height());
    if (doc.m_pPrinter) {
        offset = doc.m_pPrinter->PrintingOffset();
        sheet = doc.m_pPrinter->PhysicalPageSize();
    }
    SheetArea area;
    area.paper = RECT { -offset.x(), -offset.y(), sheet.width() - offset.x(), sheet.height() - offset.y() };

    // Each edge's width from the paper's side: what the printer cannot reach,
    // or the least edge when that is wider.
    const int leastX = std::max(0, units::InchesToPixels(1, kEdgeDenominator, doc.m_nDpiX));
    const int leastY = std::max(0, units::InchesToPixels(1, kEdgeDenominator, doc.m_nDpiY));
    const int left = std::max(printable.left - area.paper.left, leastX);
    const int right = std::max(area.paper.right - printable.right, leastX);
    const int top = std::max(printable.top - area.paper.top, leastY);
    const int bottom = std::max(area.paper.bottom - printable.bottom, leastY);

    const auto inset = [&](int l, int t, int r, int b) {
        RECT rc { area.paper.left + l, area.paper.top + t, area.paper.right - r, area.paper.bottom - b };
        // A sheet smaller than its edges leaves an empty area at its middle.
        if (rc.right < rc.left)
            rc.left = rc.right = area.paper.left + area.paper.width() / 2;
        if (rc.bottom < rc.top)
            rc.top = rc.bottom = area.paper.top + area.paper.height() / 2;
        return rc;
    };
    area.usable = inset(left, top, right, bottom);
    const int sideX = std::max(left, right);
    const int sideY = std::max(top, bottom);
    area.centred = inset(sideX, sideY, sideX, sideY);
    return area;
}
