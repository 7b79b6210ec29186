#pragma once
// Walks a GEDCOM file one logical line at a time: level, cross-reference,
// tag and value, with the value's CONC and CONT lines joined to it.  When a
// file ends before the trailer, it asks for the continuation files (the
// main file's name with the extension G00, G01, ...), and it skips records
// and sub-records, writing what it skips to the import log.

#include "gedcom/CGedcomFile.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CGedcomLog;
class CGedcomUi;

struct GedcomLine {
    int level = 0;
    QString xref; // without the "@" characters, upper-cased; empty when none
    QString tag; // upper-cased
    QString value; // with its CONC and CONT lines; "@@" read as "@"
    long lineNo = 0; // physical line number of the line itself
    QList<QByteArray> physical; // the trimmed physical lines it was read from, undecoded
    GedcomEncoding encoding = GedcomEncoding::Utf8; // the encoding of those bytes

    bool IsTrailer() const { return level == 0 && tag == QLatin1String("TRLR"); }
};

class CGedcomLineReader {
public:
    CGedcomLineReader(CGedcomUi& ui, CGedcomLog& log);

    // Opens the main file; false when it cannot be opened.
    bool Open(const QString& path);
    void Close();

    // Makes the next non-empty line current.  At the end of a file the
    // continuation file is asked for; when the user gives up (or a file
    // cannot be read further) the current line becomes the trailer.
    void ReadLine();
    // Skips the current line and every following line deeper than level,
    // writing them to the log when log is set, under the heading what
    // followed by " AT LINE n:".
    void SkipRecord(int level, bool log, const QString& what = QStringLiteral("UNKNOWN RECORD"));
    // Skips as SkipRecord does and gives the physical lines skipped as the
    // log shows them (control characters as <xx>), for an entry of the
    // caller's own.
    QStringList TakeRecord(int level);

    const GedcomLine& Current() const { return m_cur; }
    // Physical lines read so far, empty ones included.
    long LineCount() const { return m_nLineCount; }
    // Path of the file read last (the main file or a continuation file).
    const QString& Path() const { return m_szPath; }
    // A file could not be read to its end.
    bool ReadFailed() const { return m_bReadFailed; }
    GedcomEncoding Encoding() const { return m_encoding; }
    // Byte sequences read so far that the file's encoding does not define;
    // each was read as U+FFFD and its line went to the log.
    long InvalidCount() const { return m_nInvalid; }

    // One physical line parsed (the value without its continuation lines).
    struct Physical {
        int level = 0;
        QString xref;
        QString tag;
        QByteArray rawValue; // undecoded, trailing blanks kept, for a CONC that follows
        QByteArray text; // the trimmed line, undecoded
        long lineNo = 0;
        int headInvalid = 0; // undefined byte sequences in the cross-reference and tag
    };
    // raw holds bytes in encoding (an 8-bit one, see LineEncoding).
    static Physical Parse(QByteArrayView raw, long lineNo, GedcomEncoding encoding);

private:
    bool TakePhysical(Physical& out, bool mayAsk);
    bool NextFromFile(Physical& out);
    bool AskContinuation();
    static void AddLines(const GedcomLine& line, QStringList& lines);
    // Skips the current line and the deeper ones after it; lines, when
    // given, gets them as the log shows them.
    void SkipLines(int level, QStringList* lines);
    // Counts and logs what could not be read on each line of the current one.
    void NoteInvalid();

    CGedcomUi& m_ui;
    CGedcomLog& m_log;
    CGedcomFile m_file;
    QString m_szPath;
    GedcomEncoding m_encoding = GedcomEncoding::Utf8;
    int m_nContinuation = -1;
    long m_nLineCount = 0;
    long m_nInvalid = 0;
    bool m_bReadFailed = false;
    GedcomLine m_cur;
    std::optional<Physical> m_pending;
    QByteArray m_raw;
    // The current line's physical lines: where each begins in the joined
    // value, its number, and how much of it could not be read.
    std::vector<qsizetype> m_pieceStart;
    std::vector<long> m_pieceLine;
    std::vector<int> m_pieceInvalid;
};
