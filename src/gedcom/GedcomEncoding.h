#pragma once
// How the bytes of a GEDCOM file become Unicode text.
//
// A byte-order mark wins (UTF-8, UTF-16 LE or BE), and so do NUL bytes in
// the first two bytes (UTF-16 without a mark).  A file whose header says
// "1 CHAR UTF-8", and a GEDCOM 7 file (always UTF-8), is UTF-8: a byte
// sequence in it that is not UTF-8 becomes one replacement character where
// it stands, and the rest keeps its letters.  Otherwise a file that is
// valid UTF-8 as a whole is UTF-8, whatever its header names (ANSEL never
// is, and files that name one character set and hold another are common);
// the others are read as the header names them: ANSEL, IBM PC (code page
// 437 or 850, whichever gives the file's letters), Macintosh (Mac Roman),
// and Windows-1252 for ANSI, ASCII, IBM WINDOWS or no CHAR line.

#include "gedcom/AnselDecoder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

enum class GedcomEncoding { Utf8, Utf16Le, Utf16Be, Ansel, Cp1252, Cp437, Cp850, MacRoman };

struct GedcomEncodingChoice {
    GedcomEncoding encoding = GedcomEncoding::Utf8;
    int bomLength = 0; // bytes of the byte-order mark to pass over
};

// The encoding's name as messages give it ("UTF-8", "IBM PC code page 850").
QString GedcomEncodingName(GedcomEncoding encoding);

// The encoding that a byte-order mark or NUL bytes at the start of head show;
// nothing when head shows neither.
std::optional<GedcomEncodingChoice> EncodingFromStart(QByteArrayView head);

// What the header in head (the first bytes of an 8-bit file) says: the
// value of its "1 CHAR" line and of the "2 VERS" line under "1 GEDC", each
// upper-cased and trimmed; empty when the header has none.
struct GedcomHeaderFacts {
    QString charset;
    QString version;
};
GedcomHeaderFacts ReadHeaderFacts(QByteArrayView head);
QString HeaderCharset(QByteArrayView head);

// The whole choice.  isValidUtf8 is asked only when the answer depends on
// it, ibmPcPage (Cp437 or Cp850; Cp437 when not given) only for an IBM PC
// file.
GedcomEncodingChoice ChooseEncoding(QByteArrayView head, const std::function<bool()>& isValidUtf8,
    const std::function<GedcomEncoding()>& ibmPcPage = {});

// Whether bytes, or the whole file at path (read in pieces), are valid UTF-8.
bool IsValidUtf8(QByteArrayView bytes);
bool FileIsValidUtf8(const QString& path);

// The IBM PC code page that fits bytes, or the whole file at path: 850 when
// it reads more of the bytes where the two differ as Latin letters, 437
// (the original IBM PC set) otherwise.
GedcomEncoding IbmPcPageOf(QByteArrayView bytes);
GedcomEncoding FileIbmPcPage(const QString& path);

// The encoding in which a file's lines are handed on: its own, except that
// the lines of a UTF-16 file are handed on as UTF-8.
GedcomEncoding LineEncoding(GedcomEncoding fileEncoding);

// The text of bytes of one line or value in an 8-bit encoding (UTF-8, ANSEL
// or a code page).  Each byte sequence the encoding does not define becomes
// one U+FFFD, and its offset in bytes is appended to *invalidAt.
QString DecodeGedcomBytes(
    GedcomEncoding encoding, QByteArrayView bytes, std::vector<qsizetype>* invalidAt = nullptr);

// Text as UTF-8 bytes, with each U+FFFD and each lone surrogate (what a
// UTF-16 decoder gives for what it could not read) written as the invalid
// byte 0xFF, so that it is counted when the line is decoded again.
QByteArray ToUtf8Marked(const QString& text);
