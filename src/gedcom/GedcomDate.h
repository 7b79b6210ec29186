#pragma once
// GEDCOM date values in the stored form YYYYMMDD (00 for a month or day not
// given).
//
// The GEDCOM words around a date are read first: ABT, CAL, EST, BEF, AFT
// and INT (and "c.", "about" and the like) are passed over, a range (BET x
// AND y, FROM x TO y) gives its first date, a dual year (1699/00, 1942/1943)
// its first year, and the Gregorian and Julian calendar escapes are
// dropped.  What is left goes through ParseDate only when it ends in a year
// and every word in it is a month: one of GEDCOM's twelve (JAN ... DEC) or
// its English name.  A phrase that holds no date ("UNKNOWN", "Private",
// "(Living)"), a date without a year, another calendar, a date before the
// common era or a month word of another language ("12 OKT 1980") give no
// date at all.

#include <QString>

// True and the stored date in out; false (out untouched) when the value
// holds no date.  When it is a date but for a word that is no month,
// *unknownMonth receives that word (it is cleared otherwise).
bool ReadGedcomDate(const QString& value, QString& out, QString* unknownMonth = nullptr);
