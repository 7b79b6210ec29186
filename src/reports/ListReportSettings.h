#pragma once
// The sections of the planning list reports: the output target and the
// report font, without a filter (these reports print every record of their
// kind).  The committee list adds whether the phone number and the e-mail
// address are printed.

#include "reports/ReportSettings.h"

class CListReportSettings : public CReportSettings {
public:
    CListReportSettings();

    // PrintTo, the keys of the report's own options, then the six font keys.
    bool Save(CIniFile& ini, const QString& section) const override;
    std::unique_ptr<CReportSettings> Clone() const override;

protected:
    virtual bool SaveOptions(CIniFile& /*ini*/, const QString& /*section*/) const { return true; }
};

class CCommitteeListSettings : public CListReportSettings {
public:
    int m_bIncludePhone = 1;
    int m_bIncludeEmail = 1;

    void Load(const CIniFile& ini, const QString& section) override;
    std::unique_ptr<CReportSettings> Clone() const override;

protected:
    bool SaveOptions(CIniFile& ini, const QString& section) const override;
};
