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

#include "print/BlockFit.h"
#include "reports/Report.h"
#include "reports/SheetArea.h"
#include "reports/TriFoldSettings.h"

class CSizeSlots;

#include <QStringList>

#include <vector>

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
    // A block as it is printed: its lines, the slot of their size and the
    // step from line to line.
    struct Block {
        int slot = 1;
        QStringList lines;
        int lineHeight = 0;
        int Height() const { return static_cast<int>(lines.size()) * lineHeight; }
    };
    struct Layout {
        Block returnAddress;
        int returnTop = 0;
        Block mailing;
        int mailingTop = 0;
        Block message;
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
    // The sizes the blocks are fitted in, the regular font's and smaller.
    struct Fonts {
        const CBlockFit& fit;
        CSizeSlots& sized;
    };
    Layout LayOut(const Band& band, const QString& returnAddress, Fonts& fonts);
    // A paragraph fitted into width x height: wrapped at its own size, and
    // smaller only when the wrapped block is too tall.
    FittedBlock FitParagraph(const std::vector<FitLine>& lines, Fonts& fonts, int width, int height);
    // The fitted block as printed, its lines stepping by the slot's line
    // height times stepNum / stepDen; a block not whole keeps the lines that
    // fit the height, the last one marked.
    Block Printed(
        const FittedBlock& fitted, Fonts& fonts, int width, int height, int stepNum = 1, int stepDen = 1);
    void SelectFont(int slot);
    // The return address as the reunion information holds it: the
    // reunion's title on a line of its own, then the address.
    static QString ReturnAddress();
    void PrintMailingAddress(const Layout& layout);
    void PrintReturnAddress(const Layout& layout);
    void PrintFoldMarks(const Band& band);
    void PrintMessage(const Layout& layout);
};
