#pragma once

#include "print/FontSpec.h"

#include <QString>

class CIniFile;

// A FONTSPEC in a settings section: the keys FaceName, PointSize,
// PitchFamily, Italics, Underline and Bold, each behind an optional prefix
// ("HL", "Award", ...) where a section holds several fonts.  Superscript is
// never stored.  Missing keys keep the value of the default given, and so
// does a size that is no size (0, which is also what an unreadable value
// reads as, or below).
FONTSPEC ReadFontSpec(const CIniFile& ini, const QString& section, const QString& prefix = QString(),
    const FONTSPEC& fallback = FONTSPEC());
// The order in which the size and the pitch keys are written: the report
// sections write PointSize first, the page layout's section fonts
// PitchFamily first.
enum class FontKeyOrder { SizeFirst, PitchFirst };
// Writes the six keys, FaceName first and then Italics, Underline and Bold
// after the size and pitch; false when the file could not be written.
bool WriteFontSpec(CIniFile& ini, const QString& section, const FONTSPEC& spec,
    const QString& prefix = QString(), FontKeyOrder order = FontKeyOrder::SizeFirst);
