/*
 * Copies family and person records between table fields and plain value structs, and adds, edits,
 * moves and deletes those records. The functions share the global tables, whose current record and
 * selected tag are moved by the calls. Family functions expect table F to be open already, while
 * the public person and income functions hold their table through CTableOpen for the length of the
 * call. Bulk changes collect record numbers first and then visit the records one by one.
 * DeleteFamily runs the member and income steps under a journal, so that a failing step puts all
 * the tables back.
 */
#include "records/FamilyRecords.h"

#include "store/CFamilyTable.h"
#include "store/CMoneyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"
#include "store/DeleteCurrentPerson.h"
#include "store/FileJournal.h"
#include "store/RecordCodes.h"
#include "store/StoreGlobals.h"
#include "store/TableJournal.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"
#include "util/DateTime.h"
#include "util/Numbers.h"
#include "util/TextUtil.h"

namespace {

void Assign(Field4& field, const QString& text)
{
    field.assign(TableBytes(text));
}

// Record numbers of the members of a family, collected before anything is
// changed: a record that is deleted or moved leaves the tag's order at once.
std::vector<long> MemberRecNos(long familyId)
{
    // Table P must be open. FAMILY_ID stays selected afterwards and the current record has moved;
    // a family without members gives an empty list.
    std::vector<long> recNos;
    g_PersonTable.select("FAMILY_ID");
    if (g_PersonTable.SeekId(familyId) == r4success) {
        // The tag keeps equal identifiers together, so the walk can stop at the first record of
        // another family.
        while (!g_PersonTable.eof() && g_PersonTable.m_FamilyId.getLong() == familyId) {
            recNos.push_back(g_PersonTable.recNo());
            if (g_PersonTable.skip(1) != r4success)
                break;
        }
    }
    return recNos;
}

// Whether every table that deleting a family writes besides F (its members,
// their tasks, the income items) can be opened; each is closed again.
bool DeleteTablesOpen()
{
    // All three stay open together until the result is known, so the answer covers the case where
    // they are needed at the same time.
    CTableOpen<CPersonTable> p(g_PersonTable);
    CTableOpen<CTaskTable> t(g_TaskTable);
    CTableOpen<CMoneyTable> m(g_MoneyTable);
    return p && t && m;
}

} // namespace

CFamilyFields CFamilyFields::Read(const CFamilyTable& family)
{
    CFamilyFields f;
    f.m_strGiven = family.GetGiven();
    f.m_strSurname = family.GetSurname();
    f.m_strAddress1 = TrimmedText(family.m_Address1);
    f.m_strAddress2 = TrimmedText(family.m_Address2);
    f.m_strCity = TrimmedText(family.m_City);
    f.m_strState = TrimmedText(family.m_State);
    f.m_strPostCode = TrimmedText(family.m_PostCode);
    f.m_strCountry = TrimmedText(family.m_Country);
    f.m_strPhone = TrimmedText(family.m_Phone);
    f.m_strEmail = TrimmedText(family.m_Email);
    f.m_strWebsite = TrimmedText(family.m_Website);
    // Unlike the address values, the note is only converted, not trimmed, so its own blanks and
    // line breaks stay.
    f.m_strNote = FromCp1252(family.m_Note.str());
    return f;
}

// Only sets the fields; saving the record is left to the caller.
void CFamilyFields::Write(CFamilyTable& family) const
{
    Assign(family.m_Surname, m_strSurname);
    Assign(family.m_Given, m_strGiven);
    Assign(family.m_Address1, m_strAddress1);
    Assign(family.m_Address2, m_strAddress2);
    Assign(family.m_City, m_strCity);
    Assign(family.m_State, m_strState);
    Assign(family.m_PostCode, m_strPostCode);
    Assign(family.m_Country, m_strCountry);
    Assign(family.m_Phone, m_strPhone);
    Assign(family.m_Email, m_strEmail);
    Assign(family.m_Website, m_strWebsite);
    family.m_Note.assign(TableBytes(m_strNote));
}

CPersonFields CPersonFields::Read(const CPersonTable& person)
{
    CPersonFields f;
    f.m_strSurname = person.GetSurname();
    f.m_strGiven = person.GetGiven();
    const std::string sex = person.m_Sex.str();
    // Only an upper-case first character counts: "M" gives 1, "F" gives 2, and a blank, an empty
    // field or "m" gives 0.
    f.m_nSex = (!sex.empty() && sex[0] == 'M') ? 1 : (!sex.empty() && sex[0] == 'F') ? 2 : 0;
    f.m_strNote = FromCp1252(person.m_Note.str());
    f.m_strBirthday = BirthdayText(person.GetBirthday(), DATESTYLE_M_D_YYYY);
    f.m_nMember = static_cast<int>(person.m_Member.getLong());
    return f;
}

void CPersonFields::Write(CPersonTable& person) const
{
    Assign(person.m_Surname, m_strSurname);
    Assign(person.m_Given, m_strGiven);
    person.m_Sex.assign(m_nSex == 1 ? "M" : m_nSex == 2 ? "F" : " ");
    // A text that does not read is stored as eight blanks, just like an empty one, so
    // BirthdayReads has to be asked first if the typed text must not be lost.
    Assign(person.m_Birthday, StoredBirthday(m_strBirthday).value_or(QString(8, QLatin1Char(' '))));
    person.m_Note.assign(TableBytes(m_strNote));
    // Any negative choice becomes 0, so a person written with -1 is read back with 0.
    person.m_Member.assignLong(m_nMember < 0 ? 0 : m_nMember);
}

bool CPersonFields::BirthdayReads() const
{
    // Uses the same conversion as Write, so what passes here is what Write can store.
    return StoredBirthday(m_strBirthday).has_value();
}

namespace {

// A minus sign before a number ("-3/14/1958", "3/-14/1958"); a hyphen
// between two parts ("1958-03-14", "14-Mar-1958") is none.
bool HasNegativeNumber(const QString& text)
{
    // The loop stops one character short, so text[i + 1] exists and a hyphen at the very end is
    // not counted.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'-' || !text[i + 1].isDigit())
            continue;
        // The character before decides: in "1958-03-14" the hyphen follows a digit and joins two
        // parts, in "3/-14/1958" it follows a slash and is a sign. A blank before it makes it a
        // sign too, as in "14 -3".
        if (i == 0 || !text[i - 1].isLetterOrNumber())
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> StoredBirthday(const QString& text)
{
    // Blank text is a valid answer, not a failure: it yields a value, so BirthdayReads is true for
    // it.
    if (Trim(text).isEmpty())
        return QString(8, QLatin1Char(' '));
    // Tested before parsing, so the refusal does not depend on what ParseBirthday makes of a minus
    // sign.
    if (HasNegativeNumber(text))
        return std::nullopt;
    QString stored;
    if (!ParseBirthday(stored, text) || StoredDateAfterToday(stored))
        return std::nullopt;
    return stored;
}

QString BirthdayText(const QString& stored, int style)
{
    const QString date = Trim(stored);
    // The stored form is year, month, day: "19580300" has day 0 and gives "3/1958", or "03/1958"
    // in the two-digit style, and "19580000" gives "1958". Complete dates, a year of 0 and the
    // other styles go on to FormatDate.
    if (date.size() == 8 && date.mid(0, 4).toInt() != 0 && date.mid(6, 2).toInt() == 0
        && (style == DATESTYLE_M_D_YYYY || style == DATESTYLE_MM_DD_YYYY)) {
        const QString year = date.mid(0, 4);
        const int month = date.mid(4, 2).toInt();
        if (month == 0)
            return year;
        return (style == DATESTYLE_M_D_YYYY ? QString::number(month) : date.mid(4, 2)) + u'/' + year;
    }
    return FormatDate(date, style);
}

// An empty list means either no members or a table that could not be opened.
std::vector<CMemberLine> ReadMembers(long familyId)
{
    std::vector<CMemberLine> lines;
    CTableOpen<CPersonTable> p(g_PersonTable);
    if (!p)
        return lines;
    for (const long recNo : MemberRecNos(familyId)) {
        // A record that cannot be reached is left out, and the rest are still listed.
        if (g_PersonTable.go(recNo) != r4success)
            continue;
        lines.push_back({ g_PersonTable.GetGiven(),
            BirthdayText(g_PersonTable.GetBirthday(), DATESTYLE_MM_DD_YYYY), recNo });
    }
    return lines;
}

long AppendFamily(const QString& surname, const QString& given)
{
    if (!g_FamilyTable.isValid() || g_FamilyTable.AppendNew() == 0)
        return 0;
    // The names have to be set between AppendNew, which starts the record, and append, which adds
    // it to the table.
    Assign(g_FamilyTable.m_Surname, surname);
    Assign(g_FamilyTable.m_Given, given);
    if (g_FamilyTable.append() != r4success)
        return 0;
    return g_FamilyTable.recNo();
}

long FindFamilyRecNo(long familyId)
{
    if (!g_FamilyTable.isValid())
        return 0;
    g_FamilyTable.select("FAMILY_ID");
    long recNo = 0;
    // Identifier 0 is not sought, and anything but an exact hit leaves the result at 0.
    if (familyId != 0 && g_FamilyTable.seekDouble(static_cast<double>(familyId)) == r4success)
        recNo = g_FamilyTable.recNo();
    // Done on a miss as well, because the open family list depends on NAME order.
    g_FamilyTable.select("NAME");
    return recNo;
}

bool DeleteMembersOf(long familyId)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    if (!p)
        return false;
    for (const long recNo : MemberRecNos(familyId)) {
        // DeleteCurrentPerson works on the current record, so go comes first. Members deleted
        // before a failure stay deleted here; within DeleteFamily the journal restores them.
        if (g_PersonTable.go(recNo) != r4success || DeleteCurrentPerson() != r4success)
            return false;
    }
    // Closed by hand because the result counts: a destructor could not report a failure to the
    // caller.
    return p.Close() == r4success;
}

bool ClearIncomeOf(long familyId)
{
    CTableOpen<CMoneyTable> m(g_MoneyTable);
    if (!m)
        return false;
    g_MoneyTable.select("CATEGORY");
    // The key is the record type followed by the identifier and has to match the CATEGORY tag's
    // own form. A key that finds nothing leaves the list empty, and the function then succeeds
    // without a change.
    const QString key = QString::fromLatin1(RECTYPE_INCOME) + FormatInt(familyId, 10);
    std::vector<long> items;
    if (g_MoneyTable.seek(TableBytes(key)) == r4success) {
        while (!g_MoneyTable.eof() && g_MoneyTable.m_RecType.str() == RECTYPE_INCOME
            && g_MoneyTable.m_Category.getLong() == familyId) {
            items.push_back(g_MoneyTable.recNo());
            if (g_MoneyTable.skip(1) != r4success)
                break;
        }
    }
    // Setting the category changes the key the walk above follows, so the changes wait until the
    // list is complete.
    for (const long recNo : items) {
        if (g_MoneyTable.go(recNo) != r4success)
            return false;
        g_MoneyTable.m_Category.assignLong(0);
    }
    return m.Close() == r4success;
}

bool DeleteFamily(long recNo, QString* error)
{
    // Stores the text if the caller wants one and returns false, so each refusal is one statement.
    // On success *error is left untouched.
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!g_FamilyTable.isValid() || g_FamilyTable.go(recNo) != r4success)
        return fail(QStringLiteral("The family could not be found."));
    // Read now, because table F is closed below and both later steps need the identifier.
    const long familyId = g_FamilyTable.m_FamilyId.getLong();
    // Checked before anything is deleted, so that a refused delete changes
    // nothing.
    if (familyId != 0 && !DeleteTablesOpen())
        return fail(
            QStringLiteral("A table of this reunion could not be opened, so nothing has been deleted."));

    // All or nothing, also on a full disk or when the program is stopped
    // half way: the files of every table the delete writes are copied aside
    // first, and put back when a step fails (or, after a kill, at the next
    // open).  Table F is closed meanwhile, so that its copy is whole.
    const auto reopenFamilies = [recNo] {
        // Works whether the table is open or closed, since a failed Close may leave it either way.
        if (!g_FamilyTable.isValid() && g_FamilyTable.Open() != r4success)
            return false;
        g_FamilyTable.select("NAME");
        return g_FamilyTable.go(recNo) == r4success;
    };
    if (g_FamilyTable.Close() != r4success) {
        reopenFamilies();
        return fail(QStringLiteral("The family could not be deleted."));
    }
    CTableJournal journal(CFileJournal::Kind::DeleteFamily, "PTMF");
    if (!journal.Arm()) {
        reopenFamilies();
        return fail(
            QStringLiteral("The family could not be deleted: its tables could not be copied aside in %1 "
                           "first (the disk may be full), so nothing has been deleted.")
                .arg(g_szReunionDir));
    }
    const auto takeBack = [&journal, &reopenFamilies, &fail](const QString& text) {
        // The files are about to be replaced, so table F must not be open on them; P and M are
        // held only inside the step functions.
        if (g_FamilyTable.isValid())
            g_FamilyTable.Close();
        const bool back = journal.TakeBack();
        reopenFamilies();
        return fail(back ? text
                         : text
                    + QStringLiteral(" Some of its records could not be put back yet: they are put back when "
                                     "the reunion file is opened next."));
    };
    // The journal is armed from here on, so each later failure has to leave through takeBack
    // instead of fail.
    if (!reopenFamilies())
        return takeBack(QStringLiteral("The family could not be found."));
    // Identifier 0 means "no family" in table P: such people are not members.
    CFileJournal::Step(QStringLiteral("delete members"));
    if (familyId != 0 && !DeleteMembersOf(familyId))
        return takeBack(
            QStringLiteral("A member of this family could not be deleted, so the family has been kept."));
    CFileJournal::Step(QStringLiteral("clear income"));
    if (familyId != 0 && !ClearIncomeOf(familyId))
        return takeBack(QStringLiteral(
            "The income items of this family could not be changed, so the family has been kept."));
    CFileJournal::Step(QStringLiteral("delete family"));
    // deleteRec removes whichever record is current, so the position is set again right before it.
    if (g_FamilyTable.go(recNo) != r4success)
        return takeBack(QStringLiteral("The family could not be found."));
    g_FamilyTable.deleteRec();
    if (g_FamilyTable.flush() != r4success)
        return takeBack(QStringLiteral("The family could not be deleted, so it has been kept."));
    // Commit comes last, after the flush: until it succeeds the copies can still be put back.
    if (!journal.Commit())
        return takeBack(
            QStringLiteral("The family could not be deleted: the change could not be recorded in %1 "
                           "(the disk may be full), so it has been kept.")
                .arg(g_szReunionDir));
    return true;
}

long AddMember(long familyId, const CPersonFields& fields)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    if (!p)
        return 0;
    const long id = g_PersonTable.AppendNew();
    if (id == 0)
        return 0;
    // Set separately, because Write does not touch the family.
    g_PersonTable.m_FamilyId.assignLong(familyId);
    fields.Write(g_PersonTable);
    if (g_PersonTable.append() != r4success)
        return 0;
    // The identifier is handed out only once closing has succeeded too.
    return p.Close() == r4success ? id : 0;
}

bool UpdateMember(long recNo, const CPersonFields& fields)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    if (!p || g_PersonTable.go(recNo) != r4success)
        return false;
    fields.Write(g_PersonTable);
    if (g_PersonTable.flush() != r4success)
        return false;
    return p.Close() == r4success;
}

bool DeleteMember(long recNo)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    if (!p || g_PersonTable.go(recNo) != r4success || DeleteCurrentPerson() != r4success)
        return false;
    return p.Close() == r4success;
}

bool MoveMember(long recNo, long familyId)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    if (!p || g_PersonTable.go(recNo) != r4success)
        return false;
    // Stored as given, without a lookup in table F; the Close below reports whether the change was
    // saved.
    g_PersonTable.m_FamilyId.assignLong(familyId);
    return p.Close() == r4success;
}

std::vector<CFoundPerson> FindPeople(const QString& given, const QString& surname)
{
    std::vector<CFoundPerson> found;
    CTableOpen<CPersonTable> p(g_PersonTable);
    if (!p)
        return found;
    const QString wantGiven = given.toLower();
    const QString wantSurname = surname.toLower();
    g_PersonTable.select("NAME");
    // A match may lie anywhere inside a name, so no seek can help and the whole table is read. The
    // loop ends at the first code other than success, which includes the end of the table.
    for (int rc = g_PersonTable.top(); rc == r4success; rc = g_PersonTable.skip(1)) {
        const QString g = g_PersonTable.GetGiven();
        const QString s = g_PersonTable.GetSurname();
        // With "ann" wanted, "Joanna" is found as well as "Ann"; both conditions must hold.
        if ((wantGiven.isEmpty() || g.toLower().contains(wantGiven))
            && (wantSurname.isEmpty() || s.toLower().contains(wantSurname)))
            found.push_back({ g, s, g_PersonTable.m_FamilyId.getLong() });
    }
    return found;
}
