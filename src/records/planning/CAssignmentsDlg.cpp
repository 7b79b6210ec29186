/*
 * Lists the assignments and moves one at a time between a task record and its edit dialog. NewItem
 * makes the dialog in m_pItem, so it has to run before the other steps. LoadItem fills the dialog
 * from a record, RunItem shows it, and StoreItem puts its values into the record's fields.
 */
#include "records/planning/CAssignmentsDlg.h"

#include "records/PlanningEntries.h"
#include "records/planning/CAssignmentDlg.h"
#include "store/CTaskTable.h"
#include "store/RecordCodes.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"

using namespace planning;

CAssignmentDataList::CAssignmentDataList()
    : CPlanningDataList(std::make_unique<CAssignmentTemp>(), QString::fromLatin1(kWindowTempName))
{
    SetColumns({
        { QStringLiteral("Name"), 30, DL_LEFT, [this] { return assignments().GetName(); } },
        { QStringLiteral("Assignment"), -1, DL_LEFT, [this] { return assignments().GetTitle(); } },
    });
}

// The ids 1016 and 1024 after the button list repeat those of Delete and Print, so they must
// change together.
CAssignmentsDlg::CAssignmentsDlg(QWidget* parent)
    : CTaskListDlg(parent, QStringLiteral("Assignments"), 164, std::make_unique<CAssignmentDataList>(),
        { { 1005, QStringLiteral("&Add\nAdd an assignment") },
            { 1015, QStringLiteral("&Edit\nEdit the highlighted assignment") },
            { 1016, QStringLiteral("&Delete\nDelete the highlighted assignment") },
            { 1024, QStringLiteral("&Print\nPrint the assignment list") },
            { 1, QStringLiteral("&Close\nClose the assignment list") } },
        1016, 1024, QStringLiteral("Assignments"), QStringLiteral("Select the person for the assignment"))
{
}

// Defined here because destroying the dialog in m_pItem needs the complete CAssignmentDlg type.
CAssignmentsDlg::~CAssignmentsDlg() = default;

void CAssignmentsDlg::NewItem(const CIdTable* pSource)
{
    m_pItem = std::make_unique<CAssignmentDlg>(this);
    // With a source record, the person comes from LoadItem instead.
    if (!pSource)
        m_pItem->m_nPersonId = pickedPerson();
}

void CAssignmentsDlg::LoadItem(CIdTable& source)
{
    // The cast is unchecked: the source must be a CTaskTable.
    auto& t = static_cast<CTaskTable&>(source);
    m_pItem->m_nPersonId = t.m_OwnerId.getLong();
    m_pItem->m_strAssignment = t.GetDescript();
    m_pItem->m_strDetails = FromCp1252(t.m_Note.str());
    // A priority outside the list (a damaged or foreign record) shows as the
    // nearest entry and is stored back as that entry.
    m_pItem->m_nPriority = ClampPriority(t.m_Priority.getLong());
    // Any status other than completed shows as "Open", and StoreItem then writes it back as open.
    m_pItem->m_nStatus = t.m_Status.str() == STATUS_COMPLETED ? 1 : 0;
    m_pItem->m_strDateAssigned = LongDate(t.GetAssignDate());
    m_pItem->m_strDateDone = LongDate(t.GetCompDate());
}

bool CAssignmentsDlg::RunItem(bool)
{
    return m_pItem->DoModal() == QDialog::Accepted;
}

void CAssignmentsDlg::StoreItem(CIdTable& source, bool bAdding)
{
    auto& t = static_cast<CTaskTable&>(source);
    // An edited record keeps the type it has.
    if (bAdding)
        t.m_AssignType.assign(ASSIGNTYPE_ASSIGNMENT);
    t.m_OwnerId.assignLong(m_pItem->m_nPersonId);
    t.m_OwnerType.assign(OWNER_TYPE_PERSON);
    t.m_Descript.assign(TableBytes(m_pItem->m_strAssignment));
    // An empty selection, -1, is stored as 0.
    t.m_Priority.assignLong(ClampPriority(m_pItem->m_nPriority));
    // With no status selected, the index is -1 and the stored status stays as it was.
    if (m_pItem->m_nStatus == 0)
        t.m_Status.assign(STATUS_OPEN);
    else if (m_pItem->m_nStatus == 1)
        t.m_Status.assign(STATUS_COMPLETED);
    // The long date text is turned back into the stored form; text that does not read as a date
    // leaves the field empty.
    t.m_AssignDate.assign(TableBytes(StoredDate(m_pItem->m_strDateAssigned)));
    t.m_CompDate.assign(TableBytes(StoredDate(m_pItem->m_strDateDone)));
    t.m_Note.assign(TableBytes(m_pItem->m_strDetails));
}

QString CAssignmentsDlg::DeleteQuestion() const
{
    return QStringLiteral("Delete this assignment?");
}
