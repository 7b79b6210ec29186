#pragma once
// Mailing labels: one address label per family of the address book (or per
// selected family) on a sheet of labels from the label catalogue, starting
// at any label of the first sheet.  Always built for the preview.

#include "reports/LabelReport.h"

class CBlockFit;
class CSizeSlots;

class CMailLabelsReport : public CReportWith<CLabelSettings, CLabelReport> {
public:
    static constexpr const char* kSection = "MailLabels";
    static constexpr const char* kPrompt = "Select families to print addresses for";
    // Said after a build where a label did not fit even at the floor.
    static constexpr const char* kNotFitted
        = "The addresses of these families do not fit their labels even in %1-point type and are "
          "printed cut:\n%2";
    // The room of a label's lines ends this fraction of an inch inside its
    // top and bottom edges.
    static constexpr int kInsetDenominator = 32;

    CMailLabelsReport();
    bool Build(CPrintDoc* pDoc) override;

protected:
    CLabelCatalogue Catalogue() const override { return CLabelCatalogue::Labels(); }
    CLabelSettings DefaultSettings() const override;

private:
    // The name line and the address lines of the current family, centred
    // down the cell of the sheet's layout in pixels, each whole inside the
    // label: in smaller type (the sized slots), then broken onto further lines, where
    // the report's type would not fit.
    void PutLabel(const RECT& cell, const LABELLAYOUT& pixels, CSizeSlots& sized, const CBlockFit& fit);
};
