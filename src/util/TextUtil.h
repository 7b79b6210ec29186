#pragma once
// Text helpers: trimming, padding, editing and the form-feed part lists.
//
// A blank, for trimming, is any character with a code from 1 to 32;
// characters from 128 up are never blanks.

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

QString TrimRight(const QString& s);
// Removes trailing, then leading blanks.  Every text read from a table goes
// through Trim.
QString Trim(const QString& s);
// The same on table bytes (Windows-1252).
std::string TrimRightBytes(std::string_view s);
std::string TrimBytes(std::string_view s);

// At most len characters of src, blank-padded to exactly len (len < 0 counts
// as 0).
QString CopyPadded(const QString& src, int len);

// Index of the first occurrence of needle in text, -1 when absent (an empty
// needle is found at 0).
int FindString(const QString& needle, const QString& text);

// Removes count characters at pos (clamped to the text).
void DeleteChars(QString& s, int pos, int count);

// Inserts text before position pos (clamped to the text).
void InsertString(QString& s, const QString& text, int pos);

// Up to count characters of src from start, stopping at the end of src; the
// empty text when count is 0 or less or start lies outside src.
QString SubString(const QString& src, int start, int count);

// The separator of part lists in memo texts.
inline constexpr QChar kPartSeparator = QChar(u'\f');

// Part n (counted from 1; 0 counts as 1) of a form-feed list, cut to maxLen
// characters; the empty text when the list has fewer parts.  Adjacent
// separators give an empty part.
QString GetPart(const QString& src, int n, int maxLen);

// The text with every separator replaced by a blank, so that it stands as
// one part of a list whatever it holds.
QString PartText(const QString& text);

// The values as a form-feed list, each through PartText: a separator that
// arrived inside a value (a text file, a GEDCOM line) never splits it.
QString JoinParts(const QStringList& values);

// The same with the blank as separator: two blanks in a row give an empty
// word, a leading blank makes the first word empty.
QString GetWord(const QString& src, int n, int maxLen);
