#pragma once
// Where the reports that clear the page layout and place everything on the
// sheet themselves (the tri-fold mailer, the certificate) may print.

#include "print/PageLayout.h"

class CPrintDoc;

// The sheet of a document's printer in printer pixels counted from the
// printable area's corner, as every output position is.  The printer's
// unprintable edge is kept, and never less than a quarter inch: a PDF file
// has no such edge, and a PDF printed later on a desk printer must lose
// nothing at the sheet's edges.
struct SheetArea {
    static constexpr int kEdgeDenominator = 4; // the least edge, 1/4 inch

    RECT paper; // the whole sheet
    RECT usable; // inside the printable area, at least the least edge from every side
    RECT centred; // usable with the larger edge of each pair on both sides: centred on the sheet

    static SheetArea Of(const CPrintDoc& doc);
};
