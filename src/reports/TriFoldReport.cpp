#include "reports/TriFoldReport.h"

#include "print/PrintDoc.h"
#include "print/SizeSlots.h"
#include "print/Units.h"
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

CTriFoldReport::Block CTriFoldReport::Printed(
    const FittedBlock& fitted, Fonts& fonts, int width, int height, int stepNum, int stepDen)
{
    Block block;
    block.slot = fonts.sized.Slot(0, fitted.shrink);
    const int lh = m_pDoc->m_Fonts[static_cast<size_t>(block.slot)].m_nLineHeight;
    block.lineHeight = std::max(1, stepDen > 0 ? lh * stepNum / stepDen : lh);
    for (const FitLine& line : fitted.lines)
        block.lines << line.text;
    if (fitted.whole)
        return block;
    // Not even the smallest type holds it: the lines that fit, the last
    // one ending in the mark that says the text goes on.
    const int room = std::max(1, height / block.lineHeight);
    if (block.lines.size() <= room)
        return block;
    block.lines = block.lines.mid(0, room);
    const QString mark = QString::fromLatin1(kCutMark);
    QString& last = block.lines.last();
    while (!last.isEmpty() && m_pDoc->TextWidth(block.slot, last + mark) > width)
        last.chop(1);
    last = last.trimmed() + mark;
    return block;
}

FittedBlock CTriFoldReport::FitParagraph(
    const std::vector<FitLine>& lines, Fonts& fonts, int width, int height)
{
    // Wrapped at its own size first, as a paragraph is; smaller only when
    // the wrapped block is too tall for its room.
    const auto box = [width, height](int) { return QSize(width, height); };
    for (int shrink = 0; shrink <= fonts.fit.MaxShrink(); ++shrink) {
        if (shrink != fonts.fit.MaxShrink() && !fonts.sized.Usable(shrink))
            continue;
        const int size = fonts.fit.SizeOf(0, shrink);
        const CBlockFit atSize({ size }, size);
        FittedBlock fitted = atSize.Fit(lines, box, fonts.sized, [](int) { return true; });
        if (fitted.whole) {
            fitted.shrink = shrink;
            return fitted;
        }
    }
    return fonts.fit.Fit(
        lines, box, fonts.sized, [&fonts](int shrink) { return fonts.sized.Usable(shrink); });
}

CTriFoldReport::Layout CTriFoldReport::LayOut(const Band& band, const QString& returnAddress, Fonts& fonts)
{
    const CTriFoldSettings& settings = Settings();
    const RECT& text = m_pDoc->m_rcText;
    const CPrintFont& bold = m_pDoc->m_Fonts[0];
    const auto usable = [&fonts](int shrink) { return fonts.sized.Usable(shrink); };
    const auto lineHeight
        = [&fonts](int shrink) { return fonts.sized.LineHeight(0, fonts.fit.SizeOf(0, shrink)); };
    Layout layout;

    // The message near the lower fold, read whole: smaller, then on a
    // second line above the first.
    layout.messageX = text.left + 2 * bold.m_nAveCharWidth;
    const int messageWidth = text.right - layout.messageX;
    const FittedBlock message = fonts.fit.Fit(
        { FitLine { 0, settings.m_strMessage } },
        [&](int shrink) { return QSize(messageWidth, kMessageLines * lineHeight(shrink)); }, fonts.sized,
        usable);
    layout.message = Printed(message, fonts, messageWidth, kMessageLines * lineHeight(message.shrink));
    layout.messageTop = MessageTop(band);
    if (layout.message.lines.size() > 1)
        layout.messageTop -= (static_cast<int>(layout.message.lines.size()) - 1) * layout.message.lineHeight;

    // The return address in its own room at the upper left: from the left
    // edge to the mailing block, from a line below the upper fold to the
    // message.  Blank lines at its end are not fitted.
    layout.returnTop = band.top + bold.m_nLineHeight;
    if (settings.IncludeReturnAddr) {
        QStringList texts = returnAddress.split(QRegularExpression(QStringLiteral("\r\n|\n\r|\n|\r")));
        int blankEnd = 0;
        while (!texts.isEmpty() && texts.last().trimmed().isEmpty()) {
            texts.removeLast();
            ++blankEnd;
        }
        std::vector<FitLine> lines;
        for (const QString& line : texts)
            lines.push_back({ 0, line });
        const int width = MailingX() - Gap() - text.left;
        const int height = layout.messageTop - Gap() - layout.returnTop;
        Block& block = layout.returnAddress;
        block = Printed(FitParagraph(lines, fonts, width, height), fonts, width, height);
        // The blank lines at the end, as the text has them, where there is
        // room for them.
        for (; blankEnd > 0 && (block.lines.size() + 1) * block.lineHeight <= height; --blankEnd)
            block.lines << QString();
    }

    // The mailing block right of the return address, centred on the band,
    // its lines one bold line apart as long as they keep their size; it
    // stays above the message where the message reaches under it.
    if (settings.IncludeMailAddr) {
        FAMILYADDRESS address;
        g_FamilyTable.GetAddress(address);
        const QString place = PlaceLine(address, true);
        std::vector<FitLine> lines { { 0, g_FamilyTable.GetNameFirstLast() } };
        for (const QString& line : { address.szAddress1, address.szAddress2, place, address.szCountry })
            if (!line.isEmpty())
                lines.push_back({ 0, line });
        int bottom = band.bottom;
        int messageRight = layout.messageX;
        for (const QString& line : layout.message.lines)
            messageRight
                = std::max(messageRight, layout.messageX + m_pDoc->TextWidth(layout.message.slot, line));
        if (messageRight + Gap() > MailingX())
            bottom = layout.messageTop - Gap();
        // The block steps by the bold font's lines: its room measured in the
        // regular font's.
        const int lh0 = std::max(1, bold.m_nLineHeight);
        const int lh1 = std::max(1, m_pDoc->m_Fonts[1].m_nLineHeight);
        const int width = text.right - MailingX();
        const int room = bottom - band.top;
        const FittedBlock mailing = fonts.fit.Fit(
            lines, [&](int) { return QSize(width, room * lh1 / lh0); }, fonts.sized, usable);
        layout.mailing = Printed(mailing, fonts, width, room, lh0, lh1);
        layout.mailingTop = band.top + (band.height() - layout.mailing.Height()) / 2;
        layout.mailingTop = std::max(
            static_cast<int>(band.top), std::min(layout.mailingTop, bottom - layout.mailing.Height()));
    }
    return layout;
}

void CTriFoldReport::PrintMailingAddress(const Layout& layout)
{
    const Block& block = layout.mailing;
    SelectFont(block.slot);
    int y = layout.mailingTop;
    for (const QString& line : block.lines) {
        m_pDoc->PutText(MailingX(), y, line);
        y += block.lineHeight;
    }
    SelectFont(1);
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
    SelectFont(1);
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
    const Block& block = layout.message;
    // An empty message is still put, as an empty line.
    const QStringList lines = block.lines.isEmpty() ? QStringList { QString() } : block.lines;
    SelectFont(block.slot);
    int y = layout.messageTop;
    for (const QString& line : lines) {
        m_pDoc->PutText(layout.messageX, y, line);
        y += block.lineHeight;
    }
    SelectFont(1);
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
        const CBlockFit fit({ m_pDoc->m_Fonts[1].m_Spec.PointSize });
        CSizeSlots sized(*m_pDoc, { 1 }, 2, fit);
        Fonts fonts { fit, sized };
        bool first = true;
        WalkFamilies(selection, wait, [&] {
            if (!first)
                m_pDoc->NewPage();
            first = false;
            const Layout layout = LayOut(band, returnAddress, fonts);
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
