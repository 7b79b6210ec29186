/*
 * Keeps the import's intermediate rows in temporary database tables, so that links can be resolved
 * after the records have been read. Each table's Create makes the files, binds the field objects
 * and, where there is an index, selects it; only then can rows be added or looked up. Adding goes
 * through AppendRow, and cross-references pass through XrefKey both when stored and when sought,
 * so the two forms agree. Lookups move the table's current row, and the field getters read from
 * that row.
 */
#include "gedcom/GedcomWorkTables.h"

#include "platform/desktop/PrivateTempFolder.h"
#include "store/StoreGlobals.h"
#include "store/TableSupport.h"

#include <QFile>

namespace {

// Creation overwrites the files an earlier run may have left.
class ScopedSafetyOff {
public:
    ScopedSafetyOff()
        : m_saved(g_code4.safety)
    {
        // The setting is global to the engine, so the destructor puts the old value back on every
        // way out of the scope.
        g_code4.safety = false;
    }
    ~ScopedSafetyOff() { g_code4.safety = m_saved; }
    ScopedSafetyOff(const ScopedSafetyOff&) = delete;
    ScopedSafetyOff& operator=(const ScopedSafetyOff&) = delete;

private:
    bool m_saved;
};

// Character fields are filled up with blanks to their width; this takes them off again.
QString TrimmedBytes(const std::string& bytes)
{
    std::string s = bytes;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Fills a key part up to its field's width, so that the next part starts at the right offset:
// "@I1@" at width 64 gets 60 blanks. A longer text would be cut, but XrefKey returns at most 64
// bytes.
std::string Padded(const std::string& bytes, int width)
{
    std::string s = bytes;
    s.resize(static_cast<size_t>(width), ' ');
    return s;
}

} // namespace

// Closes before deleting, since the engine holds the files open until then. The stem is cleared at
// the end, so a second call, such as the destructor's, deletes nothing.
void CGedcomWorkTable::Remove()
{
    if (isValid())
        close();
    if (m_stem.isEmpty())
        return;
    for (const char* ext : { ".DBF", ".CDX", ".FPT" })
        QFile::remove(m_stem + QLatin1String(ext));
    m_stem.clear();
}

int CGedcomWorkTable::CreateTemp(
    const QString& name, const std::vector<FIELD4INFO>& fields, const std::vector<TAG4INFO>& tags)
{
    Remove();
    // Kept before create is called, so that Remove also clears away what a failed creation leaves
    // behind.
    m_stem = TempTablePath(name);
    if (m_stem.isEmpty())
        return e4create;
    ScopedSafetyOff safetyOff;
    return create(g_code4, EnginePath(m_stem), fields, tags);
}

// The row reaches the table only with append; when fill returns an error, nothing is added.
int CGedcomWorkTable::AppendRow(const std::function<int()>& fill)
{
    int rc = appendStart(0);
    if (rc < 0)
        return rc;
    // Clears what the record buffer held, so a field that fill does not set is blank.
    // CIndividualTable relies on this for the FAMILY field of its record rows.
    blank();
    rc = fill();
    if (rc < 0)
        return rc;
    rc = append();
    return rc < 0 ? rc : r4success;
}

std::string XrefKey(const QString& xref)
{
    // The limit applies to the bytes after upper-casing: 40 letters of two bytes each make 80 and
    // are refused. A long text is refused and not cut, because two that share their first 64 bytes
    // would otherwise get one key.
    const QByteArray bytes = xref.toUpper().toUtf8();
    if (bytes.isEmpty() || bytes.size() > kMaxXrefBytes)
        return std::string();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

int CXrefTable::Create()
{
    int rc = CreateTemp(QStringLiteral("QLWXREF"),
        { { "XREF", 'C', kMaxXrefBytes, 0 }, { "RECORD_ID", 'N', 10, 0 }, { "RECORD_TYP", 'C', 1, 0 } },
        { { "XREF", "RECORD_TYP+XREF", "", 0, 0 } });
    if (rc == r4success)
        rc = BindFields(
            *this, { { &m_Xref, "XREF" }, { &m_RecordId, "RECORD_ID" }, { &m_RecordTyp, "RECORD_TYP" } });
    // seek, top and skip follow the selected tag, so Find depends on this.
    if (rc == r4success)
        select("XREF");
    return rc;
}

int CXrefTable::Add(const QString& xref, long id, char type)
{
    const std::string key = XrefKey(xref);
    if (key.empty())
        return r4success;
    return AppendRow([&] {
        m_Xref.assign(key);
        m_RecordId.assignLong(id);
        m_RecordTyp.assign(std::string(1, type));
        return r4success;
    });
}

// Since 0 means absent, it cannot serve as the identifier of a stored record.
long CXrefTable::Find(const QString& xref, char type)
{
    const std::string key = XrefKey(xref);
    if (key.empty())
        return 0;
    m_key.assign(1, type);
    // The key must have the tag's full 65 bytes, one for the type and 64 for the cross-reference;
    // a shorter one could match the mere beginning of another, as "I1" does of "I10".
    m_key += Padded(key, kMaxXrefBytes);
    if (seek(m_key) != r4success)
        return 0;
    return m_RecordId.getLong();
}

// No tag is ordered by identifier, so the table is read through once and each row looked up in the
// map. If several rows carry one identifier, the last one read stays.
void CXrefTable::FindXrefs(char type, std::map<long, QString>& xrefs)
{
    if (xrefs.empty())
        return;
    for (int rc = top(); rc == r4success; rc = skip(1)) {
        const std::string typ = m_RecordTyp.str();
        if (typ.empty() || typ[0] != type)
            continue;
        const auto it = xrefs.find(m_RecordId.getLong());
        if (it == xrefs.end())
            continue;
        it->second = TrimmedBytes(m_Xref.str());
    }
}

// Without a tag, the rows are read back in the order they were added.
int CReconTable::Create()
{
    int rc = CreateTemp(QStringLiteral("QLWRECON"),
        { { "RECON_TYPE", 'N', 2, 0 }, { "OWNER_ID", 'N', 10, 0 }, { "XREF", 'C', kMaxXrefBytes, 0 } }, {});
    if (rc == r4success)
        rc = BindFields(
            *this, { { &m_ReconType, "RECON_TYPE" }, { &m_OwnerId, "OWNER_ID" }, { &m_Xref, "XREF" } });
    return rc;
}

int CReconTable::Add(int type, long owner, const QString& xref)
{
    const std::string key = XrefKey(xref);
    if (key.empty())
        return r4success;
    return AppendRow([&] {
        m_ReconType.assignLong(type);
        m_OwnerId.assignLong(owner);
        m_Xref.assign(key);
        return r4success;
    });
}

QString CReconTable::GetXref() const
{
    return TrimmedBytes(m_Xref.str());
}

int CTempNoteTable::Create()
{
    int rc = CreateTemp(QStringLiteral("QLWTNOTE"), { { "ID", 'N', 10, 0 }, { "NOTE", 'M', 10, 0 } }, {});
    if (rc == r4success)
        rc = BindFields(*this, { { &m_Id, "ID" }, { &m_Note, "NOTE" } });
    return rc;
}

int CTempNoteTable::Add(long id, const std::string& note)
{
    return AppendRow([&] {
        m_Id.assignLong(id);
        // The memo's result is passed on, so a note that cannot be stored stops the row from being
        // appended.
        return m_Note.assign(note);
    });
}

int CFamilyLinkTable::Create()
{
    int rc = CreateTemp(QStringLiteral("QLWFLINK"),
        { { "SEQ", 'N', 10, 0 }, { "ROLE", 'C', 1, 0 }, { "XREF", 'C', kMaxXrefBytes, 0 },
            { "LINE", 'N', 10, 0 } },
        {});
    if (rc == r4success)
        rc = BindFields(
            *this, { { &m_Seq, "SEQ" }, { &m_Role, "ROLE" }, { &m_Xref, "XREF" }, { &m_Line, "LINE" } });
    return rc;
}

int CFamilyLinkTable::Add(long seq, char role, const QString& xref, long lineNo)
{
    return AppendRow([&] {
        m_Seq.assignLong(seq);
        m_Role.assign(std::string(1, role));
        // Unlike the other tables, this one adds the row even when the cross-reference is
        // unusable, with XREF left blank; the family or person line thus still has its place and
        // line number.
        m_Xref.assign(XrefKey(xref));
        m_Line.assignLong(lineNo);
        return r4success;
    });
}

char CFamilyLinkTable::Role() const
{
    const std::string s = m_Role.str();
    return s.empty() ? ' ' : s[0];
}

QString CFamilyLinkTable::Xref() const
{
    return TrimmedBytes(m_Xref.str());
}

int CIndividualTable::Create()
{
    // The key is 1 + 64 + 64 = 129 bytes. Record rows have a blank FAMILY, so the one tag serves
    // both records and links.
    int rc = CreateTemp(QStringLiteral("QLWINDI"),
        { { "TYPE", 'C', 1, 0 }, { "XREF", 'C', kMaxXrefBytes, 0 }, { "FAMILY", 'C', kMaxXrefBytes, 0 },
            { "LINE", 'N', 10, 0 }, { "NAME", 'M', 10, 0 } },
        { { "KEY", "TYPE+XREF+FAMILY", "", 0, 0 } });
    if (rc == r4success)
        rc = BindFields(*this,
            { { &m_Type, "TYPE" }, { &m_Xref, "XREF" }, { &m_Family, "FAMILY" }, { &m_Line, "LINE" },
                { &m_Name, "NAME" } });
    if (rc == r4success)
        select("KEY");
    return rc;
}

int CIndividualTable::AddRecord(char type, const QString& xref, const QString& name)
{
    const std::string key = XrefKey(xref);
    if (key.empty())
        return r4success;
    const QByteArray bytes = name.toUtf8();
    return AppendRow([&] {
        m_Type.assign(std::string(1, type));
        m_Xref.assign(key);
        return bytes.isEmpty()
            ? r4success
            : m_Name.assign(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    });
}

int CIndividualTable::AddLink(char type, const QString& xref, const QString& family, long lineNo)
{
    const std::string key = XrefKey(xref);
    const std::string fam = XrefKey(family);
    // A link needs both ends; with a blank family its key would look like that of a record row.
    if (key.empty() || fam.empty())
        return r4success;
    return AppendRow([&] {
        m_Type.assign(std::string(1, type));
        m_Xref.assign(key);
        m_Family.assign(fam);
        m_Line.assignLong(lineNo);
        return r4success;
    });
}

// On success the table stands on the row found, so the caller can read its fields. An empty or
// unusable family becomes 64 blanks, which matches rows without a family.
bool CIndividualTable::Seek(char type, const QString& xref, const QString& family)
{
    const std::string key = XrefKey(xref);
    if (key.empty())
        return false;
    m_key.assign(1, type);
    m_key += Padded(key, kMaxXrefBytes);
    m_key += Padded(XrefKey(family), kMaxXrefBytes);
    return seek(m_key) == r4success;
}

bool CIndividualTable::HasRecord(char type, const QString& xref)
{
    return Seek(type, xref, QString());
}

QString CIndividualTable::Name(const QString& xref)
{
    if (!Seek('I', xref, QString()))
        return QString();
    const std::string name = m_Name.str();
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

bool CIndividualTable::HasLink(char type, const QString& xref, const QString& family)
{
    // An unusable family is turned away here, because Seek would take it as a search for a row
    // without one.
    return !XrefKey(family).empty() && Seek(type, xref, family);
}

void CIndividualTable::ForEachLink(
    char type, const std::function<void(const QString& xref, const QString& family, long lineNo)>& visit)
{
    // The lowest key of the type: cross-references hold no byte below a
    // blank.
    m_key.assign(1, type);
    m_key.append(2 * kMaxXrefBytes, ' ');
    // No exact match is expected: r4after means that the table stands on the first higher key,
    // which is where the walk begins. With no such key the loop does not run.
    int rc = seek(m_key);
    if (rc == r4after)
        rc = r4success;
    while (rc == r4success) {
        const std::string t = m_Type.str();
        // The type leads the key, so rows of one type stand together and the first row of another
        // type ends the walk.
        if (t.empty() || t[0] != type)
            return;
        // The record number is enough to return by: visit may overwrite m_key through Seek, but
        // the key is not used after the first seek.
        const long rec = recNo();
        // visit may look other rows up: come back to this one before going on.
        visit(TrimmedBytes(m_Xref.str()), TrimmedBytes(m_Family.str()), m_Line.getLong());
        if (go(rec) != r4success)
            return;
        rc = skip(1);
    }
}
