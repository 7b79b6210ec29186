#pragma once
// The street lines of a GEDCOM address written as the ADDR line's own value
// with its CONT lines, the way most programs write it:
//
//   1 ADDR 12 Elm Street
//   2 CONT Springfield, IL 62701
//   2 CITY Springfield
//   2 STAE IL
//   2 POST 62701
//
// Lines that only repeat the city, state, postal code or country given on
// their own lines are left out; the first line left is the first address
// line and the others, joined with ", ", the second.

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <vector>

struct GedcomStreet {
    QString adr1;
    QString adr2;
};

// The street of lines (each trimmed, empty ones passed over); repeated holds
// the CITY, STAE, POST and CTRY values (empty ones are passed over).
GedcomStreet StreetFromAddressLines(const QStringList& lines, const QStringList& repeated);

// Whether line holds nothing but the repeated values, blanks and
// punctuation ("Springfield, IL 62701").
bool OnlyRepeats(const QString& line, const QStringList& repeated);

// A person's address as a family takes it, in the order of the family's
// fields ADDRESS1, ADDRESS2, CITY, STATE, POST_CODE, COUNTRY, PHONE, EMAIL.
using GedcomAddressParts = std::array<QString, 8>;

// Whether every part is empty.
bool IsEmptyAddress(const GedcomAddressParts& parts);

// The positions of member's parts that an address taken from chosen does
// not hold: each part with a value that differs from chosen's same part.
// Empty when nothing of member's address is lost.
std::vector<std::size_t> PartsNotUsed(const GedcomAddressParts& member, const GedcomAddressParts& chosen);
