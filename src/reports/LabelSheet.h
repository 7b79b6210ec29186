#pragma once
// Places one label after another on the sheets of a build.

#include "print/PageLayout.h"
#include "reports/LabelLayout.h"

#include <QPoint>

class CPrintDoc;

// The cells of a build's sheets: the layout in printer pixels, counted from
// the printable area, and the cell about to be filled.
class CLabelSheet {
public:
    // Converts layout (hundredths of an inch) at the document's resolution
    // and moves the margins by its printer's printing offset; the cells
    // step by pitch (the layout's own pitches when not given).
    CLabelSheet(const LABELLAYOUT& layout, const CPrintDoc& doc);
    CLabelSheet(const LABELLAYOUT& layout, const CPrintDoc& doc, const LABELPITCH& pitch);

    const LABELLAYOUT& Pixels() const { return m_px; }
    // Cells on one sheet (0 when the layout has none).
    long long CellsPerSheet() const;
    // The rectangle of cell i of a sheet, row by row.
    RECT CellRect(long long i) const;
    // The first cell for a first label at row and column (1-based); cell 0
    // when that lies outside the sheet.
    long long FirstCell(int startRow, int startCol) const;

    // Starts the first sheet at the first label's cell and puts its guides.
    void Begin(CPrintDoc& doc, int startRow, int startCol);
    // Before a label: a new page with its guides once the sheet is full.
    // The rectangle of the cell to fill; Next moves on.
    RECT Current(CPrintDoc& doc);
    void Next() { ++m_nCell; }
    long long Cell() const { return m_nCell; }

    // The light outline of every cell of the sheet that lies on the paper,
    // shown by the preview and never printed (columns outer, rows inner).
    void PutGuides(CPrintDoc& doc) const;

private:
    LABELLAYOUT m_px;
    LABELLAYOUT m_hundredths; // the layout as given
    LABELPITCH m_pitch; // the pitches the edges are worked from
    int m_nDpiX;
    int m_nDpiY;
    QPoint m_offset; // the printing offset, in pixels
    RECT m_rcPaper; // the paper, counted from the printable area
    long long m_nCell = 0;
};
