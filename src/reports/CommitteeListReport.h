#pragma once
// The committee list: one block per committee member in name order, the
// name in bold with the member's title, the family's address with its
// phone and e-mail where asked for, then the member's notes.

#include "reports/Report.h"

class CCommitteeListReport : public CReport {
public:
    static constexpr const char* kSection = "CommitteeList";

    CCommitteeListReport();
    bool Build(CPrintDoc* pDoc) override;

    int m_bIncludePhone = 1;
    int m_bIncludeEmail = 1;

    std::unique_ptr<CReportSettings> NewSettings() const override;

protected:
    void ApplySettings(const CReportSettings& settings) override;

private:
    // The address lines of the member's family, when the member's task
    // record, person and family are all there.
    void PrintAddress(long taskRecNo);
};
