#include "reports/TriFoldReport.h"

#include "print/PrintDoc.h"
#include "print/Units.h"
#include "reports/BlockFit.h"
#include "reports/ReunionContacts.h"
#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"
#include "store/FAMILYADDRESS.h"

#include <QRegularExpression>

#include <algorithm>

CTriFoldReport::CTriFoldReport()
    : CReportWith(QString::fromLatin1(kSection), QStringLiteral("TriFold List"), PrintToScreen)
{
}

CTriFoldSettings CTriFoldReport::DefaultSettings() const
{
    return CTriFoldSettings();
}

CTriFoldReport::Band CTriFoldReport::ComputeBand(const SheetArea& sheet)
{
    // The sheet is folded at its thirds, whatever edges the printer leaves:
    // with unequal top and bottom edges a band centred in the printable area
    // would miss the folds.
    const RECT& paper = sheet.paper;
    Band band;
    band.top = paper.top + paper.height() / 3;
    band.bottom = paper.top + 2 * paper.height() / 3;
    return band;
}

QString CTriFoldReport::ReturnAddress()
{
    const CContactsRecord contacts = ReadReunionContacts();
    if (contacts.m_strTitle.isEmpty())
        return contacts.m_strReturnAddress;
    return contacts.m_strTitle + QLatin1Char('\n') + contacts.m_strReturnAddress;
}

int CTriFoldReport::Gap() const
{
    return std::max(1, m_pDoc->m_nDpiX / 8);
}

int CTriFoldReport::MailingX() const
{
    const RECT& text = m_pDoc->m_rcText;
    return text.left + 2 * text.width() / 5;
}

CTriFoldReport::Layout CTriFoldReport::LayOut(const Band& band, const QString& returnAddress)
{
    const CTriFoldSettings& settings = Settings();
    const RECT& text = m_pDoc->m_rcText;
    CSmallerFontSlots& fonts = *m_pFonts;
    const CPrintFont& bold = m_pDoc->m_Fonts[0];
    const QString mark = QString::fromLatin1(kCutMark);
    Layout layout;

    // The message near the lower fold, read whole: smaller, then on a
    // second line above the first.
    layout.messageX = text.left + 2 * bold.m_nAveCharWidth;
    layout.message = FitBlock(*m_pDoc, fonts, { settings.m_strMessage }, text.right - layout.messageX,
        band.height(), BlockWrap::AfterShrinking, mark, kMessageLines);
    layout.messageTop = MessageTop(band);
    if (layout.message.lines.size() > 1)
        layout.messageTop -= (static_cast<int>(layout.message.lines.size()) - 1) * layout.message.lineHeight;

    // The return address in its own room at the upper left: from the left
    // edge to the mailing block, from a line below the upper fold to the
    // message.
    layout.returnTop = band.top + bold.m_nLineHeight;
    if (settings.IncludeReturnAddr) {
        const QStringList lines = returnAddress.split(QRegularExpression(QStringLiteral("\r\n|\n\r|\n|\r")));
        layout.returnAddress = FitBlock(*m_pDoc, fonts, lines, MailingX() - Gap() - text.left,
            layout.messageTop - Gap() - layout.returnTop, BlockWrap::First, mark);
    }

    // The mailing block right of the return address, centred on the band,
    // its lines one bold line apart as long as they keep their size; it
    // stays above the message where the message reaches under it.
    if (settings.IncludeMailAddr) {
        FAMILYADDRESS address;
        g_FamilyTable.GetAddress(address);
        const QString place = PlaceLine(address, true);
        QStringList lines { g_FamilyTable.GetNameFirstLast() };
        for (const QString& line : { address.szAddress1, address.szAddress2, place, address.szCountry })
            if (!line.isEmpty())
                lines << line;
        int bottom = band.bottom;
        int messageRight = layout.messageX;
        for (const QString& line : layout.message.lines)
            messageRight
                = std::max(messageRight, layout.messageX + m_pDoc->TextWidth(layout.message.slot, line));
        if (messageRight + Gap() > MailingX())
            bottom = layout.messageTop - Gap();
        const CPrintFont& regular = m_pDoc->m_Fonts[static_cast<size_t>(fonts.Base())];
        const LineStepRatio step { bold.m_nLineHeight, std::max(1, regular.m_nLineHeight) };
        layout.mailing = FitBlock(*m_pDoc, fonts, lines, text.right - MailingX(), bottom - band.top,
            BlockWrap::AfterShrinking, mark, 0, step);
        layout.mailingTop = band.top + (band.height() - layout.mailing.Height()) / 2;
        layout.mailingTop = std::max(
            static_cast<int>(band.top), std::min(layout.mailingTop, bottom - layout.mailing.Height()));
    }
    return layout;
}

void CTriFoldReport::PrintMailingAddress(const Layout& layout)
{
    const FittedBlock& block = layout.mailing;
    SelectFont(block.slot);
    int y = layout.mailingTop;
    for (const QString& line : block.lines) {
        m_pDoc->PutText(MailingX(), y, line);
        y += block.lineHeight;
    }
    SelectFont(m_pFonts->Base());
}

void CTriFoldReport::SelectFont(int slot)
{
    if (m_pDoc->m_nCurFont != slot)
        m_pDoc->SetFont(slot);
}

int CTriFoldReport::MessageTop(const Band& band) const
{
    return band.bottom - (3 * m_pDoc->m_Fonts[0].m_nLineHeight) / 2;
}

void CTriFoldReport::PrintReturnAddress(const Layout& layout)
{
    m_pDoc->SetJust(pagerec::kJustUpdateCP);
    m_pDoc->m_y = layout.returnTop;
    m_pDoc->m_x = m_pDoc->m_rcText.left;
    m_pDoc->MoveTo(m_pDoc->m_rcText.left, m_pDoc->m_y);
    // Each family is one sheet: the address is fitted to the room it has,
    // never carried onto a page of its own.  Its lines fit that room, so the
    // paragraph only breaks them where the fitting did.
    SelectFont(layout.returnAddress.slot);
    m_pDoc->PrintParagraph(layout.returnAddress.lines.join(QLatin1Char('\n')));
    m_pDoc->PrintParagraph(QStringLiteral("\n"));
    SelectFont(m_pFonts->Base());
    m_pDoc->SetJust(0);
}

void CTriFoldReport::PrintFoldMarks(const Band& band)
{
    const RECT& text = m_pDoc->m_rcText;
    const int length = units::InchesToPixels(1, 4, m_pDoc->m_nDpiX);
    for (int y : { band.top, band.bottom }) {
        m_pDoc->PutHLine(text.left, y, length);
        m_pDoc->PutHLine(text.right - length, y, length);
    }
}

void CTriFoldReport::PrintMessage(const Layout& layout)
{
    const FittedBlock& block = layout.message;
    // An empty message is still put, as an empty line.
    const QStringList lines = block.lines.isEmpty() ? QStringList { QString() } : block.lines;
    SelectFont(block.slot);
    int y = layout.messageTop;
    for (const QString& line : lines) {
        m_pDoc->PutText(layout.messageX, y, line);
        y += block.lineHeight;
    }
    SelectFont(m_pFonts->Base());
}

bool CTriFoldReport::Build(CPrintDoc* pDoc)
{
    SheetArea sheet {};
    BuildSteps steps;
    steps.begin = [this, pDoc, &sheet] {
        BeginOnSheet(pDoc);
        // Everything stays inside the edge a printer leaves, also in a PDF
        // file.
        sheet = SheetArea::Of(*m_pDoc);
        m_pDoc->m_rcOdd = m_pDoc->m_rcEven = m_pDoc->m_rcText = sheet.usable;
        m_pDoc->m_nEvenShift = 0;
        return true;
    };
    steps.prompt = kPrompt;
    steps.body = [this, &sheet](CReportWait& wait, CReportSelection* selection) {
        const Band band = ComputeBand(sheet);
        const CTriFoldSettings& settings = Settings();
        // The return address is the same on every page: read once, before
        // the family table is walked.
        const QString returnAddress = settings.IncludeReturnAddr ? ReturnAddress() : QString();
        CTableOpen<CFamilyTable> families(g_FamilyTable);
        if (!families)
            return;
        g_FamilyTable.select("NAME");
        // Every text is in the regular font (slot 1) or a smaller copy of
        // it in the spare slots.
        m_pFonts = std::make_unique<CSmallerFontSlots>(*m_pDoc, 1, 2, CPrintDoc::kFontSlots - 1);
        bool first = true;
        WalkFamilies(selection, wait, [&] {
            if (!first)
                m_pDoc->NewPage();
            first = false;
            const Layout layout = LayOut(band, returnAddress);
            if (settings.IncludeMailAddr)
                PrintMailingAddress(layout);
            if (settings.IncludeReturnAddr)
                PrintReturnAddress(layout);
            PrintFoldMarks(band);
            PrintMessage(layout);
        });
    };
    return RunBuild(pDoc, steps);
}
