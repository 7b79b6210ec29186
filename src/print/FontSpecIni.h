#pragma once

#include "print/FontSpec.h"

#include <QString>

class CIniFile;

// A FONTSPEC in a settings section: the keys FaceName, PointSize,
// PitchFamily, Italics, Underline and Bold, each behind an optional prefix
// ("HL", "Award", ...) where a section holds several fonts.  Superscript is
// never stored.  Missing keys keep the value of the default given.
FONTSPEC ReadFontSpec(const CIniFile& ini, const QString& section, const QString& prefix = QString(),
                      const FONTSPEC& fallback = FONTSPEC());
// Writes the six keys; false when the file could not be written.
bool WriteFontSpec(CIniFile& ini, const QString& section, const FONTSPEC& spec, const QString& prefix = QString());
