#pragma once
// One GEDCOM file (the main file or a continuation file) read as physical
// lines of Unicode text.  A line ends at CR, LF, CR LF or LF CR; a last line
// without an end is a line too.  Characters after the 255th of a line are
// read and dropped, never half a character.

#include "gedcom/GedcomEncoding.h"

#include <QFile>
#include <QString>

#include <optional>

class CGedcomFile {
public:
    static constexpr qsizetype kMaxLine = 255;

    // Opens path and chooses its encoding.  A continuation file passes the
    // main file's encoding as inherited: only a byte-order mark (or NUL
    // bytes) of its own overrides it.  False when the file cannot be opened.
    bool Open(const QString& path, std::optional<GedcomEncoding> inherited = std::nullopt);
    void Close();
    bool isOpen() const { return m_file.isOpen(); }

    // The next physical line (without its line end); false at the end of the
    // file or when it cannot be read further (ReadFailed tells which).
    bool ReadRawLine(QString& line);
    bool ReadFailed() const { return m_bFailed; }
    GedcomEncoding encoding() const { return m_decoder.encoding(); }

private:
    bool Fill();

    QFile m_file;
    GedcomDecoder m_decoder;
    QString m_buf;
    qsizetype m_pos = 0;
    bool m_bAtEnd = false;
    bool m_bFailed = false;
};
