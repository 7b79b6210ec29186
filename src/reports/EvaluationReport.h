#pragma once
// The evaluation form handed out after the reunion: what the family thought of it and what they would like
// next time.

#include "reports/PaperFormReport.h"

class CEvaluationReport : public CPaperFormReport {
public:
    static constexpr const char* kSection = "Evaluation";

    CEvaluationReport();
    FORMITEMS Content() const override;
};
