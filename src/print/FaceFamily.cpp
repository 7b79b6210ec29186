/*
 * Asks fontconfig which generic family a face belongs to and whether it is monospaced, and packs
 * the answer into one number. FaceFamilyOf uses one pattern twice: FamilyOfGeneric picks the
 * family from the names that substitution adds, then a font match tells whether the face is
 * installed and how it is spaced. PitchFamilyOfFace joins both results.
 */
#include "print/FaceFamily.h"

#include "print/FontSpec.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>

#include <memory>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

int FamilyOfGeneric(const QByteArray& name)
{
    if (name == "serif")
        return kFamilyRoman;
    if (name == "sans-serif" || name == "sans")
        return kFamilySwiss;
    if (name == "monospace" || name == "mono")
        return kFamilyModern;
    if (name == "cursive")
        return kFamilyScript;
    if (name == "fantasy")
        return kFamilyDecorative;
    return -1;
}

} // namespace

FACEFAMILY FaceFamilyOf(const QString& faceName)
{
    FACEFAMILY out;
    if (faceName.trimmed().isEmpty() || !FcInit())
        return out;
    const QByteArray face = faceName.toUtf8();
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return out;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.constData()));
    // The configuration's aliases put the face's generic family after it
    // ("Liberation Serif", ..., "serif", ...); the first generic one counts.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcChar8* value = nullptr;
    // The search starts at 1, so the entry at index 0 is never taken for a generic name. An index
    // past the last entry ends the loop.
    for (int i = 1; FcPatternGetString(pattern.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        const int family = FamilyOfGeneric(QByteArray(reinterpret_cast<const char*>(value)).toLower());
        if (family >= 0) {
            out.nFamily = family;
            break;
        }
    }
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (match && FcPatternGetString(match.get(), FC_FAMILY, 0, &value) == FcResultMatch) {
        // fontconfig answers with the nearest font even when the face is not installed, so only an
        // equal name proves that it is there.
        out.bKnown
            = QString::fromUtf8(reinterpret_cast<const char*>(value)).compare(faceName, Qt::CaseInsensitive)
            == 0;
        int spacing = FC_PROPORTIONAL;
        if (out.bKnown && FcPatternGetInteger(match.get(), FC_SPACING, 0, &spacing) == FcResultMatch)
            out.bFixedPitch = spacing >= FC_MONO;
    }
    // The spacing of a substitute says nothing about the face asked for, so an absent monospace
    // face gets its pitch from its family.
    if (out.nFamily == kFamilyModern && !out.bKnown)
        out.bFixedPitch = true;
    return out;
}

int PitchFamilyOfFace(const QString& faceName)
{
    const FACEFAMILY family = FaceFamilyOf(faceName);
    // An installed monospaced modern face gives 0x30 | 1 = 49; a face of unknown family gives 0 |
    // 2 = 2.
    return family.nFamily | (family.bFixedPitch ? kFixedPitch : kVariablePitch);
}
