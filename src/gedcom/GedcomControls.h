#pragma once
// Control characters in text read from a GEDCOM file.  They have no place
// in a name or an address, and the import log shows each of them as <xx>
// (its code in two hexadecimal digits), so that the log itself stays plain
// text and the reader sees where they stood.

#include <QString>

// The text without control characters: a tab, a vertical tab or a form feed
// stands for a blank, the others (NUL, \x01, ..., DEL and the C1 controls)
// are taken out.  count gets how many there were, shown the text with each
// of them written as <xx>.
QString WithoutControls(const QString& text, long& count, QString& shown);

// The text as the log shows it: each control character as <xx>.
QString ShownInLog(const QString& text);
