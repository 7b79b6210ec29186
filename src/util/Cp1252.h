#pragma once
// Windows-1252 text: the code page of the tables and the INI files.
//
// Every byte 0x00-0xFF converts to one QChar and back without loss: the 27
// bytes 0x80-0x9F that Windows-1252 assigns map to their Unicode characters
// (0x80 to U+20AC and so on), and the five bytes it leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls U+0081 etc., so a table
// byte that a user never typed still survives a round trip.

#include <QByteArray>
#include <QChar>
#include <QString>

#include <string>
#include <string_view>

// Unicode text of Windows-1252 bytes.
QString FromCp1252(std::string_view bytes);
QString FromCp1252(const QByteArray& bytes);

// Windows-1252 bytes of a text.  A character that Windows-1252 cannot hold
// becomes '?' and sets *ok to false (true otherwise) when ok is given.
QByteArray ToCp1252(const QString& text, bool* ok = nullptr);
std::string ToCp1252String(const QString& text, bool* ok = nullptr);

// The byte of one character; false when Windows-1252 cannot hold it.
bool Cp1252Byte(QChar c, char* byte);

// Whether Windows-1252 can hold the character (or every character of the
// text).  Text entry refuses anything else.
bool IsCp1252(QChar c);
bool IsCp1252(const QString& text);

// Text that came from a file or another program, or was typed or pasted,
// made fit for Windows-1252: the text is composed first (a letter and its
// mark as one character), then each character it cannot hold becomes the
// nearest it can: a letter without its accent mark ("ő" gives "o"), a word
// of another script in Latin letters (LatinTransliteration: "Иван" gives
// "Ivan"), "?" only for a sign with no Latin form; a mark without a letter
// is dropped.  Every letter Windows-1252 holds stays as it is.  *changed
// receives how many characters were changed, so that the caller can say so
// (never silently).  The one routine for imported, loaded, typed and pasted
// text.
QString FitCp1252(const QString& text, int* changed = nullptr);
// What to tell the user about them: "3 characters that Windows-1252 cannot
// hold were changed to the nearest it can in <where>."; empty for none.
QString Cp1252ChangedMessage(int changed, const QString& where);

// The system's upper- and lower-case mapping of the ANSI code page: letters
// whose other case Windows-1252 also holds change (a-z, the accented Latin-1
// letters, š/Š, œ/Œ, ž/Ž, ÿ/Ÿ); ß, µ and every other byte stay as they are.
// The length never changes.
unsigned char Cp1252Upper(unsigned char byte);
unsigned char Cp1252Lower(unsigned char byte);
std::string Cp1252ToUpper(std::string_view bytes);
std::string Cp1252ToLower(std::string_view bytes);
// The same mapping on Unicode text; characters outside Windows-1252 are kept.
QString StrUpper(const QString& text);
QString StrLower(const QString& text);

// The engine's UPPER on Unicode text: a to z upper-cased, every other
// character kept, as the index keys of the tables are folded.
QString KeyUpper(const QString& text);
