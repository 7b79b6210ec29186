#include "print/PrintDoc.h"

#include "platform/desktop/DesktopFolders.h"
#include "platform/imaging/Imaging.h"
#include "print/DocWriter.h"
#include "print/PrintServices.h"
#include "print/Units.h"
#include "store/StoreGlobals.h"
#include "util/DateTime.h"
#include "util/HtmlLineBuffer.h"
#include "util/PathUtil.h"
#include "util/TextWidth.h"
#include "util/WriteSeam.h"

#include <QFileInfo>
#include <QPaintDevice>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

using pagerec::CRecordLine;
using pagerec::Tag;

namespace {

constexpr const char* kNoPrinter = "You need to select a printer.";
constexpr const char* kNoPrinterDC = "Couldn't create a printer DC.";
constexpr const char* kFileTitle = "Name of file to create?";
constexpr const char* kDefaultIni = "DEDODAV.INI";

bool IsBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// A paragraph line that begins with this character returns to the hanging
// stop: any printable character, accented letters included, but not a
// control character (a tab keeps its own place).
bool ReturnsToHang(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 32)
        return false;
    return u <= 127 || c.category() != QChar::Other_Control;
}

// text cut into pieces a record can carry, never inside a surrogate pair.
QStringList RecordPieces(const QString& text)
{
    QStringList pieces;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype n = std::min<qsizetype>(pagerec::kMaxText, text.size() - start);
        if (start + n < text.size() && n > 1 && text[start + n - 1].isHighSurrogate())
            --n;
        pieces << text.mid(start, n);
        start += n;
    }
    return pieces;
}

} // namespace

// ---------------------------------------------------------------------------
// Free helpers

RECT FitSizeInRect(int nWidth, int nHeight, const RECT& rect, int noCenterX, int noCenterY)
{
    if (nWidth <= 0 || nHeight <= 0)
        return RECT { rect.left, rect.top, rect.left, rect.top };
    const long long w = rect.right - rect.left;
    const long long h = rect.bottom - rect.top;
    long long width = h * nWidth / nHeight;
    long long height = h;
    if (width > w) {
        width = w;
        height = w * nHeight / nWidth;
    }
    const long long dx = noCenterX ? 0 : (w - width) / 2;
    const long long dy = noCenterY ? 0 : (h - height) / 2;
    return RECT { static_cast<int>(rect.left + dx), static_cast<int>(rect.top + dy),
        static_cast<int>(rect.left + dx + width), static_cast<int>(rect.top + dy + height) };
}

RECT FitPictureInRect(const QString& path, const RECT& rect, int noCenterX, int noCenterY)
{
    if (!FileExists(path))
        return rect;
    PICTUREINFO info;
    if (!GetPictureInfo(path, &info))
        return RECT { rect.left, rect.top, rect.left, rect.top };
    return FitSizeInRect(info.nWidth, info.nHeight, rect, noCenterX, noCenterY);
}

int GetNextLine(
    const TextMeasure& measure, QString* line, const QString& text, int* pos, int maxWidth, bool breakWords)
{
    const int start = std::clamp(*pos, 0, static_cast<int>(text.size()));
    const int len = static_cast<int>(text.size());
    for (int i = start;; ++i) {
        if (i >= len) {
            *line = text.mid(start, i - start);
            *pos = i;
            return 0;
        }
        if (IsBreak(text[i])) {
            *line = text.mid(start, i - start);
            int next = i + 1;
            if (next < len && IsBreak(text[next]) && text[next] != text[i])
                ++next;
            *pos = next;
            return 2;
        }
        // Does the text up to and including character i still fit?
        if (measure.width(text.mid(start, i - start + 1)) <= maxWidth)
            continue;
        if (text[i] == u' ') {
            // The blank may stand beyond the edge.
            *line = text.mid(start, i - start + 1);
            *pos = i + 1;
            return 1;
        }
        int j = i;
        if (breakWords) {
            while (j > start && text[j - 1] != u' ' && text[j - 1] != u',')
                --j;
        } else {
            j = start;
        }
        if (j > start) {
            *line = text.mid(start, j - start);
            *pos = j;
            return 1;
        }
        // No blank or comma: the word is cut, and at least one character
        // is taken even when that one alone is too wide.
        const int end = std::max(i, start + 1);
        *line = text.mid(start, end - start);
        *pos = end;
        return 1;
    }
}

// ---------------------------------------------------------------------------
// Document

CPrintDoc::CPrintDoc(std::unique_ptr<CPrinterDevice> printer)
{
    InitTabs();
    m_bPrinterOK = GetDefaultPrinter(std::move(printer));
}

CPrintDoc::~CPrintDoc()
{
    EndOutput();
    if (!m_strFileName.isEmpty() && m_pWriter) {
        const PrintServices& s = GetPrintServices();
        const QString key = m_pWriter->OpenKey();
        if (!key.isEmpty() && s.profileInt(QStringLiteral("Startup"), key, 1) != 0)
            s.openFile(m_strFileName);
    }
    ClearPictureCache();
}

bool CPrintDoc::GetDefaultPrinter(std::unique_ptr<CPrinterDevice> printer)
{
    if (!printer) {
        GetPrintServices().message(QString::fromLatin1(kNoPrinter));
        return false;
    }
    if (!printer->PaintDevice()) {
        GetPrintServices().message(QString::fromLatin1(kNoPrinterDC));
        return false;
    }
    m_pPrinter = std::move(printer);
    m_dcPrinter = m_pPrinter->PaintDevice();
    m_nDpiX = m_pPrinter->DpiX();
    m_nDpiY = m_pPrinter->DpiY();
    const QRect area = m_pPrinter->PrintableArea();
    m_rcPrintable = RECT { 0, 0, area.width(), area.height() };
    m_rcText = m_rcPrintable;
    return true;
}

bool CPrintDoc::ResetLayout()
{
    SetDefaultLayout();
    return m_bPrinterOK;
}

void CPrintDoc::InitTabs()
{
    for (TABSTOP& t : m_Tabs)
        t = TABSTOP();
    m_nCurTab = 0;
}

bool CPrintDoc::OpenOutputFile(
    const QString& title, const QString& filter, const QString& defaultExt, const QString& ext, QString* path)
{
    const PrintServices& s = GetPrintServices();
    for (;;) {
        const QString chosen = s.askSaveFileName(title, filter, defaultExt);
        if (chosen.isEmpty())
            return false;
        // The question is about the name that will really be written.
        const QString target = ForceExtension(chosen, ext);
        if (QFileInfo::exists(target) && !s.confirmReplace(target))
            continue;
        // The report is written beside the old file, which it replaces only
        // when complete: a failed or killed run leaves the old file whole.
        auto file = std::make_unique<QSaveFile>(target);
        if (!file->open(QIODevice::WriteOnly)) {
            s.message(QStringLiteral("The file %1 could not be created.").arg(target));
            return false;
        }
        m_pFile = std::move(file);
        m_bFileFailed = false;
        *path = target;
        return true;
    }
}

bool CPrintDoc::BeginOutput(char mode, bool noTitle)
{
    // The file modes write through the writer of their kind, chosen here
    // for the whole output.
    m_pWriter = MakeDocWriter(mode, *this);
    m_chMode = m_pWriter ? m_pWriter->ModeLetter() : mode;
    m_nCurFont = -1;
    m_szTitle = m_szTitle.left(kMaxTitle);
    // Fonts never built measure with the printer (a report may use a slot
    // it did not set up).
    if (m_dcPrinter)
        for (CPrintFont& f : m_Fonts)
            if (!f.m_bCreated)
                f.CreateForDC(m_dcPrinter, m_dcPrinter);

    if (mode == 'P') {
        if (m_PageStore.IsOpen()) {
            m_nCurJust = 0;
            NewPage();
        } else {
            if (!m_PageStore.Create()) {
                GetPrintServices().message(QStringLiteral("The pages of the document could not be stored."));
                return false;
            }
            m_PageStore.AddPage();
            m_nCurJust = 0;
        }
    } else {
        if (!m_pWriter)
            return false;
        const DOCFILEKIND kind = m_pWriter->FileKind();
        QString path;
        if (!OpenOutputFile(QString::fromLatin1(kFileTitle), QString::fromLatin1(kind.filter),
                QString::fromLatin1(kind.defaultExt), QString::fromLatin1(kind.ext), &path))
            return false;
        m_pWriter->Begin(path, noTitle);
        m_bFileOpen = true;
    }
    if (!m_PageStore.IsOpen())
        m_nPageCount = 1;
    m_y = m_rcText.top;
    m_x = m_rcText.left;
    InitTabs();
    return true;
}

void CPrintDoc::NewPage()
{
    ++m_nPageCount;
    if (m_chMode == 'P') {
        m_PageStore.AddPage();
        if ((m_nPageCount + m_nPageOffset) % 2 != 0) {
            m_rcText = m_rcOdd;
            m_x -= m_nEvenShift;
        } else {
            m_rcText = m_rcEven;
            m_x += m_nEvenShift;
        }
        // Each page can be drawn alone: it starts with the font (when one
        // was chosen) and the alignment in force.
        if (m_nCurFont >= 0)
            SetFont(m_nCurFont);
        SetJust(m_nCurJust);
    } else if (m_pWriter) {
        m_pWriter->NewPage();
    }
    m_y = m_rcText.top;
}

void CPrintDoc::EndOutput()
{
    if (m_chMode == 'P') {
        if (m_PageStore.IsOpen())
            m_PageStore.Remove();
        return;
    }
    if (!m_pFile)
        return;
    if (m_pWriter)
        m_pWriter->End();
    if (m_bFileFailed)
        m_pFile->cancelWriting();
    if (!m_pFile->commit())
        m_bFileFailed = true;
    if (m_bFileFailed) {
        // A file that could not be written whole is reported and not opened;
        // an older file of that name is left as it was.
        GetPrintServices().message(
            QStringLiteral("The file %1 could not be written.").arg(m_pFile->fileName()));
        m_strFileName.clear();
    }
    m_pFile.reset();
    m_bFileOpen = false;
}

void CPrintDoc::AbandonOutput()
{
    if (m_chMode == 'P') {
        if (m_PageStore.IsOpen())
            m_PageStore.Remove();
        return;
    }
    m_pHtml.reset();
    if (m_pFile)
        m_pFile->cancelWriting();
    m_pFile.reset();
    m_bFileOpen = false;
    m_strFileName.clear();
}

void CPrintDoc::LoadPage(int n)
{
    ClearPictureCache();
    m_nLoadedPage = n;
    m_strLoadedPage = m_PageStore.GoPage(n);
}

QString CPrintDoc::PageText(int n)
{
    return m_PageStore.GoPage(n);
}

void CPrintDoc::WriteFile(const QByteArray& bytes)
{
    if (!m_pFile)
        return;
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16 + 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Control characters from a record's text other than line breaks
        // and tabs would garble a text or mail-merge file: left out.
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n')
            continue;
        if (b == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out += '\r';
        out += bytes[i];
    }
    if (!writeseam::Write(*m_pFile, out.constData(), out.size()))
        m_bFileFailed = true;
}

// ---------------------------------------------------------------------------
// Page layout

void CPrintDoc::SetDefaultLayout()
{
    m_Layout = PAGELAYOUT();
}

void CPrintDoc::ReadPageLayout(const QString& iniPath, const QString& section)
{
    ::ReadPageLayout(m_Layout, iniPath, section);
}

bool CPrintDoc::WritePageLayout(const QString& iniPath, const QString& section) const
{
    return ::WritePageLayout(m_Layout, iniPath, section);
}

QString CPrintDoc::SettingsFile(const QString& iniName)
{
    const QString userDir = g_szUserDataDir.isEmpty() ? UserDataDir() : g_szUserDataDir;
    return ReportSettingsPath(
        iniName.isEmpty() ? QString::fromLatin1(kDefaultIni) : iniName, userDir, g_szProgramDir);
}

void CPrintDoc::SetupPage(const QString& section, const QString& iniName)
{
    if (!section.isEmpty())
        ReadPageLayout(SettingsFile(iniName), section);
    m_nPageOffset = m_Layout.StartPage - 1;
    if (!m_pPrinter)
        return;
    m_pPrinter->SetOrientation(m_Layout.Orientation != 0);
    ReadPrinterMetrics();
    const QRect area = m_pPrinter->PrintableArea();
    if (m_nDpiX > 0
        && units::PixelsToHundredths(area.width(), m_nDpiX)
            < static_cast<long long>(m_Layout.LeftMargin) + m_Layout.RightMargin) {
        m_Layout.LeftMargin = 100;
        m_Layout.RightMargin = 50;
    }
    if (m_nDpiY > 0
        && units::PixelsToHundredths(area.height(), m_nDpiY)
            < static_cast<long long>(m_Layout.TopMargin) + m_Layout.BottomMargin) {
        m_Layout.TopMargin = 50;
        m_Layout.BottomMargin = 50;
    }
}

void CPrintDoc::ReadPrinterMetrics()
{
    m_nDpiX = m_pPrinter->DpiX();
    m_nDpiY = m_pPrinter->DpiY();
    const QRect area = m_pPrinter->PrintableArea();
    m_rcPrintable = RECT { 0, 0, area.width(), area.height() };
    m_rcText = m_rcPrintable;
}

bool CPrintDoc::UseStockPaper(const QPageSize& paper)
{
    if (!m_pPrinter)
        return false;
    m_pPrinter->SetOrientation(false);
    const bool ok = m_pPrinter->SetPaper(paper);
    ReadPrinterMetrics();
    return ok;
}

void CPrintDoc::ComputePageRects()
{
    const int dx = m_nDpiX;
    const int dy = m_nDpiY;
    const QPoint offset = m_pPrinter ? m_pPrinter->PrintingOffset() : QPoint();
    const int ox = offset.x();
    const int oy = offset.y();
    const RECT& p = m_rcPrintable;
    auto makeRect = [&](int l, int r) {
        RECT rc;
        // In 64 bits and kept on the printable area: the margins of a
        // settings file may be far beyond any paper.
        const auto within = [](long long v, int extent) {
            return static_cast<int>(std::clamp<long long>(v, 0, std::max(0, extent)));
        };
        rc.left = within(units::HundredthsToPixels(l, dx) - ox, p.right);
        rc.right = within(p.right - units::HundredthsToPixels(r, dx) + ox, p.right);
        rc.top = within(units::HundredthsToPixels(m_Layout.TopMargin, dy) - oy, p.bottom);
        rc.bottom = within(p.bottom - units::HundredthsToPixels(m_Layout.BottomMargin, dy) + oy, p.bottom);
        return rc;
    };
    m_rcOdd = makeRect(m_Layout.LeftMargin, m_Layout.RightMargin);
    m_rcEven = m_Layout.ReverseEven ? makeRect(m_Layout.RightMargin, m_Layout.LeftMargin) : m_rcOdd;
    m_nEvenShift = m_rcEven.left - m_rcOdd.left;

    auto sectionHeight = [&](const QString* texts[3], const FONTSPEC* fonts[3]) {
        int height = 0;
        for (int i = 0; i < 3; ++i) {
            if (texts[i]->isEmpty() || !m_dcPrinter)
                continue;
            CPrintFont f;
            f.m_Spec = *fonts[i];
            f.CreateForDC(m_dcPrinter, m_dcPrinter);
            height = std::max(height, f.m_nLineHeight);
        }
        return height;
    };
    int header = 0;
    int footer = 0;
    if (m_Layout.PrintHeader) {
        const QString* texts[3] = { &m_Layout.HeaderLeft, &m_Layout.HeaderCenter, &m_Layout.HeaderRight };
        const FONTSPEC* fonts[3] = { &m_Layout.FontHL, &m_Layout.FontHC, &m_Layout.FontHR };
        header = sectionHeight(texts, fonts);
    }
    if (m_Layout.PrintFooter) {
        const QString* texts[3] = { &m_Layout.FooterLeft, &m_Layout.FooterCenter, &m_Layout.FooterRight };
        const FONTSPEC* fonts[3] = { &m_Layout.FontFL, &m_Layout.FontFC, &m_Layout.FontFR };
        footer = sectionHeight(texts, fonts);
    }
    // A page always keeps room for one line of its tallest font, whatever
    // the margins, header and footer take.
    int room = 1;
    for (const CPrintFont& f : m_Fonts)
        room = std::max(room, f.m_nLineHeight);
    for (RECT* rc : { &m_rcOdd, &m_rcEven }) {
        rc->top += header;
        rc->bottom -= footer;
        if (rc->bottom - rc->top < room) {
            rc->top = std::clamp(rc->top, 0, std::max(0, p.bottom - room));
            rc->bottom = std::min(p.bottom, rc->top + room);
        }
        if (rc->right < rc->left)
            rc->right = rc->left;
    }
    m_rcText = (m_nPageCount + m_nPageOffset) % 2 != 0 ? m_rcOdd : m_rcEven;
}

QString CPrintDoc::ExpandMacros(const QString& text, int page) const
{
    return ::ExpandMacros(text, page + m_nPageOffset, m_szTitle);
}

// ---------------------------------------------------------------------------
// Page records

void CPrintDoc::AppendRecord(const QString& line)
{
    if (m_chMode != 'P' || line.isEmpty())
        return;
    m_PageStore.Append(line);
}

void CPrintDoc::PutText(int x, int y, const QString& text)
{
    if (text.size() <= pagerec::kMaxText) {
        AppendRecord(CRecordLine(Tag::Text).num(x).num(y).text(text).line());
        return;
    }
    // A record carries at most kMaxText characters: a longer text goes in
    // pieces, each placed where it stands in the whole text.
    const QStringList pieces = RecordPieces(text);
    const int total = CurrentWidth(text);
    const int align = m_nCurJust & pagerec::kJustCenter;
    int before = 0;
    for (const QString& piece : pieces) {
        const int width = CurrentWidth(piece);
        int px = x + before;
        if ((m_nCurJust & pagerec::kJustUpdateCP) != 0)
            px = x; // drawn at the current position, which moves on
        else if (align == pagerec::kJustCenter)
            px = x - total / 2 + before + width / 2;
        else if (align == pagerec::kJustRight)
            px = x - (total - before - width);
        AppendRecord(CRecordLine(Tag::Text).num(px).num(y).text(piece).line());
        before += width;
    }
}

void CPrintDoc::PutClipText(int x1, int y1, int x2, int y2, const QString& text)
{
    if (text.size() <= pagerec::kMaxText) {
        AppendRecord(CRecordLine(Tag::ClipText).num(x1).num(y1).num(x2).num(y2).text(text).line());
        return;
    }
    int before = 0;
    for (const QString& piece : RecordPieces(text)) {
        const int px = x1 + before;
        if (px >= x2)
            break; // the rest lies beyond the clip
        AppendRecord(CRecordLine(Tag::ClipText).num(px).num(y1).num(x2).num(y2).text(piece).line());
        before += CurrentWidth(piece);
    }
}

int CPrintDoc::CurrentWidth(const QString& text)
{
    return TextWidth(std::clamp(m_nCurFont, 0, kFontSlots - 1), text);
}

void CPrintDoc::PutTextAt(int x, int y, const QString& text, int slot)
{
    const CPrintFont& f = m_Fonts[static_cast<size_t>(std::clamp(slot, 0, kFontSlots - 1))];
    PutText(x, y + f.m_nLineHeight - f.m_nHeight, text);
}

void CPrintDoc::PutClipTextAt(int x1, int y1, int x2, int y2, const QString& text, int slot)
{
    const CPrintFont& f = m_Fonts[static_cast<size_t>(std::clamp(slot, 0, kFontSlots - 1))];
    const int lead = f.m_nLineHeight - f.m_nHeight;
    PutClipText(x1, y1 + lead, x2, y2 + lead, text);
}

void CPrintDoc::MoveTo(int x, int y)
{
    AppendRecord(CRecordLine(Tag::Move).num(x).num(y).line());
}

bool CPrintDoc::IsBoldOrSuper(int slot) const
{
    if (slot < 0 || slot >= kFontSlots)
        return false;
    const FONTSPEC& s = m_Fonts[static_cast<size_t>(slot)].m_Spec;
    return s.Bold || s.Superscript;
}

void CPrintDoc::SetFont(int slot)
{
    if (slot < 0 || slot >= kFontSlots)
        return;
    if (m_chMode == 'P') {
        AppendRecord(CRecordLine(Tag::Font).num(slot).line());
    } else if (m_pWriter) {
        m_pWriter->EndFont();
    }
    m_nCurFont = slot;
    if (m_pWriter)
        m_pWriter->BeginFont();
}

void CPrintDoc::SetJust(int flags)
{
    if (m_chMode != 'P')
        return;
    AppendRecord(CRecordLine(Tag::Just).num(flags).line());
    m_nCurJust = flags;
}

void CPrintDoc::PutRect(int x1, int y1, int x2, int y2, const QString& fill)
{
    AppendRecord(CRecordLine(Tag::Rect).num(x1).num(y1).num(x2).num(y2).text(fill, pagerec::kMaxText).line());
}

void CPrintDoc::PutPreviewRect(int x1, int y1, int x2, int y2, const QString& fill)
{
    AppendRecord(
        CRecordLine(Tag::PreviewRect).num(x1).num(y1).num(x2).num(y2).text(fill, pagerec::kMaxText).line());
}

void CPrintDoc::PutBorder(int x1, int y1, int x2, int y2, const BOXSTYLE& style)
{
    AppendRecord(CRecordLine(Tag::Border)
                     .num(x1)
                     .num(y1)
                     .num(x2)
                     .num(y2)
                     .num(style.nStyle)
                     .num(units::InchesToPixels(1, 16, m_nDpiX))
                     .num(units::InchesToPixels(1, 16, m_nDpiY))
                     .num(style.bShadow ? 1 : 0)
                     .num(static_cast<std::int32_t>(style.crFill))
                     .num(static_cast<std::int32_t>(style.crShadow))
                     .line());
}

void CPrintDoc::PutHLine(int x, int y, int length)
{
    AppendRecord(CRecordLine(Tag::HLine).num(x).num(y).num(length).line());
}

void CPrintDoc::PutPhoto(
    int x1, int y1, int x2, int y2, const QString& path, int noCenterX, int noCenterY, bool makeThumb)
{
    AppendRecord(CRecordLine(Tag::Photo)
                     .num(x1)
                     .num(y1)
                     .num(x2)
                     .num(y2)
                     .num(noCenterX)
                     .num(noCenterY)
                     .num(makeThumb ? 1 : 0)
                     .whole(path, pagerec::kMaxPath)
                     .line());
}

void CPrintDoc::GetBorderInsets(const BOXSTYLE& style, int* left, int* top, int* right, int* bottom) const
{
    const int u = units::InchesToPixels(1, 16, m_nDpiX);
    const int v = units::InchesToPixels(1, 16, m_nDpiY);
    switch (style.nStyle) {
    case 0:
        *left = *top = *right = *bottom = 0;
        break;
    case 1:
        *left = *top = 0;
        *right = style.bShadow ? u : 0;
        *bottom = style.bShadow ? v : 0;
        break;
    case 2:
    case 3:
        *left = u;
        *top = v;
        *right = style.bShadow ? units::InchesToPixels(2, 16, m_nDpiX) : u;
        *bottom = style.bShadow ? units::InchesToPixels(2, 16, m_nDpiY) : v;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Text layout

const QFont& CPrintDoc::PrinterFont(int slot)
{
    const size_t i = static_cast<size_t>(std::clamp(slot, 0, kFontSlots - 1));
    MeasureFont& m = m_measureFonts[i];
    const int dpiY = m_dcPrinter ? m_dcPrinter->logicalDpiY() : m_nDpiY;
    if (!m.valid || m.dpiY != dpiY || !(m.spec == m_Fonts[i].m_Spec)) {
        m.spec = m_Fonts[i].m_Spec;
        m.dpiY = dpiY;
        m.font = LogFontToQFont(SpecToLogFont(dpiY, m.spec));
        m.valid = true;
    }
    return m.font;
}

int CPrintDoc::TextWidth(int slot, const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (!m_dcPrinter)
        return static_cast<int>(text.size());
    return QFontMetrics(PrinterFont(slot), m_dcPrinter).horizontalAdvance(text);
}

TextMeasure CPrintDoc::PrinterMeasure()
{
    if (!m_dcPrinter)
        return TextMeasure(nullptr);
    return TextMeasure(QFontMetrics(PrinterFont(m_nSelectedFont < 0 ? 0 : m_nSelectedFont), m_dcPrinter));
}

void CPrintDoc::SelectPrinterFont(int slot)
{
    m_nPreviousFont = m_nSelectedFont;
    m_nSelectedFont = std::clamp(slot, 0, kFontSlots - 1);
}

void CPrintDoc::RestorePrinterFont()
{
    m_nSelectedFont = m_nPreviousFont;
    m_nPreviousFont = -1;
}

int CPrintDoc::SetTab(int index, int num, int den, char kind)
{
    if (index < 0 || index >= kTabStops || den == 0)
        return 0;
    TABSTOP& t = m_Tabs[static_cast<size_t>(index)];
    t.nNum = num;
    t.nDen = den;
    t.chKind = kind;
    t.nX = static_cast<int>(units::InchFractionToPixels(num, den, m_nDpiX));
    return t.nX;
}

void CPrintDoc::Tab()
{
    const int next = m_nCurTab + 1;
    if (next >= kTabStops || m_Tabs[static_cast<size_t>(next)].chKind == 'X')
        return;
    const TABSTOP& t = m_Tabs[static_cast<size_t>(next)];
    m_nCurTab = next;
    switch (m_chMode) {
    case 'P': {
        m_x = m_rcText.left + t.nX;
        int flags = m_nCurJust & pagerec::kJustUpdateCP;
        if (t.chKind == 'R')
            flags += pagerec::kJustRight;
        else if (t.chKind == 'C')
            flags += pagerec::kJustCenter;
        SetJust(flags);
        MoveTo(m_x, m_y);
        break;
    }
    default:
        if (m_pWriter)
            m_pWriter->Tab();
        break;
    }
}

void CPrintDoc::WriteRtfTabs()
{
    if (m_pWriter)
        m_pWriter->TabStops();
}

void CPrintDoc::ResetRtfParagraph()
{
    if (m_pWriter)
        m_pWriter->ResetParagraph();
}

void CPrintDoc::CellBounds(int* left, int* right) const
{
    const int cur = std::clamp(m_nCurTab, 0, kTabStops - 1);
    const TABSTOP& stop = m_Tabs[static_cast<size_t>(cur)];
    // On the pages the cell begins where the text stands; the files follow
    // the stops.
    const int x = m_chMode == 'P' ? m_x : m_rcText.left + stop.nX;
    const int edgeLeft = m_rcText.left;
    const int edgeRight = std::max(m_rcText.left, m_rcText.right);
    int next = edgeRight;
    if (cur + 1 < kTabStops && m_Tabs[static_cast<size_t>(cur + 1)].chKind != 'X')
        next = m_rcText.left + m_Tabs[static_cast<size_t>(cur + 1)].nX;
    const int prev = cur > 0 ? m_rcText.left + m_Tabs[static_cast<size_t>(cur - 1)].nX : edgeLeft;
    int l = x;
    int r = next;
    if (stop.chKind == 'R') {
        l = prev;
        r = x;
    } else if (stop.chKind == 'C') {
        const int half = std::max(0, std::min(x - prev, next - x));
        l = x - half;
        r = x + half;
    }
    *left = std::clamp(l, edgeLeft, edgeRight);
    *right = std::clamp(r, *left, edgeRight);
}

QString CPrintDoc::FitToWidth(int slot, const QString& text, int width)
{
    if (TextWidth(slot, text) <= width)
        return text;
    int lo = 0;
    int hi = static_cast<int>(text.size());
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (TextWidth(slot, text.left(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo > 0 && text[lo - 1].isHighSurrogate())
        --lo;
    return text.left(lo);
}

int CPrintDoc::FitSlot(int slot, int spare, const QString& text, int width)
{
    slot = std::clamp(slot, 0, kFontSlots - 1);
    spare = std::clamp(spare, 0, kFontSlots - 1);
    if (TextWidth(slot, text) <= width)
        return slot;
    CPrintFont& f = m_Fonts[static_cast<size_t>(spare)];
    const FONTSPEC spec = m_Fonts[static_cast<size_t>(slot)].m_Spec;
    f.m_Spec = spec;
    // Widths grow with the size: the largest size that fits, one point at
    // the least.
    int lo = 1;
    int hi = std::max(1, spec.PointSize - 1);
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        f.m_Spec.PointSize = mid;
        if (TextWidth(spare, text) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    f.m_Spec.PointSize = lo;
    if (m_dcPrinter)
        f.CreateForDC(m_dcPrinter, m_dcPrinter);
    return spare;
}

QStringList CPrintDoc::WrapText(int slot, const QString& text, int width)
{
    QStringList lines;
    SelectPrinterFont(slot);
    const TextMeasure measure = PrinterMeasure();
    RestorePrinterFont();
    int pos = 0;
    for (;;) {
        QString line;
        const int r = GetNextLine(measure, &line, text, &pos, width, true);
        lines << line;
        if (r == 0 || pos >= text.size())
            break;
    }
    return lines;
}

void CPrintDoc::PrintWrapped(const QString& text)
{
    if (m_chMode != 'P') {
        PrintText(text, true);
        return;
    }
    const int slot = std::clamp(m_nCurFont, 0, kFontSlots - 1);
    SelectPrinterFont(slot);
    const TextMeasure measure = PrinterMeasure();
    RestorePrinterFont();
    // The first piece starts where the text stands, the others at the left
    // edge, where each line break returns.
    int pos = 0;
    for (;;) {
        QString line;
        const int r = GetNextLine(measure, &line, text, &pos, m_rcText.right - m_x, true);
        PrintText(line, true);
        if (r == 0 || pos >= text.size())
            return;
    }
}

void CPrintDoc::BreakBeforeLine(int slot)
{
    // A page whose top line does not fit takes the line all the same: a new
    // page would not have more room.
    const int lh = m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
    if (m_y + lh >= m_rcText.bottom && m_y > m_rcText.top)
        NewPage();
}

void CPrintDoc::PrintText(const QString& text, bool newline, bool clip)
{
    const int slot = std::clamp(m_nCurFont, 0, kFontSlots - 1);
    if (clip && m_chMode != 'P') {
        // The files carry the same cell as the page: the text cut where the
        // page cuts it, so the columns after it stay in place.
        int left = 0;
        int right = 0;
        CellBounds(&left, &right);
        const QString cut = FitToWidth(slot, text, right - left);
        PrintText(cut, newline, false);
        return;
    }
    switch (m_chMode) {
    case 'P': {
        const int lh = m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
        BreakBeforeLine(slot);
        if (clip) {
            int left = 0;
            int right = 0;
            CellBounds(&left, &right);
            const char kind = m_Tabs[static_cast<size_t>(std::clamp(m_nCurTab, 0, kTabStops - 1))].chKind;
            if (kind == 'R' || kind == 'C')
                // Text drawn to the left of its position cannot be clipped
                // by its record; it is cut to its cell instead.
                PutTextAt(m_x, m_y, FitToWidth(slot, text, right - left), slot);
            else
                PutClipTextAt(m_x, m_y, right, m_y + lh, text, slot);
        } else {
            PutTextAt(m_x, m_y, text, slot);
        }
        if (newline) {
            m_nCurTab = 0;
            m_y += lh;
            SetJust(m_nCurJust & pagerec::kJustUpdateCP);
            m_x = m_rcText.left;
        }
        break;
    }
    default:
        if (m_pWriter) {
            m_pWriter->Text(text, newline);
            if (newline)
                m_nCurTab = 0;
        }
        break;
    }
}

int CPrintDoc::PrintParagraph(const QString& text, int rightStop)
{
    if (text.isEmpty())
        return -1;
    const TABSTOP& cur = m_Tabs[static_cast<size_t>(std::clamp(m_nCurTab, 0, kTabStops - 1))];
    const int hang = cur.chKind == 'H' ? m_nCurTab : 0;
    auto tabToHang = [&](QChar first) {
        if (ReturnsToHang(first))
            for (int n = hang - m_nCurTab; n > 0 && m_nCurTab < hang; --n)
                Tab();
    };

    if (m_pWriter && m_pWriter->TakesParagraphWhole()) {
        m_pWriter->Text(text, false);
        return 0;
    }
    if (m_pWriter) {
        const int len = static_cast<int>(text.size());
        int start = 0;
        while (start < len) {
            int end = start;
            while (end < len && !IsBreak(text[end]))
                ++end;
            const QString segment = text.mid(start, end - start);
            const bool hasBreak = end < len;
            if (!segment.isEmpty())
                tabToHang(segment[0]);
            m_pWriter->Text(segment, hasBreak);
            if (!hasBreak)
                return 0;
            m_nCurTab = 0;
            int next = end + 1;
            if (next < len && IsBreak(text[next]) && text[next] != text[end])
                ++next;
            start = next;
        }
        return 1;
    }
    if (m_chMode != 'P')
        return 0;

    const int slot = std::clamp(m_nCurFont, 0, kFontSlots - 1);
    // A column with another beside it ends a blank before that one's stop.
    const bool toStop
        = rightStop > 0 && rightStop < kTabStops && m_Tabs[static_cast<size_t>(rightStop)].chKind != 'X';
    auto rightEdge = [&] {
        if (!toStop)
            return m_rcText.right;
        const int stop = m_rcText.left + m_Tabs[static_cast<size_t>(rightStop)].nX
            - TextWidth(slot, QStringLiteral(" "));
        return std::clamp(stop, m_rcText.left, m_rcText.right);
    };
    int right = rightEdge();
    int startX = m_rcText.left + cur.nX;
    int pos = 0;
    for (;;) {
        SelectPrinterFont(slot);
        if (pos < text.size()) {
            tabToHang(text[pos]);
            startX = m_rcText.left + m_Tabs[static_cast<size_t>(m_nCurTab)].nX;
        }
        const char kind = m_Tabs[static_cast<size_t>(m_nCurTab)].chKind;
        int width = right - m_x;
        if (kind == 'R')
            width = m_x - m_rcText.left;
        else if (kind == 'C')
            width = 2 * std::min(m_x - m_rcText.left, right - m_x);
        QString line;
        const int r = GetNextLine(PrinterMeasure(), &line, text, &pos, width, true);
        RestorePrinterFont();
        PutText(0, 0, line);
        const int lh = m_Fonts[static_cast<size_t>(slot)].m_nLineHeight;
        if (r == 0) {
            m_x += TextWidth(slot, line);
            return 0;
        }
        m_y += lh;
        if (r == 2) {
            m_nCurTab = 0;
            SetJust(pagerec::kJustUpdateCP);
            startX = m_rcText.left;
        }
        m_x = startX;
        if (m_y + lh >= m_rcText.bottom) {
            NewPage();
            right = rightEdge();
            startX = m_rcText.left + m_Tabs[static_cast<size_t>(m_nCurTab)].nX;
            m_x = startX;
        }
        MoveTo(startX, m_y);
    }
}

void CPrintDoc::PrintFillIn(const QString& text, int width, bool newline)
{
    const int slot = std::clamp(m_nCurFont, 0, kFontSlots - 1);
    if (m_chMode == 'P') {
        // The rule goes on the page its label goes on: break first, as the
        // label's own text would.
        BreakBeforeLine(slot);
        // A label wider than its field is cut at the field's end and leaves
        // no room for a line; a line never runs backwards.
        const QString label = FitToWidth(slot, text, std::max(0, width));
        const int tw = TextWidth(slot, label);
        if (width - tw > 0)
            PutHLine(m_x + tw, m_y + m_Fonts[static_cast<size_t>(slot)].m_nLineHeight, width - tw);
        PrintText(label, newline, false);
        return;
    }
    if (m_pWriter)
        width = m_pWriter->FieldWidth(slot, width);
    // The label and as many underscores as the same font takes on the
    // printer within the width; labels hold at most 200 characters.
    const QString s = text.left(200) + QString(299, u'_');
    int lo = 0;
    int hi = static_cast<int>(s.size());
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (TextWidth(slot, s.left(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    PrintText(s.left(lo), newline, false);
}
