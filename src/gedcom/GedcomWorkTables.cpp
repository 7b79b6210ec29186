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
        g_code4.safety = false;
    }
    ~ScopedSafetyOff() { g_code4.safety = m_saved; }
    ScopedSafetyOff(const ScopedSafetyOff&) = delete;
    ScopedSafetyOff& operator=(const ScopedSafetyOff&) = delete;

private:
    bool m_saved;
};

QString TrimmedBytes(const std::string& bytes)
{
    std::string s = bytes;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string Padded(const std::string& bytes, int width)
{
    std::string s = bytes;
    s.resize(static_cast<size_t>(width), ' ');
    return s;
}

} // namespace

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
    m_stem = TempTablePath(name);
    if (m_stem.isEmpty())
        return e4create;
    ScopedSafetyOff safetyOff;
    return create(g_code4, EnginePath(m_stem), fields, tags);
}

int CGedcomWorkTable::Bind(Field4& field, const char* name)
{
    return field.init(*this, name) < 0 || !field.isValid() ? e4fieldName : r4success;
}

std::string XrefKey(const QString& xref)
{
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
        rc = Bind(m_Xref, "XREF");
    if (rc == r4success)
        rc = Bind(m_RecordId, "RECORD_ID");
    if (rc == r4success)
        rc = Bind(m_RecordTyp, "RECORD_TYP");
    if (rc == r4success)
        select("XREF");
    return rc;
}

int CXrefTable::Add(const QString& xref, long id, char type)
{
    const std::string key = XrefKey(xref);
    if (key.empty())
        return r4success;
    int rc = appendStart(0);
    if (rc < 0)
        return rc;
    blank();
    m_Xref.assign(key);
    m_RecordId.assignLong(id);
    m_RecordTyp.assign(std::string(1, type));
    rc = append();
    return rc < 0 ? rc : r4success;
}

long CXrefTable::Find(const QString& xref, char type)
{
    const std::string key = XrefKey(xref);
    if (key.empty())
        return 0;
    m_key.assign(1, type);
    m_key += Padded(key, kMaxXrefBytes);
    if (seek(m_key) != r4success)
        return 0;
    return m_RecordId.getLong();
}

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
        std::string key = m_Xref.str();
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        it->second = QString::fromUtf8(key);
    }
}

int CReconTable::Create()
{
    int rc = CreateTemp(QStringLiteral("QLWRECON"),
        { { "RECON_TYPE", 'N', 2, 0 }, { "OWNER_ID", 'N', 10, 0 }, { "XREF", 'C', kMaxXrefBytes, 0 } }, {});
    if (rc == r4success)
        rc = Bind(m_ReconType, "RECON_TYPE");
    if (rc == r4success)
        rc = Bind(m_OwnerId, "OWNER_ID");
    if (rc == r4success)
        rc = Bind(m_Xref, "XREF");
    return rc;
}

int CReconTable::Add(int type, long owner, const QString& xref)
{
    const std::string key = XrefKey(xref);
    if (key.empty())
        return r4success;
    int rc = appendStart(0);
    if (rc < 0)
        return rc;
    blank();
    m_ReconType.assignLong(type);
    m_OwnerId.assignLong(owner);
    m_Xref.assign(key);
    rc = append();
    return rc < 0 ? rc : r4success;
}

QString CReconTable::GetXref() const
{
    return TrimmedBytes(m_Xref.str());
}

int CTempNoteTable::Create()
{
    int rc = CreateTemp(QStringLiteral("QLWTNOTE"), { { "ID", 'N', 10, 0 }, { "NOTE", 'M', 10, 0 } }, {});
    if (rc == r4success)
        rc = Bind(m_Id, "ID");
    if (rc == r4success)
        rc = m_Note.init(*this, "NOTE") < 0 || !m_Note.isValid() ? e4fieldName : r4success;
    return rc;
}

int CTempNoteTable::Add(long id, const std::string& note)
{
    int rc = appendStart(0);
    if (rc < 0)
        return rc;
    blank();
    m_Id.assignLong(id);
    rc = m_Note.assign(note);
    if (rc < 0)
        return rc;
    rc = append();
    return rc < 0 ? rc : r4success;
}

int CFamilyLinkTable::Create()
{
    int rc = CreateTemp(QStringLiteral("QLWFLINK"),
        { { "SEQ", 'N', 10, 0 }, { "ROLE", 'C', 1, 0 }, { "XREF", 'C', kMaxXrefBytes, 0 } }, {});
    if (rc == r4success)
        rc = Bind(m_Seq, "SEQ");
    if (rc == r4success)
        rc = Bind(m_Role, "ROLE");
    if (rc == r4success)
        rc = Bind(m_Xref, "XREF");
    return rc;
}

int CFamilyLinkTable::Add(long seq, char role, const QString& xref)
{
    int rc = appendStart(0);
    if (rc < 0)
        return rc;
    blank();
    m_Seq.assignLong(seq);
    m_Role.assign(std::string(1, role));
    m_Xref.assign(XrefKey(xref));
    rc = append();
    return rc < 0 ? rc : r4success;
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
