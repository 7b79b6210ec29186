// The choice of the writer for a file mode letter, and the writers' way to
// the document's output file.

#include "print/DocWriter.h"

#include "print/HtmlDocWriter.h"
#include "print/PrintDoc.h"
#include "print/RtfDocWriter.h"
#include "print/TextDocWriter.h"

#include "platform/files/CWholeFileWriter.h"

void CDocWriter::Write(const QByteArray& bytes)
{
    m_doc.WriteFile(bytes);
}

QIODevice* CDocWriter::OutputFile() const
{
    return m_doc.m_pFile.get();
}

void CDocWriter::SetFileFailed()
{
    m_doc.m_bFileFailed = true;
}

std::unique_ptr<CDocWriter> MakeDocWriter(char mode, CPrintDoc& doc)
{
    switch (mode) {
    case 'R':
        return std::make_unique<CRtfDocWriter>(doc);
    case 'T':
        return std::make_unique<CTextDocWriter>(doc, false);
    case 'M':
        return std::make_unique<CTextDocWriter>(doc, true);
    case 'H':
        return std::make_unique<CHtmlDocWriter>(doc);
    default:
        return nullptr;
    }
}
