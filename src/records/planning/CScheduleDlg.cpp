/*
 * Fits activities and meals, two kinds of record in one table, into the common list window.
 * m_bAddingMeal carries the choice of add button to NewItem, which picks the dialog, and to
 * StoreItem, which writes the kind. From NewItem on, both kinds are handled through the shared
 * base of their dialogs, held in m_pItem. Dates and times change form on the way: readable text in
 * the dialog, stored form in the record.
 */
#include "records/planning/CScheduleDlg.h"

#include "records/PlanningEntries.h"
#include "records/planning/CActivityDlg.h"
#include "records/planning/CMealDlg.h"
#include "store/CActivityTable.h"
#include "store/RecordCodes.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"
#include "util/DateTime.h"

#include <QPushButton>

using namespace planning;

CScheduleDataList::CScheduleDataList()
    : CPlanningDataList(std::make_unique<CScheduleTemp>(), QString())
{
    SetColumns({
        { QStringLiteral("Date"), 15, DL_LEFT, [this] { return ListDate(schedule().GetStartDate()); } },
        { QStringLiteral("Time"), 15, DL_LEFT, [this] { return PrintedTime(schedule().GetStartTime()); } },
        { QStringLiteral("Activity"), -1, DL_LEFT, [this] { return schedule().GetName(); } },
    });
}

CScheduleDlg::CScheduleDlg(QWidget* parent)
    : CPlanningListDlg(parent, QStringLiteral("Schedule"), 161, std::make_unique<CScheduleDataList>(),
        { { 1005, QStringLiteral("Add &activity\nAdd an activity to the schedule") },
            { 1024, QStringLiteral("Add &meal\nAdd a meal to the schedule") },
            { 1015, QStringLiteral("&Edit\nEdit the highlighted meal or activity") },
            { 1016, QStringLiteral("&Delete\nDelete the highlighted meal or activity") },
            { 1025, QStringLiteral("&Print\nPrint the schedule") },
            { 1, QStringLiteral("&Close\nClose the reunion schedule") } },
        1016, 1025, QStringLiteral("Schedule"))
{
    // The base class connects only the ids it knows, and 1024 is not one of them.
    if (QPushButton* meal = button(1024))
        connect(meal, &QPushButton::clicked, this, &CScheduleDlg::OnAddMeal);
}

// Defined here because deleting m_pItem needs the complete CScheduleItemDlg, which the header only
// declares.
CScheduleDlg::~CScheduleDlg() = default;

void CScheduleDlg::OnAddActivity()
{
    AddEntry(false);
}

void CScheduleDlg::OnAddMeal()
{
    AddEntry(true);
}

void CScheduleDlg::AddEntry(bool bMeal)
{
    // Has to be set before OnAdd, which reaches NewItem and StoreItem. The call below names the
    // base class because this class's own OnAdd leads back here and would never end.
    m_bAddingMeal = bMeal;
    CPlanningListDlg::OnAdd();
}

void CScheduleDlg::NewItem(const CIdTable* pSource)
{
    // When editing, the flag still holds the last add's choice, so the record's own type replaces
    // it.
    bool bMeal = m_bAddingMeal;
    // An entry of any kind but an activity is edited as a meal.
    if (pSource)
        bMeal = static_cast<const CActivityTable*>(pSource)->m_Type.str() != SCHED_ACTIVITY;
    // The dialog also has this window as its parent. m_pItem is destroyed before the QObject base
    // deletes its children, and a deleted child leaves its parent's list, so it is not deleted
    // twice.
    if (bMeal)
        m_pItem = std::make_unique<CMealDlg>(this);
    else
        m_pItem = std::make_unique<CActivityDlg>(this);
}

void CScheduleDlg::LoadItem(CIdTable& source)
{
    auto& a = static_cast<CActivityTable&>(source);
    m_pItem->SetItemName(a.GetName());
    m_pItem->m_strDate = LongDate(a.GetStartDate());
    bool isPm = false;
    m_pItem->m_strTime = FormatTime(a.GetStartTime(), isPm);
    m_pItem->m_nAmPm = isPm ? 1 : 0;
    m_pItem->m_strNote = FromCp1252(a.m_Note.str());
}

bool CScheduleDlg::RunItem(bool)
{
    // The dialogs check their own entries.
    return m_pItem->DoModal() == QDialog::Accepted;
}

void CScheduleDlg::StoreItem(CIdTable& source, bool bAdding)
{
    auto& a = static_cast<CActivityTable&>(source);
    // An entry of another kind, though edited in the meal dialog, thus keeps its type.
    if (bAdding)
        a.m_Type.assign(m_bAddingMeal ? SCHED_MEAL : SCHED_ACTIVITY);
    a.m_Name.assign(TableBytes(m_pItem->ItemName()));
    a.m_StartDate.assign(TableBytes(StoredDate(m_pItem->m_strDate)));
    a.m_Note.assign(TableBytes(m_pItem->m_strNote));
    // Takes the form that the dialog's check left on the accepted OK, not m_strTime, which is the
    // text as typed.
    a.m_StartTime.assign(TableBytes(m_pItem->m_strStoredTime));
}

QString CScheduleDlg::DeleteQuestion() const
{
    return QStringLiteral("Delete this activity?");
}
