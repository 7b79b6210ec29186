#pragma once
// The tri-fold mailer: one page per family (all, or the selected ones),
// folded in three and mailed without an envelope.  The middle third of the
// sheet carries the reunion's return address at its upper left, the
// family's mailing address in its middle and the message line near its
// lower fold, with fold marks at both edges of both folds.  Built for the
// preview only, on a page layout without margins, header or footer.

#include "reports/Report.h"

class CTriFoldReport : public CReport {
public:
    static constexpr const char* kSection = "TriFold";
    static constexpr const char* kPrompt = "Select families to address mailings for";

    CTriFoldReport();
    bool Build(CPrintDoc* pDoc) override;
    std::unique_ptr<CReportSettings> NewSettings() const override;

    QString m_strMessage;
    int IncludeMailAddr = 1;
    int IncludeReturnAddr = 1;

protected:
    void ApplySettings(const CReportSettings& settings) override;

private:
    // The middle third of the sheet, centred in the text rectangle.
    struct Band {
        int top = 0;
        int bottom = 0;
        int height() const { return bottom - top; }
    };
    Band ComputeBand() const;
    // The return address as the reunion information holds it: the
    // reunion's title on a line of its own, then the address.
    static QString ReturnAddress();
    void PrintMailingAddress(const Band& band);
    void PrintReturnAddress(const Band& band, const QString& text);
    void PrintFoldMarks(const Band& band);
    void PrintMessage(const Band& band);
};
