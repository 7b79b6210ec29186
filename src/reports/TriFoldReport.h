#pragma once
// The tri-fold mailer: one page per family (all, or the selected ones),
// folded in three and mailed without an envelope.  The middle third of the
// sheet carries the reunion's return address at its upper left, the
// family's mailing address in its middle and the message line near its
// lower fold, with fold marks at both edges of both folds.  Built for the
// preview only, on a page layout without margins, header or footer; the
// folds are at the sheet's thirds, and each family stays one sheet.  Each
// block keeps to its own room (the return address left of the mailing
// block, both above the message where it reaches under them) and is printed
// smaller, then on further lines, until it fits whole.

#include "reports/BlockFit.h"
#include "reports/Report.h"
#include "reports/SheetArea.h"
#include "reports/TriFoldSettings.h"

#include <memory>

class CTriFoldReport : public CReportWith<CTriFoldSettings> {
public:
    static constexpr const char* kSection = "TriFold";
    static constexpr const char* kPrompt = "Select families to address mailings for";
    // The mark at the end of a block cut to the room it has, when even the
    // smallest type on further lines cannot hold it.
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
    // Where a family's page puts its blocks, each fitted to its own room:
    // the return address at the upper left, the mailing block right of it,
    // the message near the lower fold; no two meet.
    struct Layout {
        FittedBlock returnAddress;
        int returnTop = 0;
        FittedBlock mailing;
        int mailingTop = 0;
        FittedBlock message;
        int messageX = 0;
        int messageTop = 0;
    };
    // The message takes at most two lines.
    static constexpr int kMessageLines = 2;

    static Band ComputeBand(const SheetArea& sheet);
    // The top of the message line near the lower fold.
    int MessageTop(const Band& band) const;
    // The room kept between blocks: an eighth of an inch.
    int Gap() const;
    // The left edge of the mailing block, 2/5 of the way across.
    int MailingX() const;
    Layout LayOut(const Band& band, const QString& returnAddress);
    void SelectFont(int slot);
    // The return address as the reunion information holds it: the
    // reunion's title on a line of its own, then the address.
    static QString ReturnAddress();
    void PrintMailingAddress(const Layout& layout);
    void PrintReturnAddress(const Layout& layout);
    void PrintFoldMarks(const Band& band);
    void PrintMessage(const Layout& layout);

    std::unique_ptr<CSmallerFontSlots> m_pFonts;
};
