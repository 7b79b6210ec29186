#pragma once
// The paper a sheet of labels or badge inserts comes on, and whether a
// layout's cells stay on it.

#include "reports/LabelLayout.h"

#include <QPageSize>

// Every stock of the label and name-tag catalogues is sold on US Letter
// sheets, so a layout prints on Letter whatever the printer's own paper.
QPageSize LabelStockPaper();

// True when every cell of the layout (hundredths of an inch from the paper's
// corner) lies on the paper: no cell starts before its left or top edge or
// ends past its right or bottom edge.  A layout without cells fits.
bool LayoutFitsPaper(const LABELLAYOUT& layout, const QPageSize& paper);
