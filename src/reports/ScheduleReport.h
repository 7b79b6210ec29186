#pragma once
// The schedule: every activity and meal in the order of its start, with
// its start date and time.

#include "reports/ListReport.h"

class CScheduleReport : public CListReport {
public:
    static constexpr const char* kSection = "Schedule";

    CScheduleReport();

protected:
    void PrintRows() override;
};
