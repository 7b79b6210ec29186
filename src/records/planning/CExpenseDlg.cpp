/*
 * Edits one expense and ties it to a budget category chosen from a box. OnInitDialog reads the
 * categories from the money table, and only then are the members put into the controls. The box
 * shows names while m_anCategoryId holds the matching IDs, so ToControls looks up an index for an
 * ID and FromControls goes the other way.
 */
#include "records/planning/CExpenseDlg.h"

#include "controls/CWordProcEdit.h"
#include "records/PlanningEntries.h"
#include "store/CMoneyTable.h"
#include "store/CTableOpen.h"
#include "store/RecordCodes.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

// Members are initialised in the order they are declared, so the date and check number rows are
// added first and stand above the rows added in the body.
CExpenseDlg::CExpenseDlg(QWidget* parent)
    : CItemDlgT(parent, QStringLiteral("Expense"), 158)
    , m_cbCategory(nullptr)
    , m_pDescription(nullptr)
    , m_pAmount(nullptr)
    , m_pDate(AddDateEdit(1002, QStringLiteral("&Date"), 1005))
    , m_pCheckNum(AddEdit(1003, QStringLiteral("&Check number"), 10))
{
    m_pDescription = AddEdit(1000, QStringLiteral("D&escription"), 40);
    m_pAmount = AddEdit(1009, QStringLiteral("&Amount"), 10);
    // The length of 0 has no effect, as AddCombo applies it only to an editable box.
    m_cbCategory = AddCombo(1014, QStringLiteral("&Budget category"), 0, false, false, {});
    m_editDetails = AddNote(1004, QStringLiteral("De&tails"), 1000);
    AddButtons();
}

void CExpenseDlg::OnInitDialog()
{
    // Filled afresh at every show, so a dialog shown again after a refused
    // entry lists each category once.
    m_cbCategory->clear();
    // The ID at an index belongs to the box entry at the same index, so the two must grow
    // together. If the table can't be opened, "<NONE>" is the only entry.
    m_anCategoryId.assign(1, 0);
    m_cbCategory->addItem(QStringLiteral("<NONE>"));
    m_nCategoryCount = 0;
    {
        CTableOpen<CMoneyTable> m(g_MoneyTable);
        if (m) {
            m->select("DATE");
            if (m->seek(RECTYPE_BUDGET) == r4success) {
                for (int rc = r4success; rc == r4success; rc = m->skip(1)) {
                    if (m->m_RecType.str() != RECTYPE_BUDGET)
                        break;
                    m_cbCategory->addItem(m->GetDescript());
                    m_anCategoryId.push_back(std::lround(m->m_Id.getDouble()));
                    ++m_nCategoryCount;
                }
            }
        }
    }
    // Called last because it puts the members into the controls, and the category can be selected
    // only once the box is filled.
    CItemDlg::OnInitDialog();
}

void CExpenseDlg::ToControls()
{
    m_pDescription->setText(m_strDescription);
    m_pAmount->setText(m_strAmount);
    m_editDetails->setText(m_strDetails);
    m_pDate->setText(m_strDate);
    m_pCheckNum->setText(m_strCheckNum);
    // With IDs 0, 7 and 9, category 9 selects index 2. Category 8 is not listed, so the index
    // stays -1 and nothing is selected; FromControls then reads it back as 0, no category.
    int selected = -1;
    for (std::size_t i = 0; i < m_anCategoryId.size(); ++i)
        if (m_anCategoryId[i] == m_nCategory) {
            selected = static_cast<int>(i);
            break;
        }
    m_cbCategory->setCurrentIndex(selected);
}

bool CExpenseDlg::FromControls()
{
    m_strDescription = m_pDescription->text();
    m_strAmount = m_pAmount->text();
    m_strDetails = m_editDetails->text();
    m_strDate = m_pDate->text();
    m_strCheckNum = m_pCheckNum->text();
    const int index = m_cbCategory->currentIndex();
    const std::size_t entry = index < 0 ? 0 : static_cast<std::size_t>(index);
    m_nCategory = entry < m_anCategoryId.size() ? m_anCategoryId[entry] : 0;
    return true;
}

bool CExpenseDlg::Validate()
{
    return TakeAmount(m_strAmount, m_pAmount, m_nAmount);
}
