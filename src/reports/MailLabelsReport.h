#pragma once
// Mailing labels: one address label per family of the address book (or per
// selected family) on a sheet of labels from the label catalogue, starting
// at any label of the first sheet.  Always built for the preview.

#include "reports/LabelReport.h"

class CMailLabelsReport : public CReportWith<CLabelSettings, CLabelReport> {
public:
    static constexpr const char* kSection = "MailLabels";
    static constexpr const char* kPrompt = "Select families to print addresses for";

    CMailLabelsReport();
    bool Build(CPrintDoc* pDoc) override;

protected:
    CLabelSettings DefaultSettings() const override;

private:
    // The name line and the address lines of the current family, centred
    // down the cell of the sheet's layout in pixels.
    void PutLabel(const RECT& cell, const LABELLAYOUT& pixels);
};
