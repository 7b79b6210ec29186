#pragma once
// The expense log: every expense in date order with its check number,
// description, amount and, when it is booked on one, its budget category.

#include "reports/ListReport.h"

class CExpensesListReport : public CListReport {
public:
    static constexpr const char* kSection = "ExpensesList";

    CExpensesListReport();

protected:
    void PrintRows() override;
};
