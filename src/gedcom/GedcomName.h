#pragma once
// A person's name from a GEDCOM NAME line and its sub-lines, as the tables
// keep it: given names and surname.
//
// The surname stands between the slashes of the NAME value; a SURN line
// replaces it, but never drops a prefix that the value writes with it
// ("/van der Berg/" with SURN Berg stays "van der Berg"), an SPFX prefix
// goes before it ("van den" and "Berg" give "van den Berg"), and slashes
// round a prefix alone take the word after them in ("John /van der/ Berg").  The given
// names are the text before the surname, or a GIVN line.  A suffix, the text
// after the surname or an NSFX line, follows the given names after one
// blank ("John /Smith/ Jr." gives "John Jr.").  A name prefix (NPFX) or a
// second suffix that the name does not already hold is not used; the name
// says so, for the log.

#include <QString>
#include <QStringList>

#include <optional>

struct GedcomNameLines {
    QString value; // the NAME value
    std::optional<QString> givn, surn, spfx, npfx, nsfx; // its sub-lines, when present
};

struct GedcomName {
    QString given;
    QString surname;
    QStringList notUsed; // "NPFX Dr." for each part of the name left out
};

GedcomName ComposeGedcomName(const GedcomNameLines& lines);
