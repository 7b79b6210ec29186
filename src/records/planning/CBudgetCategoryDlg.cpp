/*
 * Edits one budget category: the name and amount go from the members into two edits and back, and
 * the typed amount is turned into cents before OK is accepted.
 */
#include "records/planning/CBudgetCategoryDlg.h"

#include "records/PlanningEntries.h"

#include <QLineEdit>

// The initialisers also add the rows, so the order in which the two pointers are declared sets the
// order on screen.
CBudgetCategoryDlg::CBudgetCategoryDlg(QWidget* parent)
    : CItemDlgT(parent, QStringLiteral("Budget Category"), 157)
    , m_pName(AddEdit(1000, QStringLiteral("&Budget category"), 40))
    , m_pAmount(AddEdit(1009, QStringLiteral("&Amount budgeted"), 10))
{
    AddButtons();
}

void CBudgetCategoryDlg::ToControls()
{
    m_pName->setText(m_strName);
    m_pAmount->setText(m_strAmount);
}

bool CBudgetCategoryDlg::FromControls()
{
    m_strName = m_pName->text();
    m_strAmount = m_pAmount->text();
    return true;
}

bool CBudgetCategoryDlg::Validate()
{
    return TakeAmount(m_strAmount, m_pAmount, m_nAmount);
}
