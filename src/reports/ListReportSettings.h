#pragma once
// The sections of the planning list reports: the output target and the
// report font, without a filter (these reports print every record of their
// kind).  The committee list adds whether the phone number and the e-mail
// address are printed.

#include "reports/ReportSettings.h"

class CListReportSettings : public CSettingsOf<CListReportSettings> {
public:
    CListReportSettings();

protected:
    // PrintTo, the keys of the report's own options, then the six font keys.
    void Keys(CSettingsKeys& keys) final;
    virtual void OptionKeys(CSettingsKeys&) { }
};

class CCommitteeListSettings : public CSettingsOf<CCommitteeListSettings, CListReportSettings> {
public:
    int m_bIncludePhone = 1;
    int m_bIncludeEmail = 1;

protected:
    // IncludePhone and IncludeEmail, each read as on or off.
    void OptionKeys(CSettingsKeys& keys) override;
};
