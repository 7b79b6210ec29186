/*
 * Lists the committee members kept in the task table and moves one member at a time between a
 * record and the entry dialog. NewItem creates that dialog and must run before LoadItem, RunItem
 * or StoreItem, which all use m_pItem. The person is held as an ID in the record's owner field,
 * the title in its description and the responsibilities in its note.
 */
#include "records/planning/CCommitteeDlg.h"

#include "records/planning/CCommitteeMemberDlg.h"
#include "store/CTaskTable.h"
#include "store/RecordCodes.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"

CCommitteeDataList::CCommitteeDataList()
    : CPlanningDataList(std::make_unique<CCommitteeTemp>(), QString::fromLatin1(kWindowTempName))
{
    SetColumns({
        { QStringLiteral("Name"), -1, DL_LEFT, [this] { return committee().GetName(); } },
        { QStringLiteral("Title"), 30, DL_LEFT, [this] { return committee().GetTitle(); } },
    });
}

// The two numbers after the buttons are those of Delete and then Print. Here they are 1024 and
// 1016, the reverse of the budget window, so the pair must change together with the button list.
CCommitteeDlg::CCommitteeDlg(QWidget* parent)
    : CTaskListDlg(parent, QStringLiteral("Reunion Committee"), 150, std::make_unique<CCommitteeDataList>(),
        { { 1005, QStringLiteral("&Add\nAdd a committee member") },
            { 1015, QStringLiteral("&Edit\nEdit the highlighted committee member") },
            { 1024, QStringLiteral("&Delete\nDelete the highlighted committee member") },
            { 1016, QStringLiteral("&Print\nPrint list of committee members") },
            { 1, QStringLiteral("&Close\nClose the reunion committee list") } },
        1024, 1016, QStringLiteral("CommitteeList"), QStringLiteral("Select the committee member"))
{
}

CCommitteeDlg::~CCommitteeDlg() = default;

void CCommitteeDlg::NewItem(const CIdTable* pSource)
{
    m_pItem = std::make_unique<CCommitteeMemberDlg>(this);
    // A new member starts with the person picked; for an existing record LoadItem takes the person
    // from m_OwnerId.
    if (!pSource)
        m_pItem->m_nPersonId = pickedPerson();
}

void CCommitteeDlg::LoadItem(CIdTable& source)
{
    auto& t = static_cast<CTaskTable&>(source);
    m_pItem->m_nPersonId = t.m_OwnerId.getLong();
    m_pItem->m_strTitle = t.GetDescript();
    m_pItem->m_strNotes = FromCp1252(t.m_Note.str());
}

bool CCommitteeDlg::RunItem(bool)
{
    return m_pItem->DoModal() == QDialog::Accepted;
}

void CCommitteeDlg::StoreItem(CIdTable& source, bool bAdding)
{
    auto& t = static_cast<CTaskTable&>(source);
    if (bAdding)
        t.m_AssignType.assign(ASSIGNTYPE_COMMITTEE);
    t.m_OwnerId.assignLong(m_pItem->m_nPersonId);
    t.m_Descript.assign(TableBytes(m_pItem->m_strTitle));
    t.m_Note.assign(TableBytes(m_pItem->m_strNotes));
}

QString CCommitteeDlg::DeleteQuestion() const
{
    return QStringLiteral("Delete this committee member?");
}
