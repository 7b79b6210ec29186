#pragma once
// Name tags: one badge per person of the address book (or per selected
// person) with the name centred in large type, optionally the family's city
// and state below it, inside the box style's border, on a sheet of badge
// inserts from the name-tag catalogue.  Always built for the preview.

#include "reports/LabelReport.h"
#include "reports/NameTagSettings.h"

#include "util/BoxStyle.h"

class CBlockFit;
class CSizeSlots;

class CNameTagsReport : public CReportWith<CNameTagSettings, CLabelReport> {
public:
    static constexpr const char* kSection = "NameTags";
    static constexpr const char* kPrompt = "Select people to print nametags for";
    // Said after a build where a name tag did not fit even at the floor.
    static constexpr const char* kNotFitted
        = "The names of these people do not fit their name tags even in %1-point type and are printed "
          "cut:\n%2";
    // Said before a build whose borders reach where the printer cannot print.
    static constexpr const char* kBorderOffPrintable
        = "Some name tag borders run into the edge of the sheet that this printer cannot print on. They "
          "will be cut there.";

    CNameTagsReport();
    bool Build(CPrintDoc* pDoc) override;

protected:
    CLabelCatalogue Catalogue() const override { return CLabelCatalogue::NameTags(); }
    CNameTagSettings DefaultSettings() const override;
    // Slot 0 the report font as stored (the name), slot 1 the same regular
    // and three points smaller (the city line).
    void FillFontSlots() override;

private:
    // The tag of the current person in the cell of the sheet's layout in
    // pixels: name and city whole inside the border, in smaller type
    // (the sized slots), then broken onto further lines, where they would not fit.
    void PutTag(const RECT& cell, const LABELLAYOUT& pixels, const BOXSTYLE& box, const RECT& insets,
        CSizeSlots& sized, const CBlockFit& fit);
    // The rectangle the border is drawn on in a cell: an eighth of an inch
    // and the border's own extent (insets) inside it.
    RECT BorderRect(const RECT& cell, const RECT& insets) const;
    // Whether every border of a sheet, with its extent, lies on the
    // printable area.
    bool BordersOnPrintable(const CLabelSheet& sheet, const RECT& insets) const;
    // "City, State" of the person's family; nothing when the family is
    // not found.
    std::optional<QString> CityLine();
};
