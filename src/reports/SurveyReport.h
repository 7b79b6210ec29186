#pragma once
// The survey sent to the family before a reunion is decided on: their address, their members, what reunion
// they would like, their ideas and the families that may be missing.

#include "reports/PaperFormReport.h"

class CSurveyReport : public CPaperFormReport {
public:
    static constexpr const char* kSection = "Survey";

    CSurveyReport();
    FORMITEMS Content() const override;
};
