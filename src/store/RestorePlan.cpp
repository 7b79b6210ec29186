#include "store/RestorePlan.h"

#include "util/PathUtil.h"

#include <QSet>

namespace {

// The part after the last '/', '\' or ':' of a stored name.
QString LastComponent(const QString& name)
{
    qsizetype cut = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            cut = i;
    }
    return name.mid(cut + 1);
}

} // namespace

bool CRestorePlan::IsPlainFileName(const ZipEntryInfo& entry)
{
    const QString& name = entry.name;
    if (entry.isLink || entry.isDirectory || entry.isEncrypted)
        return false;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

CRestorePlan::CRestorePlan(const std::vector<ZipEntryInfo>& entries)
{
    for (const ZipEntryInfo& entry : entries) {
        if (IsPlainFileName(entry) && entry.name.endsWith(QLatin1String(".kfx"), Qt::CaseInsensitive)) {
            m_header = &entry;
            break;
        }
    }
    if (m_header == nullptr)
        return;

    m_take.push_back(m_header);
    QSet<QString> taken { m_header->name.toUpper() };
    for (const ZipEntryInfo& entry : entries) {
        if (&entry == m_header)
            continue;
        const bool plain = IsPlainFileName(entry);
        const QString fileName = plain ? entry.name : LastComponent(entry.name);
        if (!IsMember(fileName) && fileName.compare(m_header->name, Qt::CaseInsensitive) != 0)
            continue;
        if (!plain) {
            m_skipped = true;
            continue;
        }
        // A second entry for the same file (in another case) would overwrite
        // the first; the first one counts.
        if (taken.contains(fileName.toUpper()))
            continue;
        taken.insert(fileName.toUpper());
        m_take.push_back(&entry);
    }
}

QString CRestorePlan::headerName() const
{
    return m_header != nullptr ? m_header->name : QString();
}

bool CRestorePlan::IsMember(const QString& fileName) const
{
    const QString stem = StripExtension(m_header->name);
    if (fileName.size() != stem.size() + 5 || !fileName.startsWith(stem, Qt::CaseInsensitive))
        return false;
    const QChar letter = fileName.at(stem.size()).toUpper();
    if (!QStringLiteral("RPFAMT").contains(letter) || fileName.at(stem.size() + 1) != QLatin1Char('.'))
        return false;
    const QString ext = fileName.mid(stem.size() + 2).toUpper();
    return ext == QLatin1String("DBF") || ext == QLatin1String("CDX") || ext == QLatin1String("FPT");
}
