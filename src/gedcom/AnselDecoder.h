#pragma once
// ANSEL (the character set of many older GEDCOM files) to Unicode.
//
// ANSEL writes a combining mark before the letter it belongs to, Unicode
// after it; the decoder holds marks back until their base letter arrives.
// Bytes below 0x80 are ASCII; bytes that ANSEL leaves undefined become
// U+FFFD.

#include <QByteArrayView>
#include <QString>

class AnselDecoder {
public:
    // Decodes the next bytes of a stream; marks at the end wait for the next
    // call (or Flush).
    QString Decode(QByteArrayView bytes);
    // Marks still waiting, on their own.
    QString Flush();

    // The character of one spacing byte 0x80-0xDF, or of a combining byte
    // 0xE0-0xFE (its combining mark); 0 for an undefined byte.
    static char16_t Spacing(unsigned char byte);
    static char16_t Combining(unsigned char byte);

private:
    QString m_pending;
};
