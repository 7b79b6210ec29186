#pragma once
// The shopping list: every item in the order of entry with its quantity,
// price each and line total, and a "TOTAL" line over the items printed.

#include "reports/ListReport.h"

class CShoppingListReport : public CListReport {
public:
    static constexpr const char* kSection = "ShoppingList";

    CShoppingListReport();

protected:
    void PrintRows() override;
};
