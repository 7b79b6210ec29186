#include "store/CReunionInfoTable.h"

#include "store/ReunionPaths.h"
#include "store/StoreGlobals.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"
#include "util/TextUtil.h"

CReunionInfoTable g_ReunionInfoTable;

namespace {

constexpr int kDatePartMax = 8;
constexpr char kChecklistPrefix = 'X';
constexpr char kDone[] = "DONE";
constexpr char kNotDone[] = "NOT_DONE";

// The engine's UPPER folds a to z only.
std::string AsciiUpper(std::string s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

bool ValidKey(const QString& key)
{
    return !key.isEmpty() && key.size() <= kInfoKeyMax;
}

// The key as the NAME tag holds it: trimmed and folded as UPPER folds, so
// that a key in any case finds and updates the one record.
std::string KeyBytes(const QString& key)
{
    return AsciiUpper(TrimBytes(TableBytes(key)));
}

QString FlagKey(const QString& key)
{
    return QLatin1Char(kChecklistPrefix) + key;
}

} // namespace

int CReunionInfoTable::Open()
{
    const int rc = open(g_code4, EnginePath(GetTablePath('R')));
    if (!isValid())
        return rc < 0 ? rc : e4open;
    TAG4* tag = d4tag(m_d, "NAME");
    if (tag == nullptr) {
        close();
        return e4tagName;
    }
    d4tagSelect(m_d, tag);
    return BindFields(*this, { { &m_Name, "NAME" }, { &m_Note, "NOTE" } });
}

int CReunionInfoTable::Close()
{
    return CloseAndRelease(*this, { &m_Name, &m_Note });
}

bool CReunionInfoTable::SeekExact(const QString& key)
{
    if (!isValid() || !ValidKey(key))
        return false;
    const std::string wanted = KeyBytes(key);
    // The engine's seek also stops on a longer key that begins with the text
    // sought; walk over those to the record whose whole key matches.
    for (int rc = seek(wanted); rc == r4success; rc = skip(1)) {
        const std::string found = AsciiUpper(TrimBytes(m_Name.str()));
        if (found == wanted)
            return true;
        if (found.compare(0, wanted.size(), wanted) != 0)
            return false;
    }
    return false;
}

int CReunionInfoTable::Put(const QString& key, const QString& text)
{
    if (!isValid() || !ValidKey(key))
        return e4parm;
    const std::string bytes = TableBytes(text);
    if (SeekExact(key))
        return m_Note.assign(bytes) < 0 ? e4write : r4success;

    int rc = appendStart(0);
    if (rc < 0)
        return rc;
    blank();
    m_Name.assign(KeyBytes(key));
    rc = m_Note.assign(bytes);
    if (rc < 0)
        return rc;
    return append();
}

QString CReunionInfoTable::Get(const QString& key)
{
    if (!SeekExact(key))
        return {};
    return FromCp1252(m_Note.str());
}

void CReunionInfoTable::GetDates(QString& start, QString& end)
{
    const QString dates = Get(QString::fromLatin1(kDatesKey));
    start = GetPart(dates, 1, kDatePartMax);
    end = GetPart(dates, 2, kDatePartMax);
}

int CReunionInfoTable::SetDates(const QString& start, const QString& end)
{
    return Put(QString::fromLatin1(kDatesKey), Trim(start) + kPartSeparator + Trim(end));
}

bool CReunionInfoTable::GetChecklistFlag(const QString& key)
{
    return Trim(Get(FlagKey(key))) == QLatin1String(kDone);
}

int CReunionInfoTable::SetChecklistFlag(const QString& key, bool done)
{
    return Put(FlagKey(key), QString::fromLatin1(done ? kDone : kNotDone));
}
