#pragma once
// Name tags: one badge per person of the address book (or per selected
// person) with the name centred in large type, optionally the family's city
// and state below it, inside the box style's border, on a sheet of badge
// inserts from the name-tag catalogue.  Always built for the preview.

#include "reports/LabelReport.h"
#include "reports/NameTagSettings.h"

#include "util/BoxStyle.h"

class CNameTagsReport : public CReportWith<CNameTagSettings, CLabelReport> {
public:
    static constexpr const char* kSection = "NameTags";
    static constexpr const char* kPrompt = "Select people to print nametags for";

    CNameTagsReport();
    bool Build(CPrintDoc* pDoc) override;

protected:
    CNameTagSettings DefaultSettings() const override;
    // Slot 0 the report font as stored (the name), slot 1 the same regular
    // and three points smaller (the city line).
    void FillFontSlots() override;

private:
    // The tag of the current person in the cell of the sheet's layout in
    // pixels.
    void PutTag(const RECT& cell, const LABELLAYOUT& pixels, const BOXSTYLE& box, const RECT& insets);
    // "City, State" of the person's family; nothing when the family is
    // not found.
    std::optional<QString> CityLine();
};
