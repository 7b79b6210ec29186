#include "reports/CertificateReport.h"

#include "print/PrintDoc.h"
#include "reports/ReunionContacts.h"
#include "reports/SheetArea.h"
#include "store/StoreGlobals.h"

#include <algorithm>
#include <vector>

CCertificateReport::CCertificateReport()
    : CReportWith(QString::fromLatin1(kSection), QStringLiteral("Certificate"), PrintToScreen)
{
}

CCertificateSettings CCertificateReport::DefaultSettings() const
{
    return CCertificateSettings();
}

void CCertificateReport::FillFontSlots()
{
    const CCertificateSettings& s = Settings();
    const FONTSPEC* specs[] = { &s.m_fontName, &s.m_font, &s.m_fontAward };
    for (size_t slot = 0; slot < std::size(specs); ++slot) {
        CPrintFont& f = m_pDoc->m_Fonts[slot];
        f.m_Spec = *specs[slot];
        f.CreateForDC(m_pDoc->m_dcPrinter, m_pDoc->m_dcPrinter);
    }
}

int CCertificateReport::SquareHeight(int w) const
{
    return m_pDoc->m_nDpiX > 0 ? w * m_pDoc->m_nDpiY / m_pDoc->m_nDpiX : w;
}

int CCertificateReport::CenteredX(int slot, const QString& text, int cx)
{
    return cx - m_pDoc->TextWidth(slot, text) / 2;
}

QString CCertificateReport::Picture(const char* name) const
{
    return g_szProgramDir + QString::fromLatin1(name);
}

CCertificateReport::Span CCertificateReport::FreeSpan(
    const std::vector<RECT>& pictures, int top, int bottom, int around, const Area& a) const
{
    // What the pictures at that height take, a sixteenth of an inch wider on
    // each side.
    const int gap = std::max(1, m_pDoc->m_nDpiX / 16);
    std::vector<Span> taken;
    for (const RECT& p : pictures)
        if (p.right > p.left && p.bottom > p.top && p.top < bottom && top < p.bottom)
            taken.push_back({ p.left - gap, p.right + gap });
    std::sort(taken.begin(), taken.end(), [](const Span& x, const Span& y) { return x.left < y.left; });
    std::vector<Span> free;
    int from = a.L;
    for (const Span& t : taken) {
        if (t.left > from)
            free.push_back({ from, std::min(t.left, a.R) });
        from = std::max(from, t.right);
    }
    if (from < a.R)
        free.push_back({ from, a.R });
    if (free.empty())
        return { around, around };
    Span best = free.front();
    for (const Span& f : free) {
        if (f.left <= around && around < f.right)
            return f;
        if (f.right - f.left > best.right - best.left)
            best = f;
    }
    return best;
}

void CCertificateReport::PrintPage(const Area& a, const QString& reunionTitle, const QString& logo)
{
    CPrintDoc& d = *m_pDoc;
    const CCertificateSettings& s = Settings();
    const QString star = Picture(kStar);
    // Where each picture lands in its box, which no line may meet.
    std::vector<RECT> pictures;
    auto place = [&](int left, int top, int right, int bottom, const QString& path) {
        d.PutPhoto(left, top, right, bottom, path, 0, 0, false);
        pictures.push_back(FitPictureInRect(path, RECT { left, top, right, bottom }, 0, 0));
    };

    // The ribbon at the lower right, two thirds as wide as it is high.
    const int ribbonBottom = a.B - a.H / 17;
    const int ribbonHeight = 7 * a.H / 17;
    const int ribbonRight = a.R - 6 * a.W / 85;
    const int ribbonWidth
        = d.m_nDpiY > 0 ? 2 * ribbonHeight * d.m_nDpiX / (3 * d.m_nDpiY) : 2 * ribbonHeight / 3;
    place(
        ribbonRight - ribbonWidth, ribbonBottom - ribbonHeight, ribbonRight, ribbonBottom, Picture(kRibbon));

    // The row of stars across the top.
    const int starWidth = 7 * a.W / 85;
    const int starHeight = SquareHeight(starWidth);
    const int starTop = a.T + a.H / 17;
    const int firstStar = a.L + 3 * a.W / 85;
    const int starStep = 12 * a.W / 85;
    for (int i = 0; i < kStars; ++i) {
        const int x = firstStar + i * starStep;
        place(x, starTop, x + starWidth, starTop + starHeight, star);
    }

    const int cx = a.L + a.W / 2;
    const int my = a.T + a.H / 2;

    // The reunion's logo in a square at the left, centred on the middle: put
    // last, but its place is known before the lines keep out of it.
    const int logoLeft = a.L + 7 * a.W / 85;
    const int logoRight = a.L + 22 * a.W / 85;
    const int logoHeight = SquareHeight(logoRight - logoLeft);
    const RECT logoBox { logoLeft, my - logoHeight / 2, logoRight, my - logoHeight / 2 + logoHeight };
    if (!logo.isEmpty())
        pictures.push_back(FitPictureInRect(logo, logoBox, 0, 0));

    // The star at the lower left, put with the signer's block.
    const int signBottom = a.B - a.H / 17;
    const RECT signStar { firstStar, signBottom - starHeight, firstStar + starWidth, signBottom };
    pictures.push_back(FitPictureInRect(star, signStar, 0, 0));

    // Every line keeps to the page and out of the pictures: centred on the
    // page where the room there allows, else moved aside within the room
    // between the pictures at its height, and printed in a smaller copy of
    // its font (the spare slots 3 to 6) when it is wider than that room.
    auto centred = [&](int slot, int spare, int y, const QString& text) {
        const int height = d.m_Fonts[static_cast<size_t>(slot)].m_nHeight;
        const int top = (d.m_nCurJust & pagerec::kJustBottom) ? y - height : y;
        const Span room = FreeSpan(pictures, top, top + height, cx, a);
        const int fitted = d.FitSlot(slot, spare, text, room.right - room.left);
        if (d.m_nCurFont != fitted)
            d.SetFont(fitted);
        const int width = d.TextWidth(fitted, text);
        const int x
            = std::clamp(CenteredX(fitted, text, cx), room.left, std::max(room.left, room.right - width));
        d.PutText(x, y, text);
    };

    // The award under the stars, in the page's starting alignment (left, top).
    d.SetFont(2);
    centred(2, 2, starTop + starHeight + a.H / 17, s.m_strAward);
    d.SetFont(1);

    // The recipient with the name's bottom on the middle, or a line there.
    const QString name = s.m_strName.trimmed();
    int y = my + d.m_Fonts[0].m_nLineHeight;
    if (!name.isEmpty()) {
        d.SetFont(0);
        d.SetJust(pagerec::kJustBottom);
        centred(0, 0, my, name);
        d.SetFont(1);
    } else {
        d.PutHLine(cx - a.W / 4, my, a.W / 2);
        d.SetJust(pagerec::kJustBottom);
    }

    const QString presented = QStringLiteral("Presented ") + s.m_strDate;
    centred(1, 3, y, presented);
    y += d.m_Fonts[1].m_nLineHeight;
    centred(1, 4, y, reunionTitle);
    if (d.m_nCurFont != 1)
        d.SetFont(1);

    // The star at the lower left, and the signer's block beside it, as far
    // as the room between the pictures at each line's height.
    d.PutPhoto(signStar.left, signStar.top, signStar.right, signStar.bottom, star, 0, 0, false);
    const int x0 = firstStar + starWidth + starWidth / 4;
    const int line = d.m_Fonts[1].m_nLineHeight;
    auto signer = [&](int spare, int bottom, const QString& text) {
        const int height = d.m_Fonts[1].m_nHeight;
        const Span room = FreeSpan(pictures, bottom - height, bottom, x0, a);
        const int fitted = d.FitSlot(1, spare, text, std::max(0, room.right - x0));
        if (d.m_nCurFont != fitted)
            d.SetFont(fitted);
        d.PutText(x0, bottom, text);
    };
    signer(5, signBottom, s.m_strSignerTitle);
    signer(6, signBottom - line, s.m_strSignature);
    if (d.m_nCurFont != 1)
        d.SetFont(1);
    d.PutHLine(x0, signBottom - 2 * line, cx - x0);

    if (!logo.isEmpty())
        d.PutPhoto(logoBox.left, logoBox.top, logoBox.right, logoBox.bottom, logo, 0, 0, false);
}

bool CCertificateReport::Build(CPrintDoc* pDoc)
{
    BuildSteps steps;
    steps.begin = [this, pDoc] {
        BeginOnSheet(pDoc);
        return true;
    };
    // The wait dialog only shows while the page is built: one page, no steps.
    steps.body = [this](CReportWait&, CReportSelection*) {
        const CContactsRecord contacts = ReadReunionContacts();
        // The page is centred on the sheet, not on the printable area, which
        // a printer may leave wider at one edge than at the other; and it
        // keeps the edge a printer leaves, also in a PDF file.
        const RECT text = SheetArea::Of(*m_pDoc).centred;
        const Area area { text.left, text.top, text.right, text.bottom, text.width(), text.height() };
        PrintPage(area, contacts.m_strTitle, contacts.m_strLogo);
    };
    return RunBuild(pDoc, steps);
}
