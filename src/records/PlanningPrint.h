#pragma once
// The Print buttons of the planning list windows run their list report
// through the report launcher, given the report's settings section
// ("CommitteeList", "Assignments", "Schedule", "BudgetList", "ExpensesList",
// "IncomeList", "ShoppingList").  Until a launcher is set the buttons are
// greyed out.

#include <QString>

#include <functional>

class QWidget;

using PlanningReportLauncher = std::function<void(QWidget* parent, const QString& section)>;

void SetPlanningReportLauncher(PlanningReportLauncher launcher);
bool HasPlanningReportLauncher();
// Runs the launcher; false when none is set.
bool LaunchPlanningReport(QWidget* parent, const QString& section);
