/*
 * Writes report text as UTF-8, either as a titled text file or as an untitled mail-merge file,
 * with m_bMailMerge choosing between them in each place where they differ. MailMergeLine builds
 * one comma-separated line of quoted values, without a line end.
 */
#include "print/TextDocWriter.h"

#include "print/PrintDoc.h"
#include "util/DateTime.h"

#include <QByteArray>

QString MailMergeLine(const QStringList& values)
{
    QStringList quoted;
    quoted.reserve(values.size());
    // Each value is copied because replace() changes it in place; a quote inside is doubled, so 5"
    // pipe becomes "5"" pipe".
    for (QString v : values)
        quoted << u'"' + v.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return quoted.join(u',');
}

DOCFILEKIND CTextDocWriter::FileKind() const
{
    if (m_bMailMerge)
        return { "Mail merge files | *.mmf ||", "mmf", "MMF" };
    return { "Text files|*.txt||", "txt", "TXT" };
}

QString CTextDocWriter::OpenKey() const
{
    return m_bMailMerge ? QString() : QStringLiteral("AutoEditor");
}

void CTextDocWriter::Begin(const QString& path, bool noTitle)
{
    if (m_bMailMerge) {
        m_doc.m_strFileName.clear(); // a mail-merge file is never opened afterwards
        return;
    }
    m_doc.m_strFileName = path;
    if (!noTitle) {
        Write((m_doc.m_szTitle + QStringLiteral(" - ") + GetToday(6) + u'\n').toUtf8());
        Write(QByteArray(79, '-') + '\n');
    }
}

void CTextDocWriter::Text(const QString& text, bool newline)
{
    Write(text.toUtf8());
    if (newline)
        Write(QByteArrayLiteral("\n"));
}

void CTextDocWriter::Tab()
{
    Write(QByteArrayLiteral("\t"));
}
