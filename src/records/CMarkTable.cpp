/*
 * Keeps a set of marked identifiers in a temporary table indexed on its only field. Creating or
 * opening closes any earlier table, sets the path, binds the accessor and selects the tag, on
 * which the seeks of IsMarked and SetMark depend. Closing and removing the files are separate
 * steps, so one object can write the marks and another can open them by name.
 */
#include "records/CMarkTable.h"

#include "platform/desktop/PrivateTempFolder.h"
#include "store/StoreGlobals.h"
#include "store/TableSupport.h"

#include <QDir>
#include <QFile>

CMarkTable::~CMarkTable()
{
    Close();
}

bool CMarkTable::CreateForFamilies(const QString& name)
{
    return Create("FAMILY_ID", name);
}

bool CMarkTable::CreateForPersons(const QString& name)
{
    return Create("PERSON_ID", name);
}

bool CMarkTable::OpenForFamilies(const QString& name)
{
    return Open("FAMILY_ID", name);
}

bool CMarkTable::OpenForPersons(const QString& name)
{
    return Open("PERSON_ID", name);
}

bool CMarkTable::Create(const char* field, const QString& name)
{
    Close();
    m_szPath = TempTablePath(name);
    if (m_szPath.isEmpty())
        return false;
    const bool safety = g_code4.safety;
    // Lets the engine replace a table left from an earlier selection; the shared setting is
    // restored right after the call.
    g_code4.safety = false;
    const int rc = m_data.create(g_code4, EnginePath(m_szPath), { { field, 'N', 10, 0 } },
        { TAG4INFO { field, field, std::string(), 0, 0 } });
    g_code4.safety = safety;
    if (rc != r4success || !m_data.isValid())
        return false;
    if (m_MarkId.init(m_data, field) != r4success) {
        Close();
        return false;
    }
    m_data.select(field);
    return true;
}

bool CMarkTable::Open(const char* field, const QString& name)
{
    Close();
    m_szPath = TempTablePath(name);
    if (m_szPath.isEmpty())
        return false;
    if (m_data.open(g_code4, EnginePath(m_szPath)) != r4success || !m_data.isValid())
        return false;
    if (m_MarkId.init(m_data, field) != r4success) {
        Close();
        return false;
    }
    m_data.select(field);
    return true;
}

bool CMarkTable::IsMarked(long id)
{
    if (!m_data.isValid())
        return false;
    // The seek can land on a record that was unmarked before, so finding the identifier is not
    // enough.
    return m_data.seekDouble(static_cast<double>(id)) == r4success && !m_data.deleted();
}

void CMarkTable::SetMark(long id, bool on)
{
    if (id == 0 || !m_data.isValid())
        return;
    // The seek also positions the table, and recall and deleteRec below act on the record it
    // found.
    const bool found = m_data.seekDouble(static_cast<double>(id)) == r4success;
    if (on) {
        if (!found) {
            if (m_data.appendStart() != r4success)
                return;
            m_data.blank();
            m_MarkId.assignLong(id);
            m_data.append();
        } else {
            // Reusing the record keeps one per identifier: marking 5, unmarking it and marking it
            // again leaves a single record for 5. Recalling a record that is already marked
            // changes nothing.
            m_data.recall();
        }
    } else if (found) {
        m_data.deleteRec();
    }
}

int CMarkTable::Close()
{
    m_MarkId.release();
    if (!m_data.isValid())
        return r4success;
    return m_data.close();
}

void CMarkTable::RemoveFiles()
{
    if (m_szPath.isEmpty())
        return;
    // The path has no extension, so its last component is the table name to compare with.
    const QFileInfo info(m_szPath);
    const QDir dir = info.dir();
    // The engine may have written the extensions in either case.
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(info.fileName() + QStringLiteral(".DBF"), Qt::CaseInsensitive) == 0
            || name.compare(info.fileName() + QStringLiteral(".CDX"), Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(name));
}
