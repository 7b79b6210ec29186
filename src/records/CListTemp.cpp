/*
 * Builds a sorted temporary table from a ListTempSpec and fills it from the reunion's own tables.
 * Create makes the file, binds one accessor to each field, selects the display tag and calls Fill,
 * which walks the source and hands each chosen record to PutRow. PutRow reads the source through
 * its global table object, so it can also refresh a single row later, when the caller has the
 * source open and positioned. Files can be removed only after Close, and the failure paths keep
 * that order too.
 */
#include "records/CListTemp.h"

#include "platform/desktop/PrivateTempFolder.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/StoreGlobals.h"
#include "store/TableSupport.h"
#include "util/Numbers.h"

#include <QFile>

#include <cmath>
#include <cstring>

namespace {

constexpr char kRecNo[] = "REC_NO";
constexpr char kNotDeleted[] = ".NOT. DELETED()";

std::vector<FIELD4INFO> FieldInfo(const ListTempSpec& spec)
{
    // REC_NO comes first, which matches m_fields: accessor 0 is REC_NO and accessor i + 1 belongs
    // to spec field i.
    std::vector<FIELD4INFO> info { { kRecNo, 'N', 10, 0 } };
    for (const ListTempField& f : spec.fields)
        info.push_back({ f.name, f.type, f.len, 0 });
    return info;
}

std::vector<TAG4INFO> TagInfo(const ListTempSpec& spec)
{
    std::vector<TAG4INFO> info;
    // Each tag carries the filter, so deleted rows drop out of the list whichever tag is selected.
    for (const ListTempTag& t : spec.tags)
        info.push_back({ t.name, t.expression, kNotDeleted, 0, 0 });
    return info;
}

bool NeedsPersons(const ListTempSpec& spec)
{
    // Only owner names need P for the whole walk; PayerName opens its own family table when it is
    // called.
    for (const ListTempField& f : spec.fields)
        if (f.fill == ListFill::OwnerName)
            return true;
    return false;
}

// Where a field of the source record is.
FIELD4* SourceField(Data4& source, const char* name)
{
    return d4field(source.handle(), name);
}

long SourceLong(Data4& source, const char* name)
{
    FIELD4* f = SourceField(source, name);
    // The engine gives numbers as doubles, so the value is rounded, not truncated. A field the
    // source lacks reads as 0.
    return f != nullptr ? std::lround(f4double(f)) : 0;
}

QString OwnerName(Data4& source)
{
    const long ownerId = SourceLong(source, "OWNER_ID");
    if (!g_PersonTable.isValid() || g_PersonTable.SeekId(ownerId) != r4success)
        return {};
    return g_PersonTable.GetNameLastFirst();
}

QString PayerName(Data4& source)
{
    const long familyId = SourceLong(source, "CATEGORY");
    // Category 0 means no payer, and returning here saves opening the family table for such a row.
    if (familyId == 0)
        return {};
    CTableOpen<CFamilyTable> family(g_FamilyTable);
    if (!family)
        return {};
    family->select("FAMILY_ID");
    if (family->seek(TableBytes(FormatInt(familyId, 10))) != r4success)
        return {};
    return family->GetNameLastFirst();
}

} // namespace

// The spec is held by reference and must outlive the model. The accessor vector gets its final
// size here: m_RecNo refers to its first element, so resizing it later could leave that reference
// dangling.
CListTemp::CListTemp(const ListTempSpec& spec)
    : m_spec(spec)
    , m_fields(spec.fields.size() + 1)
    , m_RecNo(m_fields[0])
{
}

CListTemp::~CListTemp()
{
    Close();
    RemoveFiles();
}

Field4& CListTemp::FieldNamed(const char* name)
{
    if (std::strcmp(name, kRecNo) == 0)
        return m_fields[0];
    for (std::size_t i = 0; i < m_spec.fields.size(); ++i)
        if (std::strcmp(m_spec.fields[i].name, name) == 0)
            return m_fields[i + 1];
    // A name outside the spec is a programming error; REC_NO keeps the
    // caller on a valid accessor.
    return m_fields[0];
}

QString CListTemp::Text(const Field4& field) const
{
    return isReady() ? TrimmedText(field) : QString();
}

long CListTemp::SourceRecNo() const
{
    return isReady() && m_RecNo.isValid() ? m_RecNo.getLong() : 0;
}

bool CListTemp::Create(const QString& tableName)
{
    // Both calls work on the previous table and must come before m_szPath changes, or its files
    // would be left behind. RemoveFiles does nothing while the table is open, hence Close first.
    Close();
    RemoveFiles();
    m_strError.clear();
    m_szPath = TempTablePath(tableName);
    if (m_szPath.isEmpty()) {
        m_strError = QStringLiteral("There is no private temporary folder for the list's table.");
        return false;
    }

    const bool safety = g_code4.safety;
    // With safety off the engine may overwrite a file of the same name. The setting is shared by
    // all tables, so it is put back straight after the call.
    g_code4.safety = false;
    m_data.create(g_code4, EnginePath(m_szPath), FieldInfo(m_spec), TagInfo(m_spec));
    g_code4.safety = safety;
    if (!m_data.isValid()) {
        m_strError = QStringLiteral("The list's temporary table %1 could not be created.").arg(tableName);
        RemoveFiles();
        return false;
    }

    // The first field that fails to bind ends the loop, and the tag is then not looked up, so one
    // test below covers both failures.
    bool bound = m_RecNo.init(m_data, kRecNo) >= 0 && m_RecNo.isValid();
    for (std::size_t i = 0; bound && i < m_spec.fields.size(); ++i)
        bound = m_fields[i + 1].init(m_data, m_spec.fields[i].name) >= 0 && m_fields[i + 1].isValid();
    TAG4* tag = bound ? d4tag(m_data.handle(), m_spec.displayTag) : nullptr;
    if (tag == nullptr) {
        m_strError = QStringLiteral("The list's temporary table %1 could not be set up.").arg(tableName);
        Close();
        RemoveFiles();
        return false;
    }
    d4tagSelect(m_data.handle(), tag);

    if (!Fill()) {
        m_strError = QStringLiteral("The records of the list could not be read.");
        Close();
        RemoveFiles();
        return false;
    }
    return true;
}

bool CListTemp::Fill()
{
    // Closes the source tables again when Fill returns; later PutRow calls need them opened by the
    // caller.
    CListSource source(m_spec.source, NeedsPersons(m_spec));
    if (!source)
        return false;
    Data4& table = source.table();
    table.select(m_spec.sourceTag);
    if (m_spec.kind == nullptr) {
        // An empty source makes top fail, which gives an empty list and still counts as success.
        for (int rc = table.top(); rc == r4success; rc = table.skip(1))
            PutRow(true);
        return true;
    }
    // Only an exact hit starts the walk: a seek that lands on the next kind
    // (r4after) means there is no record of this one.
    if (table.seek(m_spec.kind) != r4success)
        return true;
    const char* kindField = m_spec.source == ListSourceKind::Money ? "RECTYPE" : "ASSIGNTYPE";
    FIELD4* kind = SourceField(table, kindField);
    if (kind == nullptr)
        return false;
    // The seek already stands on the first match, so the walk starts with that record and skips
    // afterwards. With kinds A, B, B, C in tag order and B wanted, two rows are added and the walk
    // ends at C.
    for (int rc = r4success; rc == r4success; rc = table.skip(1)) {
        if (f4str(kind) != m_spec.kind)
            break;
        PutRow(true);
    }
    return true;
}

void CListTemp::PutRow(bool bAppend)
{
    if (!isReady())
        return;
    Data4& source = CListSource::TableOf(m_spec.source);
    if (!source.isValid())
        return;
    // A new row is started and blanked, filled below and appended last, so that its index keys are
    // built from the finished values. Without bAppend the assignments go to the current row.
    if (bAppend) {
        if (m_data.appendStart(0) < 0)
            return;
        m_data.blank();
    }
    m_RecNo.assignLong(source.recNo());
    for (std::size_t i = 0; i < m_spec.fields.size(); ++i) {
        const ListTempField& f = m_spec.fields[i];
        Field4& to = m_fields[i + 1];
        switch (f.fill) {
        case ListFill::Copy:
            // If the source has no such field the target keeps what it had: blank in a new row,
            // the earlier value in an existing one.
            if (FIELD4* from = SourceField(source, f.from))
                f4assignField(to.handle(), from);
            break;
        case ListFill::OwnerName:
            to.assign(TableBytes(OwnerName(source)));
            break;
        case ListFill::PayerName:
            to.assign(TableBytes(PayerName(source)));
            break;
        }
    }
    if (bAppend)
        m_data.append();
}

void CListTemp::Close()
{
    // The accessors point into the open table, so they are released before it closes.
    for (Field4& f : m_fields)
        f.release();
    if (m_data.isValid())
        m_data.close();
}

void CListTemp::RemoveFiles()
{
    // The path is kept after removal, so a repeated call, as from the destructor, just finds
    // nothing to delete.
    if (m_szPath.isEmpty() || m_data.isValid())
        return;
    for (const char* ext : { ".DBF", ".CDX" })
        QFile::remove(m_szPath + QLatin1String(ext));
}
