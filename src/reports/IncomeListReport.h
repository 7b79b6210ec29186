#pragma once
// The income list: every income item in date order with its description,
// the family it came from and its amount.

#include "reports/ListReport.h"

class CIncomeListReport : public CListReport {
public:
    static constexpr const char* kSection = "IncomeList";

    CIncomeListReport();

protected:
    void PrintRows() override;
};
