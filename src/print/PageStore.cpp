/*
 * Builds pages as text in memory and keeps them in a temporary table, writing a page when its turn
 * is over. Create comes first, then AddPage for each page with Append filling it, and GoPage reads
 * any page back. The current text, its record number and the dirty flag together decide whether a
 * write is due.
 */
#include "print/PageStore.h"

#include "platform/desktop/PrivateTempFolder.h"
#include "store/StoreGlobals.h"

#include <QDir>

namespace {

constexpr const char* kTableName = "PAGES";
constexpr const char* kFieldName = "PAGE_DATA";

} // namespace

CPageStore::~CPageStore()
{
    Remove();
}

bool CPageStore::Create()
{
    Remove();
    QString parent = TempTableDir();
    if (parent.isEmpty())
        parent = QDir::tempPath() + QLatin1Char('/');
    auto dir = std::make_unique<QTemporaryDir>(parent + QStringLiteral("pages-XXXXXX"));
    if (!dir->isValid())
        return false;
    const QString path = dir->path() + QLatin1Char('/') + QLatin1String(kTableName);
    // The folder is new, so nothing can be overwritten.
    if (m_table.create(g_code4, path.toStdString(), { { kFieldName, 'M', 10, 0 } }, {}) != 0
        || !m_table.isValid()) {
        m_table = Data4();
        return false;
    }
    if (m_pageData.init(m_table, kFieldName) != 0) {
        m_table.close();
        m_table = Data4();
        return false;
    }
    // The folder is handed over only after success. On the failures above the local object deletes
    // it, after the table has been closed.
    m_dir = std::move(dir);
    m_strPath = path;
    m_current.clear();
    m_nCurrentRec = 0;
    m_bDirty = false;
    return true;
}

bool CPageStore::WritePending()
{
    if (!m_bDirty || !IsOpen())
        return true;
    m_bDirty = false;
    // Reading a page moves the table, so it is put back on the record of the page being built.
    if (m_table.go(m_nCurrentRec) != r4success)
        return false;
    const QByteArray bytes = m_current.toUtf8();
    return m_pageData.assign(std::string(bytes.constData(), static_cast<size_t>(bytes.size()))) == 0;
}

void CPageStore::Append(const QString& line)
{
    m_current += line;
    // Without a record there is nowhere to write; AddPage clears such text.
    if (m_nCurrentRec != 0)
        m_bDirty = true;
}

bool CPageStore::AddPage()
{
    if (!IsOpen())
        return false;
    // This must precede appendBlank, while the number still names the old page.
    const bool written = WritePending();
    if (m_table.appendBlank() != 0)
        return false;
    m_nCurrentRec = m_table.recNo();
    m_current.clear();
    m_bDirty = true;
    return written;
}

QString CPageStore::GoPage(int n)
{
    if (!IsOpen())
        return QString();
    // Unsaved text is newer than the record, so it is returned directly.
    if (n == m_nCurrentRec && m_bDirty)
        return m_current;
    WritePending();
    if (n < 1 || n > m_table.recCount() || m_table.go(n) != r4success)
        return QString();
    const std::string text = m_pageData.str();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int CPageStore::PageCount() const
{
    return IsOpen() ? static_cast<int>(m_table.recCount()) : 0;
}

void CPageStore::Remove()
{
    if (IsOpen()) {
        WritePending();
        m_pageData.release();
        m_table.close();
        m_table = Data4();
    }
    m_current.clear();
    m_nCurrentRec = 0;
    m_bDirty = false;
    m_strPath.clear();
    m_dir.reset(); // removes the folder and the table's files
}
