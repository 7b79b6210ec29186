#pragma once
// The tri-fold mailer: one page per family (all, or the selected ones),
// folded in three and mailed without an envelope.  The middle third of the
// sheet carries the reunion's return address at its upper left, the
// family's mailing address in its middle and the message line near its
// lower fold, with fold marks at both edges of both folds.  Built for the
// preview only, on a page layout without margins, header or footer; the
// folds are at the sheet's thirds, and each family stays one sheet.

#include "reports/Report.h"
#include "reports/SheetArea.h"
#include "reports/TriFoldSettings.h"

class CTriFoldReport : public CReportWith<CTriFoldSettings> {
public:
    static constexpr const char* kSection = "TriFold";
    static constexpr const char* kPrompt = "Select families to address mailings for";
    // The mark at the end of a return address cut to the room it has.
    static constexpr const char* kCutMark = "...";

    CTriFoldReport();
    bool Build(CPrintDoc* pDoc) override;

protected:
    CTriFoldSettings DefaultSettings() const override;

private:
    // The middle third of the sheet, between its folds.
    struct Band {
        int top = 0;
        int bottom = 0;
        int height() const { return bottom - top; }
    };
    static Band ComputeBand(const SheetArea& sheet);
    // The top of the message line near the lower fold.
    int MessageTop(const Band& band) const;
    // One line at x, y in the slot, cut at the usable right edge when longer.
    void PutLine(int x, int y, int slot, const QString& text);
    // The return address as at most maxLines lines of the text rectangle's
    // width in the regular font: the text itself when it fits, else the
    // lines that fit, the last one ending in the cut mark.
    QString FitReturnAddress(const QString& text, int maxLines);
    // The return address as the reunion information holds it: the
    // reunion's title on a line of its own, then the address.
    static QString ReturnAddress();
    void PrintMailingAddress(const Band& band);
    void PrintReturnAddress(const Band& band, const QString& text);
    void PrintFoldMarks(const Band& band);
    void PrintMessage(const Band& band);
};
