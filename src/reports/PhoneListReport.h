#pragma once
// The phone list: one line per family of the address book (or per selected
// family) with its name, city and state, and phone number, under a column
// header repeated on every page of the preview.

#include "reports/Report.h"

class CPhoneListReport : public CReportWith<CReportSettings> {
public:
    static constexpr const char* kSection = "PhoneList";
    static constexpr const char* kPrompt = "Select families for phone list";

    CPhoneListReport();
    bool Build(CPrintDoc* pDoc) override;

    // The column titles of the header.
    static QStringList Columns();

protected:
    CReportSettings DefaultSettings() const override;

private:
    // Stops at 4 and 6 inches; on pages whose text is narrower than the 7
    // inches of a letter page with the default margins they move in
    // proportion, so the phone column stays on the page.  The phone column
    // then widens to hold the widest number on file (the city column keeps
    // half its width at the least), so that a number prints whole.
    void SetColumns();
    // The widest phone number of the open family table in the rows' font.
    int WidestPhone();
    // The family's cells: name, city and state, phone.
    static QStringList RowCells();
};
