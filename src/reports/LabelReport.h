#pragma once
// What the mailing labels and the name tags share: settings with a sheet
// layout, a build that clears the page layout and places every text
// itself, one cell of the sheet per record, and the preview as the only
// output.

#include "reports/LabelCatalogue.h"
#include "reports/LabelSettings.h"
#include "reports/LabelSheet.h"
#include "reports/Report.h"

#include <QStringList>

#include <optional>

class CLabelReport : public CReport {
public:
    // Said when a layout has no rows or no columns: there is no cell to
    // put a label in.
    static constexpr const char* kNoCells
        = "The label layout has no rows or columns. Please choose another layout.";
    // Said when a layout's cells run past an edge of the stock's paper.
    static constexpr const char* kOffPaper
        = "The label layout runs past the edge of its sheet. Please choose another layout.";
    // Said when the printer cannot print on the stock's paper.
    static constexpr const char* kNoStockPaper = "The printer cannot print on the paper of this label sheet.";
    // At most this many names are listed where labels did not fit.
    static constexpr int kMaxNamesSaid = 20;

protected:
    CLabelReport(QString section, QString title);

    // The label settings of the report's own settings object.
    CLabelSettings& Settings() override = 0;
    // The catalogue the report's layouts are chosen from.
    virtual CLabelCatalogue Catalogue() const = 0;
    // The first steps of a label build: the settings read again, the page
    // layout cleared (no margins, header or footer; first page 1), the
    // printer put on the stock's paper, upright, the font slots and the
    // page rectangles.  No title is set.  The sheet in printer pixels, or
    // nothing (after saying so) when it has no cells, runs off its paper or
    // the printer cannot take that paper.
    std::optional<CLabelSheet> BeginLabels(CPrintDoc* pDoc);
    // The width of text in a font slot on the printer.
    int Measure(int slot, const QString& text);

    // The part of a rectangle that lies on the printer's printable area.
    RECT OnPrintable(const RECT& rc) const;
    // Notes who did not fit their cell even at the floor: their lines are
    // printed cut.
    void NotFitted(const QString& name) { m_notFitted << name; }
    // After the build, says whose cells are printed cut: text holds %1 for
    // the floor's point size and %2 for the names, one a line (the first
    // kMaxNamesSaid, then how many more).  Nothing when all fitted.
    void SayNotFitted(const char* text) const;

private:
    QStringList m_notFitted;
};
