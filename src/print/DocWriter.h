#pragma once
// The writers of the print document's file outputs: one per kind of file
// (Rich Text, plain text and mail merge, HTML), chosen once when the output
// opens.  The document's layout operations ask the writer what each of them
// puts into the file; the pages output has no writer.  Each writer keeps the
// state of its own format; the document keeps the output file.

#include "print/TableCell.h"

#include <QString>

#include <memory>
#include <vector>

class CPrintDoc;
class QByteArray;
class QIODevice;

// The file dialog's choice of a file: its filter, the extension it
// proposes, and the extension the chosen name is given in any case.
struct DOCFILEKIND {
    const char* filter;
    const char* defaultExt;
    const char* ext;
};

class CDocWriter {
public:
    virtual ~CDocWriter() = default;
    CDocWriter(const CDocWriter&) = delete;
    CDocWriter& operator=(const CDocWriter&) = delete;

    // The mode letter the document shows while this writer writes.
    virtual char ModeLetter() const = 0;
    virtual DOCFILEKIND FileKind() const = 0;
    // The profile key (in "Startup") that says whether the finished file is
    // opened in the user's program; empty: it never is.
    virtual QString OpenKey() const { return QString(); }
    // Writes the file's beginning once it is open; path is the file's name.
    virtual void Begin(const QString& path, bool noTitle) = 0;
    // Text at the current place, ending its line when newline is set.
    virtual void Text(const QString& text, bool newline) = 0;
    // A paragraph goes into the file whole, for the reader to break (else
    // line by line at its own line breaks).
    virtual bool TakesParagraphWhole() const { return false; }
    virtual void Tab() = 0;
    // Whether the file has tables (Rich Text): a row of a list is then one
    // table row, each text wrapping inside its own cell.
    virtual bool HasTables() const { return false; }
    // One table row; it ends the line.
    virtual void TableRow(const std::vector<TABLECELL>&) { }
    virtual void NewPage() { }
    // The current font slot ends, and the new current one begins.
    virtual void EndFont() { }
    virtual void BeginFont() { }
    // The tab stops of the paragraphs from here on, a fresh paragraph, and
    // the hanging indent at the hanging stop: only Rich Text has them.
    virtual void TabStops() { }
    virtual void ResetParagraph() { }
    virtual void SetHanging(bool) { }
    // The width in printer pixels a fill-in of the given width takes.
    virtual int FieldWidth(int, int width) { return width; }
    // Writes the file's end before it is closed.
    virtual void End() { }

protected:
    explicit CDocWriter(CPrintDoc& doc)
        : m_doc(doc)
    {
    }
    // Bytes to the document's output file, each LF as CR LF.
    void Write(const QByteArray& bytes);
    // The output file itself, for a writer that keeps its own line ends (null
    // while none is open), and the note that a write to it failed.
    QIODevice* OutputFile() const;
    void SetFileFailed();

    CPrintDoc& m_doc;
};

// The writer of a file mode letter ("R", "T", "H", "M"); none for the pages
// ("P") or a letter that names no output.
std::unique_ptr<CDocWriter> MakeDocWriter(char mode, CPrintDoc& doc);
