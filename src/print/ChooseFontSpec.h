#pragma once

#include "print/FontSpec.h"

#include <QFont>

#include <functional>
#include <optional>

class QPaintDevice;

// Runs the font dialog on spec, starting at the size the spec has on dc.  On
// OK the spec takes the chosen face, whole points (10.5 becomes 10), weight,
// italic, underline and the pitch/family byte of the chosen face (from the
// desktop's font configuration, see FaceFamily.h) and the result is true; on
// Cancel the spec is unchanged and the result false.  Superscript is never
// touched.
bool ChooseFontSpec(const QPaintDevice* dc, FONTSPEC* spec);

// Test seam: the next ChooseFontSpec takes this answer instead of showing
// the dialog (nullopt = Cancel).  The QFont's pointSizeF is the chosen size.
void SetNextFontChoice(std::optional<QFont> choice);
