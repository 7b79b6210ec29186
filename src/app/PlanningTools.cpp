/*
 * Binds each planning command to its own instance of one window-running template, so the dialog
 * class is all that differs between entries. The instances are passed as plain functions and
 * capture nothing; a new list window needs its include and one line here.
 */
#include "app/PlanningTools.h"

#include "app/CommandIds.h"
#include "app/ToolRegistry.h"
#include "records/planning/CAssignmentsDlg.h"
#include "records/planning/CBudgetDlg.h"
#include "records/planning/CCommitteeDlg.h"
#include "records/planning/CExpenseLogDlg.h"
#include "records/planning/CIncomeListDlg.h"
#include "records/planning/CScheduleDlg.h"
#include "records/planning/CShoppingListDlg.h"

void RegisterPlanningTools()
{
    using namespace cmd;
    CToolRegistry::Register(ID_COMMITTEE, RunListWindow<CCommitteeDlg>);
    CToolRegistry::Register(ID_ASSIGNMENTS, RunListWindow<CAssignmentsDlg>);
    CToolRegistry::Register(ID_SCHEDULE, RunListWindow<CScheduleDlg>);
    CToolRegistry::Register(ID_BUDGET, RunListWindow<CBudgetDlg>);
    CToolRegistry::Register(ID_EXPENSE_LOG, RunListWindow<CExpenseLogDlg>);
    CToolRegistry::Register(ID_INCOME_LIST, RunListWindow<CIncomeListDlg>);
    CToolRegistry::Register(ID_SHOPPING_LIST, RunListWindow<CShoppingListDlg>);
}
