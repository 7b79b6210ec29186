#pragma once
// Text from a GEDCOM file as the Windows-1252 tables can hold it.
//
// The same fitting as typed and pasted text (FitCp1252): everything
// Windows-1252 holds stays as it is, a letter it lacks loses its mark
// ("ł" gives "l"), a word of another script comes in Latin letters ("Иван"
// gives "Ivan").  The replacement character U+FFFD (a byte sequence the
// file's encoding does not define) becomes "?" without being counted: the
// reader counts those.

#include <QString>

// The text with only characters Windows-1252 holds; *changedChars tells how
// many characters had to be approximated.
QString ToTableText(const QString& text, int* changedChars = nullptr);
