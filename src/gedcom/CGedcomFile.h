#pragma once
// One GEDCOM file (the main file or a continuation file) read as physical
// lines of bytes.  A line ends at CR, LF, CR LF or LF CR; a last line
// without an end is a line too.  A line is read whole, whatever its length:
// 255 characters is the standard's limit for writers, and real files go
// beyond it.
//
// The lines of an 8-bit file are its own bytes, decoded only once their
// values are joined with their continuation lines (a character may be split
// between two lines); the lines of a UTF-16 file are handed on as UTF-8.

#include "gedcom/GedcomEncoding.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <optional>

class CGedcomFile {
public:
    // Opens path and chooses its encoding.  A continuation file passes the
    // main file's encoding as inherited: only a byte-order mark (or NUL
    // bytes) of its own overrides it.  False when the file cannot be opened.
    bool Open(const QString& path, std::optional<GedcomEncoding> inherited = std::nullopt);
    void Close();
    bool isOpen() const { return m_file.isOpen(); }

    // The next physical line (without its line end) in LineEncoding(); false
    // at the end of the file or when it cannot be read further (ReadFailed
    // tells which).
    bool ReadRawLine(QByteArray& line);
    bool ReadFailed() const { return m_bFailed; }
    GedcomEncoding encoding() const { return m_encoding; }
    GedcomEncoding lineEncoding() const { return LineEncoding(m_encoding); }

private:
    bool FillBytes();
    bool FillText();
    bool ReadByteLine(QByteArray& line);
    bool ReadTextLine(QByteArray& line);

    QFile m_file;
    GedcomEncoding m_encoding = GedcomEncoding::Utf8;
    std::optional<QStringDecoder> m_utf16; // for UTF-16 files only
    QByteArray m_bytes; // 8-bit files: bytes read and not yet taken
    QString m_text; // UTF-16 files: text decoded and not yet taken
    qsizetype m_pos = 0;
    bool m_bAtEnd = false;
    bool m_bFailed = false;
};
