#pragma once
// The assignment list: every assignment, open and completed, in the order
// of the assigned person's name, with the dates assigned and done.

#include "reports/ListReport.h"

class CAssignmentsReport : public CListReport {
public:
    static constexpr const char* kSection = "Assignments";

    CAssignmentsReport();

protected:
    void PrintRows() override;
};
