#include "reports/TriFoldReport.h"

#include "print/PrintDoc.h"
#include "print/Units.h"
#include "reports/ReunionContacts.h"
#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"
#include "store/FAMILYADDRESS.h"
#include "util/TextWidth.h"

#include <algorithm>
#include <vector>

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

void CTriFoldReport::PrintMailingAddress(const Band& band)
{
    FAMILYADDRESS address;
    g_FamilyTable.GetAddress(address);
    const QString place = PlaceLine(address, true);
    QStringList lines { g_FamilyTable.GetNameFirstLast() };
    for (const QString& line : { address.szAddress1, address.szAddress2, place, address.szCountry })
        if (!line.isEmpty())
            lines << line;
    const RECT& text = m_pDoc->m_rcText;
    const int lineHeight = m_pDoc->m_Fonts[0].m_nLineHeight;
    const int x = text.left + 2 * text.width() / 5;
    int y = band.top + (band.height() - static_cast<int>(lines.size()) * lineHeight) / 2;
    for (const QString& line : lines) {
        PutLine(x, y, m_pDoc->m_nCurFont, line);
        y += lineHeight;
    }
}

void CTriFoldReport::PutLine(int x, int y, int slot, const QString& text)
{
    // A line longer than the room to the sheet's usable right edge is cut
    // there.
    slot = std::clamp(slot, 0, CPrintDoc::kFontSlots - 1);
    const int right = std::max(x, static_cast<int>(m_pDoc->m_rcText.right));
    if (m_pDoc->TextWidth(slot, text) <= right - x) {
        m_pDoc->PutText(x, y, text);
        return;
    }
    const int height = m_pDoc->m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
    m_pDoc->PutClipText(x, y, right, y + height, text);
}

int CTriFoldReport::MessageTop(const Band& band) const
{
    return band.bottom - (3 * m_pDoc->m_Fonts[0].m_nLineHeight) / 2;
}

QString CTriFoldReport::FitReturnAddress(const QString& text, int maxLines)
{
    if (maxLines <= 0)
        return QString();
    constexpr int kSlot = 1;
    const int width = m_pDoc->m_rcText.width();
    struct Line {
        QString text;
        int start = 0;
    };
    std::vector<Line> lines;
    m_pDoc->SelectPrinterFont(kSlot);
    {
        // The lines as PrintParagraph lays them out from the text
        // rectangle's left edge, and one more when there is one.
        const TextMeasure measure = m_pDoc->PrinterMeasure();
        int pos = 0;
        int r = 0;
        do {
            Line line;
            line.start = pos;
            r = GetNextLine(measure, &line.text, text, &pos, width, true);
            lines.push_back(std::move(line));
        } while (r != 0 && static_cast<int>(lines.size()) <= maxLines);
    }
    m_pDoc->RestorePrinterFont();
    if (static_cast<int>(lines.size()) <= maxLines)
        return text;

    QStringList kept;
    for (int i = 0; i < maxLines; ++i)
        kept << lines[static_cast<size_t>(i)].text;
    // Only blank lines left out: nothing the reader misses.
    if (text.mid(lines[static_cast<size_t>(maxLines)].start).trimmed().isEmpty())
        return kept.join(QLatin1Char('\n'));
    // The last line kept ends in a mark that says the address goes on.
    const QString mark = QString::fromLatin1(kCutMark);
    QString last = kept.last();
    while (!last.isEmpty() && m_pDoc->TextWidth(kSlot, last + mark) > width)
        last.chop(1);
    kept.last() = last + mark;
    return kept.join(QLatin1Char('\n'));
}

void CTriFoldReport::PrintReturnAddress(const Band& band, const QString& text)
{
    m_pDoc->SetJust(pagerec::kJustUpdateCP);
    m_pDoc->m_y = band.top + m_pDoc->m_Fonts[0].m_nLineHeight;
    m_pDoc->m_x = m_pDoc->m_rcText.left;
    m_pDoc->MoveTo(m_pDoc->m_rcText.left, m_pDoc->m_y);
    // Each family is one sheet: an address too long for the room above the
    // message is cut there, never carried onto a page of its own.
    const int lineHeight = std::max(1, m_pDoc->m_Fonts[1].m_nLineHeight);
    m_pDoc->PrintParagraph(FitReturnAddress(text, (MessageTop(band) - m_pDoc->m_y) / lineHeight));
    m_pDoc->PrintParagraph(QStringLiteral("\n"));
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

void CTriFoldReport::PrintMessage(const Band& band)
{
    const CPrintFont& bold = m_pDoc->m_Fonts[0];
    PutLine(m_pDoc->m_rcText.left + 2 * bold.m_nAveCharWidth, MessageTop(band), m_pDoc->m_nCurFont,
        Settings().m_strMessage);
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
        bool first = true;
        WalkFamilies(selection, wait, [&] {
            if (!first)
                m_pDoc->NewPage();
            first = false;
            if (settings.IncludeMailAddr)
                PrintMailingAddress(band);
            if (settings.IncludeReturnAddr)
                PrintReturnAddress(band, returnAddress);
            PrintFoldMarks(band);
            PrintMessage(band);
        });
    };
    return RunBuild(pDoc, steps);
}
