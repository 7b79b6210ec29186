/*
 * Stores a font as a group of prefixed keys in a settings section and reads it back. Reading
 * starts from a fallback and replaces what the section holds, repairing an empty name or a size
 * that is not positive. Writing takes the keys in a fixed order and ends at the first failure.
 */
#include "print/FontSpecIni.h"

#include "util/CIniFile.h"

FONTSPEC ReadFontSpec(
    const CIniFile& ini, const QString& section, const QString& prefix, const FONTSPEC& fallback)
{
    // Copying the whole fallback also carries over Superscript, for which there is no key.
    FONTSPEC spec = fallback;
    const QString face = ini.GetString(section, prefix + QStringLiteral("FaceName"), fallback.FaceName);
    // A hand-edited file may hold more than the record keeps.
    spec.FaceName = face.isEmpty() ? fallback.FaceName : face.left(FONTSPEC::kMaxFaceName);
    // A size of 0 or less would give no font to read: the default size.
    const int size = ini.GetInt(section, prefix + QStringLiteral("PointSize"), fallback.PointSize);
    spec.PointSize = size > 0 ? size : fallback.PointSize;
    spec.PitchFamily = ini.GetInt(section, prefix + QStringLiteral("PitchFamily"), fallback.PitchFamily);
    // Any value but 0 becomes 1, so specs that mean the same also compare equal.
    spec.Italics = ini.GetInt(section, prefix + QStringLiteral("Italics"), fallback.Italics) != 0 ? 1 : 0;
    spec.Underline
        = ini.GetInt(section, prefix + QStringLiteral("Underline"), fallback.Underline) != 0 ? 1 : 0;
    spec.Bold = ini.GetInt(section, prefix + QStringLiteral("Bold"), fallback.Bold) != 0 ? 1 : 0;
    return spec;
}

bool WriteFontSpec(
    CIniFile& ini, const QString& section, const FONTSPEC& spec, const QString& prefix, FontKeyOrder order)
{
    auto size = [&] { return ini.WriteInt(section, prefix + QStringLiteral("PointSize"), spec.PointSize); };
    auto pitch
        = [&] { return ini.WriteInt(section, prefix + QStringLiteral("PitchFamily"), spec.PitchFamily); };
    if (!ini.WriteString(section, prefix + QStringLiteral("FaceName"), spec.FaceName))
        return false;
    const bool written = order == FontKeyOrder::SizeFirst ? size() && pitch() : pitch() && size();
    // The chain short-circuits: once a write fails, the keys after it are not attempted.
    return written && ini.WriteInt(section, prefix + QStringLiteral("Italics"), spec.Italics)
        && ini.WriteInt(section, prefix + QStringLiteral("Underline"), spec.Underline)
        && ini.WriteInt(section, prefix + QStringLiteral("Bold"), spec.Bold);
}
