#pragma once
// The budget list: every budget category in name order with its budget,
// what the expense log has spent on it and the balance, and a "TOTAL" line
// over the categories printed.

#include "reports/ListReport.h"

class CBudgetListReport : public CListReport {
public:
    static constexpr const char* kSection = "BudgetList";

    CBudgetListReport();

protected:
    void PrintRows() override;
};
