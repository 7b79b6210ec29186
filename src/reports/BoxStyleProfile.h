#pragma once
// The box style of the name tags, kept in the section "BoxStyle" of the
// user's profile: Style, Shadow, BoxRed/Green/Blue and
// ShadowRed/Green/Blue.

#include "util/BoxStyle.h"

#include <QString>

// The profile file in the user's data folder.
QString BoxStyleProfilePath();

// Fills the style, shadow flag and colours of *style from the profile
// (defaults: indented corners with a shadow, white box, light grey
// shadow); each colour component keeps its low eight bits.  The offsets
// dx and dy are left as they are.
void LoadBoxStyle(BOXSTYLE* style, const QString& profilePath = BoxStyleProfilePath());
// Writes the eight keys; false when the profile could not be written.
bool SaveBoxStyle(const BOXSTYLE& style, const QString& profilePath = BoxStyleProfilePath());
