/*
 * Chooses from a list of archive entries the ones that make up one reunion file and notes what
 * keeps it from being whole. The constructor does the work in two passes: the first settles on a
 * header entry, the second gathers table files from that header's folder. The plan keeps pointers
 * into the caller's vector, so the vector must outlive the plan and stay unchanged.
 */
#include "store/RestorePlan.h"

#include "store/TableSchemas.h"
#include "util/PathUtil.h"

#include <QSet>

namespace {

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
}

// Gives -1 when there is no separator, so the callers' "+ 1" yields 0: the whole name is the file
// name and the folder is empty.
qsizetype LastSeparator(const QString& name)
{
    qsizetype cut = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsSeparator(name.at(i)))
            cut = i;
    }
    return cut;
}

qsizetype Depth(const QString& folder)
{
    qsizetype depth = 0;
    for (const QChar c : folder)
        depth += IsSeparator(c) ? 1 : 0;
    return depth;
}

// The length test turns away a bare ".kfx", whose stem would be empty.
bool IsHeaderName(const QString& fileName)
{
    return fileName.size() > 4 && fileName.endsWith(QLatin1String(".kfx"), Qt::CaseInsensitive);
}

} // namespace

QString CRestorePlan::FileNameOf(const ZipEntryInfo& entry)
{
    return entry.name.mid(LastSeparator(entry.name) + 1);
}

QString CRestorePlan::FolderOf(const ZipEntryInfo& entry)
{
    QString folder = entry.name.left(LastSeparator(entry.name) + 1);
    // Makes "a\X" and "a/Y" count as the same folder when the constructor compares folders as
    // text.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder;
}

bool CRestorePlan::IsWritable(const ZipEntryInfo& entry)
{
    if (entry.isLink || entry.isDirectory || entry.isEncrypted)
        return false;
    const QString fileName = FileNameOf(entry);
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    for (const QChar c : fileName) {
        if (c.unicode() < 0x20)
            return false;
    }
    return true;
}

CRestorePlan::CRestorePlan(const std::vector<ZipEntryInfo>& entries)
{
    for (const ZipEntryInfo& entry : entries) {
        if (!IsWritable(entry) || !IsHeaderName(FileNameOf(entry)))
            continue;
        // Strictly less, so among headers at equal depth the first one stays.
        if (m_header == nullptr || Depth(FolderOf(entry)) < Depth(FolderOf(*m_header)))
            m_header = &entry;
    }
    if (m_header == nullptr)
        return;

    const QString header = FileNameOf(*m_header);
    const QString root = FolderOf(*m_header);
    m_take.push_back(m_header);
    m_total = m_header->size;
    QSet<QString> seen { header.toUpper() };
    for (const ZipEntryInfo& entry : entries) {
        if (&entry == m_header || FolderOf(entry) != root)
            continue;
        const QString fileName = FileNameOf(entry);
        if (!IsMember(fileName) && fileName.compare(header, Qt::CaseInsensitive) != 0)
            continue;
        // A second entry for the same file would overwrite the first; the
        // first one counts, and it must be a plain file.
        if (seen.contains(fileName.toUpper()))
            continue;
        // The name is claimed before the entry is tested: a link for SMITHP.DBF is reported once
        // as not plain, a later plain entry cannot take its place, and the loop below does not
        // call it missing too.
        seen.insert(fileName.toUpper());
        if (!IsWritable(entry)) {
            m_problems << QStringLiteral("%1 is not a plain file in the backup (a link, a folder or "
                                         "encrypted).")
                              .arg(fileName);
            continue;
        }
        m_take.push_back(&entry);
        m_total += entry.size;
    }
    const QString stem = StripExtension(header);
    for (const char letter : kCreateOrder) {
        const QString dbf = stem + QLatin1Char(letter) + QStringLiteral(".DBF");
        if (!seen.contains(dbf.toUpper()))
            m_problems << QStringLiteral("%1 is missing.").arg(dbf);
    }
}

QString CRestorePlan::headerName() const
{
    return m_header != nullptr ? FileNameOf(*m_header) : QString();
}

// Needs m_header to be set. With header SMITH.KFX the stem has 5 characters, so "SMITHP.DBF" must
// have 10: the letter at 5, the dot at 6, the extension from 7.
bool CRestorePlan::IsMember(const QString& fileName) const
{
    const QString stem = StripExtension(FileNameOf(*m_header));
    if (fileName.size() != stem.size() + 5 || !fileName.startsWith(stem, Qt::CaseInsensitive))
        return false;
    const QChar letter = fileName.at(stem.size()).toUpper();
    if (!QStringLiteral("RPFAMT").contains(letter) || fileName.at(stem.size() + 1) != QLatin1Char('.'))
        return false;
    const QString ext = fileName.mid(stem.size() + 2).toUpper();
    return ext == QLatin1String("DBF") || ext == QLatin1String("CDX") || ext == QLatin1String("FPT");
}
