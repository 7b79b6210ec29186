#pragma once
// GEDCOM date values in the stored form YYYYMMDD (00 for a month or day not
// given).
//
// The GEDCOM words around a date are read first: ABT, CAL, EST, BEF, AFT
// and INT are passed over, a range (BET x AND y, FROM x TO y) gives its
// first date, a dual year (1699/00) its first year, and the Gregorian and
// Julian calendar escapes are dropped.  What is left goes through ParseDate
// only when it ends in a year; a phrase that holds no date ("UNKNOWN",
// "Private", "(Living)"), a date without a year, another calendar or a date
// before the common era give no date at all.

#include <QString>

// True and the stored date in out; false (out untouched) when the value
// holds no date.
bool ReadGedcomDate(const QString& value, QString& out);
