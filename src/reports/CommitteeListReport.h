#pragma once
// The committee list: one block per committee member in name order, the
// name in bold with the member's title, the family's address with its
// phone and e-mail where asked for, then the member's notes.

#include "reports/ListReportSettings.h"
#include "reports/Report.h"

class CCommitteeListReport : public CReportWith<CCommitteeListSettings> {
public:
    static constexpr const char* kSection = "CommitteeList";

    CCommitteeListReport();
    bool Build(CPrintDoc* pDoc) override;

protected:
    CCommitteeListSettings DefaultSettings() const override;

private:
    // The address lines of the member's family, when the member's task
    // record, person and family are all there.
    void PrintAddress(long taskRecNo);
};
