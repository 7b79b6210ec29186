/*
 * Reads numbered sheet layouts from an INI file and offers them as sorted rows, a parsed layout or
 * a size text. A layout's number, not its row position, identifies it: Rows stores the number,
 * IndexOf turns it back into a position, and Layout and SizeText build the section name from it.
 * The file is opened again on each call, so no contents are cached here.
 */
#include "reports/LabelCatalogue.h"

#include "store/StoreGlobals.h"
#include "util/CIniFile.h"
#include "util/PathUtil.h"

#include <algorithm>

CLabelCatalogue::CLabelCatalogue(QString path, QString countKey)
    : m_strPath(std::move(path))
    , m_strCountKey(std::move(countKey))
{
}

CLabelCatalogue CLabelCatalogue::Labels()
{
    return { FindFileNoCase(WithTrailingSlash(g_szProgramDir) + QLatin1String(kLabelFile)),
        QString::fromLatin1(kLabelCountKey) };
}

CLabelCatalogue CLabelCatalogue::NameTags()
{
    return { FindFileNoCase(WithTrailingSlash(g_szProgramDir) + QLatin1String(kNameTagFile)),
        QString::fromLatin1(kNameTagCountKey) };
}

QString CLabelCatalogue::SectionOf(int id)
{
    // The number is not padded: 7 gives "Lab7" and 12 gives "Lab12".
    return QStringLiteral("Lab") + QString::number(id);
}

std::vector<CLabelCatalogue::Row> CLabelCatalogue::Rows() const
{
    const CIniFile ini(m_strPath);
    const int count = ini.GetInt(QStringLiteral("Header"), m_strCountKey, 0);
    std::vector<Row> rows;
    const QString unknown = QStringLiteral("Unknown");
    // Numbers run from 1 to the count inclusive, and a missing count yields no rows. A gap in the
    // numbering still yields a row, with "Unknown" in its three columns.
    for (int n = 1; n <= count; ++n) {
        const QString section = SectionOf(n);
        const QString text = ini.GetString(section, QStringLiteral("Desc1"), unknown) + QLatin1Char('\t')
            + ini.GetString(section, QStringLiteral("Desc2"), unknown) + QLatin1Char('\t')
            + ini.GetString(section, QStringLiteral("Desc3"), unknown);
        // The number travels with the text because sorting breaks the link between position and
        // number.
        rows.push_back({ text, n });
    }
    // A sorted list box orders its rows by text without regard to case; rows
    // equal but for case keep a fixed order, and equal rows their catalogue
    // order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // "abc" and "ABC" compare equal here, so the case-sensitive comparison decides and puts
        // "ABC" first.
        const int folded = a.text.compare(b.text, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.text.compare(b.text) < 0;
    });
    return rows;
}

int CLabelCatalogue::IndexOf(const std::vector<Row>& rows, int id)
{
    if (rows.empty())
        return -1;
    const auto it = std::find_if(rows.begin(), rows.end(), [id](const Row& r) { return r.id == id; });
    // A result of 0 can mean a match in the first row or no match at all.
    return it == rows.end() ? 0 : static_cast<int>(it - rows.begin());
}

LABELLAYOUT CLabelCatalogue::Layout(int id) const
{
    return ParseLayoutParm(CIniFile(m_strPath).GetString(SectionOf(id), QStringLiteral("Parm"), QString()));
}

QString CLabelCatalogue::SizeText(int id) const
{
    // A missing text comes back empty here, while Rows shows "Unknown" for it.
    return CIniFile(m_strPath).GetString(SectionOf(id), QStringLiteral("Desc3"), QString());
}
