#pragma once
// How the bytes of a GEDCOM file become Unicode text.
//
// A byte-order mark wins (UTF-8, UTF-16 LE or BE), and so do NUL bytes in
// the first two bytes (UTF-16 without a mark).  Otherwise a file that is
// valid UTF-8 as a whole is UTF-8, whatever its header's "1 CHAR" line says
// (ANSEL never is, and a file named UTF-8 that is not cannot be read as
// such); the others are ANSEL when the header says so and Windows-1252
// otherwise (ANSI, ASCII, IBM WINDOWS, UTF-8 written by mistake, no CHAR).

#include "gedcom/AnselDecoder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <functional>
#include <optional>

enum class GedcomEncoding { Utf8, Utf16Le, Utf16Be, Ansel, Cp1252 };

struct GedcomEncodingChoice {
    GedcomEncoding encoding = GedcomEncoding::Utf8;
    int bomLength = 0; // bytes of the byte-order mark to pass over
};

// The encoding that a byte-order mark or NUL bytes at the start of head show;
// nothing when head shows neither.
std::optional<GedcomEncodingChoice> EncodingFromStart(QByteArrayView head);

// The value of the header's "1 CHAR" line in head (the first bytes of an
// 8-bit file), upper-cased and trimmed; empty when the header has none.
QString HeaderCharset(QByteArrayView head);

// The whole choice.  isValidUtf8 is asked only when the answer depends on it.
GedcomEncodingChoice ChooseEncoding(QByteArrayView head, const std::function<bool()>& isValidUtf8);

// Whether bytes, or the whole file at path (read in pieces), are valid UTF-8.
bool IsValidUtf8(QByteArrayView bytes);
bool FileIsValidUtf8(const QString& path);

// Decodes a stream of bytes piece by piece in one encoding.
class GedcomDecoder {
public:
    explicit GedcomDecoder(GedcomEncoding encoding = GedcomEncoding::Utf8);
    GedcomEncoding encoding() const { return m_encoding; }
    QString Decode(QByteArrayView bytes);
    // Whatever waits at the end of the stream.
    QString Flush();

private:
    GedcomEncoding m_encoding;
    std::optional<QStringDecoder> m_qt;
    AnselDecoder m_ansel;
};
