#pragma once
// The geometry of a sheet of labels or name-tag inserts, as the
// catalogues and the report settings hold it.

#include <QString>

#include <optional>
#include <utility>

class CIniFile;

// One sheet's layout: cells across and down, the size of a cell, the
// distance from one cell's edge to the next one's and the edges of the
// first column and row, measured from the paper's corner.  Lengths are
// hundredths of an inch in the catalogues and the settings, printer pixels
// (from the printable area's corner) once a build has converted them.
struct LABELLAYOUT {
    int NumCols = 3;
    int NumRows = 10;
    int SizeX = 263;
    int SizeY = 100;
    int PitchX = 275;
    int PitchY = 100;
    int MarginsX = 19;
    int MarginsY = 50;

    bool operator==(const LABELLAYOUT&) const = default;

    // Every field zero: what a layout text without values reads as.
    static LABELLAYOUT Zero() { return { 0, 0, 0, 0, 0, 0, 0, 0 }; }
    // A sheet needs at least one column and one row.
    bool HasCells() const { return NumCols > 0 && NumRows > 0; }
};

// Reads a catalogue's "Parm" text: eight values, each the text up to the
// next blank (the last one to the end of the text), cut to five characters
// and read as a decimal integer with an optional sign (anything else, or a
// missing value, is 0), in the order of the fields of LABELLAYOUT.
LABELLAYOUT ParseLayoutParm(const QString& parm);

// The keys of the layout fields in the report sections, in field order.
void ReadLayout(const CIniFile& ini, const QString& section, LABELLAYOUT& layout);
bool WriteLayout(CIniFile& ini, const QString& section, const LABELLAYOUT& layout);

// A length as a fraction of an inch.
struct InchFraction {
    long long num = 0;
    long long den = 100;
    bool operator==(const InchFraction&) const = default;
};

// The size of one cell as a catalogue row's "Desc3" text gives it: width
// "x" height "in", each a whole number, a fraction or both ("2 5/8 x 1 in",
// "1 3/4 x 1/2 in").  Nothing when the text holds no such size.
std::optional<std::pair<InchFraction, InchFraction>> ParseStockSize(const QString& desc3);

// The distance from one cell's edge to the next one's, across and down.
struct LABELPITCH {
    InchFraction x;
    InchFraction y;

    // The layout's pitches in hundredths, except where its cells touch (the
    // pitch is the size) and the stock's size in its text is a fraction that
    // hundredths only round: then that fraction, so no edge of a long column
    // of cells adds up the rounding (thirds of an inch).
    static LABELPITCH Of(const LABELLAYOUT& layout, const QString& desc3 = QString());
};
