#pragma once
// The sign-in sheet guests fill in when they arrive: their address, their members, what they would help with
// and the families that may be missing.

#include "reports/PaperFormReport.h"

class CRegistrationReport : public CPaperFormReport {
public:
    static constexpr const char* kSection = "Registration";

    CRegistrationReport();
    FORMITEMS Content() const override;
};
