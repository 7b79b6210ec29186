#pragma once
// Text from a GEDCOM file as the Windows-1252 tables can hold it.
//
// The text is composed first (a letter followed by its combining mark
// becomes the accented letter), so that everything Windows-1252 holds stays
// as it is.  A character it lacks is approximated: its base letter without
// the mark, its compatibility form ("ﬁ" gives "fi"), a few letters by
// table (ł gives l, đ gives d, ı gives i); a lone mark is dropped, and
// anything else becomes "?".  The replacement character U+FFFD (a byte
// sequence the file's encoding does not define) becomes "?" without being
// counted: the reader counts those.

#include <QString>

// The text with only characters Windows-1252 holds; *changedChars tells how
// many characters had to be approximated.
QString ToTableText(const QString& text, int* changedChars = nullptr);
