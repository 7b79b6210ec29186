#pragma once
// GEDCOM date values in the stored form YYYYMMDD (00 for a month or day not
// given).
//
// The GEDCOM words around a date are read first: ABT, CAL, EST, BEF, AFT
// and INT (and "c.", "about" and the like) are passed over, a range (BET x
// AND y, FROM x TO y) gives its first date, a dual year (1699/00, 1942/1943)
// its first year, and the Gregorian and Julian calendar escapes are read.
// What is left goes through ParseBirthday only when it ends in a year
// and every word in it is a month: one of GEDCOM's twelve (JAN ... DEC) or
// its English name.  A phrase that holds no date ("UNKNOWN", "Private",
// "(Living)"), a date without a year, a day the month does not have, another
// calendar, a date before the common era or a month word of another
// language ("12 OKT 1980") give no date at all, and the reading says why;
// so does a date after today ("1 JAN 2090"), which no birth can have.
// A Julian date with its day is converted to the Gregorian calendar.

#include <QString>

struct GedcomDateReading {
    enum class Calendar {
        Gregorian,
        JulianConverted, // a whole Julian date, stored as its Gregorian day
        JulianAsWritten, // a Julian year or month, stored as written
    };
    QString date; // the stored form; empty when the value gives none
    // Why a value that is not empty gives no date, in words for the log
    // ("NO SUCH DATE", "OKT IS NOT A MONTH"); empty when it gives one.
    QString problem;
    Calendar calendar = Calendar::Gregorian;
};

// The date of a GEDCOM DATE value of a past event (a birth).  A year written
// with one or two digits takes the century that puts the date in the past
// (ParseBirthday).
GedcomDateReading ReadGedcomDate(const QString& value);
