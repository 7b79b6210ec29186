#pragma once
// The award certificate: one decorated page with a row of stars across the
// top, the award in large type, the recipient's name (or a line to write it
// on) across the middle, the presentation date and the reunion's title, a
// ribbon at the lower right, a star with the signer's line, name and title
// at the lower left and the reunion's logo at the left.  Every position is
// a fixed fraction of an area centred on the sheet, inside the edges the
// printer leaves (at least a quarter inch); the page has no margins, header
// or footer.  No line meets a picture: a line keeps out of where the
// pictures land, moved aside and printed smaller as its room asks.  Built
// for the preview only.

#include "print/PageLayout.h"
#include "reports/CertificateSettings.h"
#include "reports/Report.h"

#include <vector>

class CCertificateReport : public CReportWith<CCertificateSettings> {
public:
    static constexpr const char* kSection = "Certificate";
    // The pictures shipped in the program's data folder.
    static constexpr const char* kRibbon = "ribbon.png";
    static constexpr const char* kStar = "star.png";
    static constexpr int kStars = 7;

    CCertificateReport();
    bool Build(CPrintDoc* pDoc) override;

protected:
    CCertificateSettings DefaultSettings() const override;
    // Slot 0 the name font, slot 1 the text font, slot 2 the award font,
    // each as stored.
    void FillFontSlots() override;

private:
    struct Area {
        int L = 0, T = 0, R = 0, B = 0, W = 0, H = 0;
    };
    struct Span {
        int left = 0;
        int right = 0;
    };
    // The stretch of the page's width free of the pictures (and a little
    // room beside them) between the heights top and bottom: the one that
    // holds x = around, else the widest.
    Span FreeSpan(const std::vector<RECT>& pictures, int top, int bottom, int around, const Area& a) const;
    // The height on paper of something w pixels wide that is square.
    int SquareHeight(int w) const;
    // x of a text centred on cx in the font of slot.
    int CenteredX(int slot, const QString& text, int cx);
    QString Picture(const char* name) const;
    void PrintPage(const Area& a, const QString& reunionTitle, const QString& logo);
};
