/*
 * Lets the user mark families or persons in a list whose rows come from a database table, while
 * the marks go to a separate table keyed by identifier. The derived class opens its global table
 * and calls SetupMarks; marking then moves to a record, reads CurrentId and sets the mark. The
 * listed table's position is shared state: identifiers and names come from its current record, so
 * it must be right before either is read.
 */
#include "records/ui/CMarkDataList.h"

#include "records/FamilyText.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"

#include <vector>

CMarkDataList::CMarkDataList(QWidget* parent)
    : CDataList(parent)
{
}

CMarkDataList::~CMarkDataList()
{
    m_Marks.Close();
}

void CMarkDataList::SetupMarks(Data4& table, bool forFamilies)
{
    m_pListed = &table;
    m_pTable = &table;
    // Columns count from 1, so this is the name column added below.
    m_nSearchCol = 2;
    m_bRowLines = 0;
    if (table.isValid()) {
        table.select("NAME");
        table.top();
    }
    if (forFamilies)
        m_Marks.CreateForFamilies(QString::fromLatin1(kMarkTableName));
    else
        m_Marks.CreateForPersons(QString::fromLatin1(kMarkTableName));
    UpdateBounds();
    AddColumn(QStringLiteral("X"), 2, DL_CENTER);
    AddColumn(QStringLiteral("Name"), -1, DL_LEFT);
}

void CMarkDataList::GetCellText(QString& text, int column)
{
    if (!m_pListed || !m_pListed->isValid())
        return;
    if (column == 1)
        text = m_Marks.IsMarked(CurrentId()) ? QStringLiteral("x") : QString();
    else if (column == 2)
        text = CurrentName();
}

bool CMarkDataList::GoHighlighted()
{
    const long recNo = GetSelectedRecNo();
    // The table may stand on another record than the highlighted one, so it is moved before a
    // caller reads CurrentId.
    return recNo > 0 && m_pListed && m_pListed->go(recNo) == r4success;
}

void CMarkDataList::MarkHighlighted(bool on)
{
    setFocus();
    if (GoHighlighted())
        m_Marks.SetMark(CurrentId(), on);
    Refresh(0);
}

void CMarkDataList::ToggleHighlighted()
{
    if (GoHighlighted()) {
        const long id = CurrentId();
        m_Marks.SetMark(id, !m_Marks.IsMarked(id));
    }
    Refresh(0);
}

void CMarkDataList::MarkAll(bool on)
{
    setFocus();
    if (m_pListed && m_pListed->isValid()) {
        // Leaves the table past its last record, so go to a record again before reading CurrentId
        // or CurrentName.
        for (int rc = m_pListed->top(); rc == r4success; rc = m_pListed->skip(1))
            m_Marks.SetMark(CurrentId(), on);
    }
    Refresh(0);
}

CMarkFamilyDataList::CMarkFamilyDataList(QWidget* parent)
    : CMarkDataList(parent)
{
    // Called here and not in CMarkDataList's constructor, from which a virtual call would not
    // reach this class's Setup.
    Setup();
}

CMarkFamilyDataList::~CMarkFamilyDataList()
{
    if (g_FamilyTable.isValid())
        g_FamilyTable.Close();
}

void CMarkFamilyDataList::Setup()
{
    if (!g_FamilyTable.isValid())
        g_FamilyTable.Open();
    SetupMarks(g_FamilyTable, true);
}

long CMarkFamilyDataList::CurrentId() const
{
    return g_FamilyTable.m_FamilyId.getLong();
}

QString CMarkFamilyDataList::CurrentName() const
{
    return g_FamilyTable.GetNameLastFirst();
}

CMarkPersonDataList::CMarkPersonDataList(QWidget* parent)
    : CMarkDataList(parent)
{
    Setup();
}

CMarkPersonDataList::~CMarkPersonDataList()
{
    if (g_PersonTable.isValid())
        g_PersonTable.Close();
}

void CMarkPersonDataList::Setup()
{
    if (!g_PersonTable.isValid())
        g_PersonTable.Open();
    SetupMarks(g_PersonTable, false);
}

long CMarkPersonDataList::CurrentId() const
{
    return g_PersonTable.m_PersonId.getLong();
}

QString CMarkPersonDataList::CurrentName() const
{
    return g_PersonTable.GetNameLastFirst();
}

bool CMarkPersonDataList::MarkFamily(bool on)
{
    setFocus();
    bool done = false;
    if (GoHighlighted()) {
        const long familyId = g_PersonTable.m_FamilyId.getLong();
        if (familyId != 0) {
            // Collected first: the walk must not depend on the mark table's
            // positioning, and the list's order is restored afterwards.
            std::vector<long> ids;
            g_PersonTable.select("FAMILY_ID");
            if (g_PersonTable.SeekId(familyId) == r4success) {
                // The index keeps a family's members together: with family ids 4, 7, 7, 9 and
                // family 7 the walk takes two persons and stops at 9.
                while (!g_PersonTable.eof() && g_PersonTable.m_FamilyId.getLong() == familyId) {
                    ids.push_back(g_PersonTable.m_PersonId.getLong());
                    if (g_PersonTable.skip(1) != r4success)
                        break;
                }
            }
            // The list is read in NAME order, so this must run before Refresh, whether or not the
            // seek succeeded.
            g_PersonTable.select("NAME");
            for (const long id : ids)
                m_Marks.SetMark(id, on);
            // True means the highlighted person has a family, not that a mark changed.
            done = true;
        }
    }
    Refresh(0);
    return done;
}

QString CMarkDataList::SearchKey(const QString& typed) const
{
    return NameSearchKey(typed);
}
