#include "store/RestorePlan.h"

#include "util/PathUtil.h"

#include <QSet>

QString CRestorePlan::FileNameOf(const ZipEntryInfo& entry)
{
    const QString& name = entry.name;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            cut = i;
    }
    return name.mid(cut + 1);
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
        const QString fileName = FileNameOf(entry);
        if (IsWritable(entry) && fileName.size() > 4
            && fileName.endsWith(QLatin1String(".kfx"), Qt::CaseInsensitive)) {
            m_header = &entry;
            break;
        }
    }
    if (m_header == nullptr)
        return;

    const QString header = FileNameOf(*m_header);
    m_take.push_back(m_header);
    QSet<QString> taken { header.toUpper() };
    QSet<QString> unwritable;
    for (const ZipEntryInfo& entry : entries) {
        if (&entry == m_header)
            continue;
        const QString fileName = FileNameOf(entry);
        if (!IsMember(fileName) && fileName.compare(header, Qt::CaseInsensitive) != 0)
            continue;
        // A second entry for the same file (in another folder or case) would
        // overwrite the first; the first one counts.
        if (taken.contains(fileName.toUpper()))
            continue;
        if (!IsWritable(entry)) {
            unwritable.insert(fileName.toUpper());
            continue;
        }
        taken.insert(fileName.toUpper());
        m_take.push_back(&entry);
    }
    for (const QString& name : unwritable)
        m_skipped = m_skipped || !taken.contains(name);
}

QString CRestorePlan::headerName() const
{
    return m_header != nullptr ? FileNameOf(*m_header) : QString();
}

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
