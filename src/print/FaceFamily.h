#pragma once
// The family and pitch of a typeface as the font configuration of the
// desktop classifies it, for the pitch-and-family byte of a font record.

#include <QString>

struct FACEFAMILY {
    int nFamily = 0; // kFamilyRoman .. kFamilyDecorative, 0 when unknown
    bool bFixedPitch = false;
    bool bKnown = false; // the desktop has a face of that name
};

// The generic family fontconfig files the face under (serif: roman,
// sans-serif: swiss, monospace: modern, cursive: script, fantasy:
// decorative) and whether the face is monospaced.
FACEFAMILY FaceFamilyOf(const QString& faceName);

// The pitch-and-family byte of a face: its family bits with fixed (1) or
// variable (2) pitch.
int PitchFamilyOfFace(const QString& faceName);
