/*
 * Runs the life of one report output: attaches a printer, works out the page rectangles, begins
 * and ends the output, and feeds bytes to a file. BeginOutput splits the path in two: mode 'P'
 * adds pages to m_PageStore, while the file modes get a writer and a CWholeFileWriter that
 * replaces the target only on Commit. SetupPage and ComputePageRects come before BeginOutput,
 * which puts m_x and m_y at the corner of the m_rcText they leave. Failed writes gather in
 * m_bFileFailed, and EndOutput turns that into one message and an empty m_strFileName.
 */
#include "print/PrintDoc.h"

#include "platform/desktop/DesktopFolders.h"
#include "platform/files/CWholeFileWriter.h"
#include "platform/imaging/Imaging.h"
#include "print/DocWriter.h"
#include "print/PrintServices.h"
#include "print/RtfDocWriter.h"
#include "print/Units.h"
#include "store/StoreGlobals.h"
#include "util/DateTime.h"
#include "util/PathUtil.h"
#include "util/WriteSeam.h"

#include <QFileInfo>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kNoPrinter = "You need to select a printer.";
constexpr const char* kNoPrinterDC = "Couldn't create a printer DC.";
constexpr const char* kFileTitle = "Name of file to create?";
constexpr const char* kDefaultIni = "DEDODAV.INI";

} // namespace

// ---------------------------------------------------------------------------
// Free helpers

RECT FitSizeInRect(int nWidth, int nHeight, const RECT& rect, int noCenterX, int noCenterY)
{
    // Both sizes are divisors below, so a zero or negative one must leave here with the empty
    // rectangle.
    if (nWidth <= 0 || nHeight <= 0)
        return RECT { rect.left, rect.top, rect.left, rect.top };
    const long long w = rect.right - rect.left;
    const long long h = rect.bottom - rect.top;
    // Full height is tried first, and full width only when that comes out too wide. A 400 x 300
    // picture in a 200 x 200 rectangle gives a width of 200 * 400 / 300 = 266, over 200, so it
    // becomes 200 wide and 200 * 300 / 400 = 150 high, centred with 25 pixels above. The products
    // are formed in 64 bits so that large pictures don't overflow.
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

// ---------------------------------------------------------------------------
// Document

CPrintDoc::CPrintDoc(std::unique_ptr<CPrinterDevice> printer)
{
    InitTabs();
    m_bPrinterOK = GetDefaultPrinter(std::move(printer));
}

// EndOutput has to run first: it clears m_strFileName when the file could not be written whole,
// which keeps a failed report from being opened. The profile is asked under the writer's own key
// and counts as yes when it has no entry; an empty key means this kind of file is not opened at
// all.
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

// A refused printer returns before anything is assigned, so one attached earlier stays in use with
// its metrics.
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
    // m_dcPrinter is a raw pointer got from the printer moved in here, so the two must change
    // together.
    m_pPrinter = std::move(printer);
    m_dcPrinter = m_pPrinter->PaintDevice();
    m_nDpiX = m_pPrinter->DpiX();
    m_nDpiY = m_pPrinter->DpiY();
    const QRect area = m_pPrinter->PrintableArea();
    m_rcPrintable = RECT { 0, 0, area.width(), area.height() };
    m_rcText = m_rcPrintable;
    return true;
}

// The result tells whether a printer was attached, not whether the layout was reset, which is done
// either way.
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

// Asks until a name is accepted: refusing to replace an existing file brings the file question
// back, while an empty answer ends the output without a message. The path is set only on success,
// when m_pFile is open and the failure flag of an earlier output is cleared.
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
        auto file = std::make_unique<CWholeFileWriter>(target);
        if (!file->Open()) {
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
    // From here on the code tests m_chMode, the writer's own letter, which can differ from the
    // letter passed in; the branch below still goes by the parameter.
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
        // A store that is already open means a second report is joined to the same document, so it
        // starts on a new page instead of replacing the pages. The alignment is reset before
        // NewPage because NewPage records m_nCurJust on the page it adds; no font is recorded, as
        // m_nCurFont is -1 by now.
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
    // With a page store open the count is left alone, so joined reports number their pages on from
    // one another.
    if (!m_PageStore.IsOpen())
        m_nPageCount = 1;
    // Set after NewPage, which may have switched m_rcText to the other side's rectangle; this also
    // overrides the shift it gave m_x.
    m_y = m_rcText.top;
    m_x = m_rcText.left;
    InitTabs();
    return true;
}

// Moves to the next page in either kind of output. On the pages m_x is kept relative to the left
// margin, so a report in the middle of a column carries on in it; for a file the writer does the
// break and m_x stays as it is.
void CPrintDoc::NewPage()
{
    ++m_nPageCount;
    if (m_chMode == 'P') {
        m_PageStore.AddPage();
        // The side follows the printed number, not the count: with a StartPage of 2 the offset is
        // 1, and the first page is an even one. Since the number grows by one each time, the sides
        // alternate and adding or taking m_nEvenShift undoes the last step. With margins of 100
        // and 50 swapped on even pages at 600 dpi the shift is 300 - 600 = -300 pixels.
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

// True tells EndOutput and AbandonOutput that they have no file to deal with. The stored pages are
// gone afterwards, so nothing may still need PageText.
bool CPrintDoc::EndPages()
{
    if (m_chMode != 'P')
        return false;
    if (m_PageStore.IsOpen())
        m_PageStore.Remove();
    return true;
}

void CPrintDoc::CloseFile()
{
    m_pFile.reset();
    m_bFileOpen = false;
}

// A second call does nothing for a file, because CloseFile has let go of m_pFile; the destructor
// relies on this after a report has ended its own output.
void CPrintDoc::EndOutput()
{
    if (EndPages() || !m_pFile)
        return;
    // The writer's closing text can itself fail to be written, so the failure flag is looked at
    // only after this.
    if (m_pWriter)
        m_pWriter->End();
    if (m_bFileFailed)
        m_pFile->SetFailed();
    // Every byte on the disk before the file replaces an older one.
    if (!m_pFile->Commit())
        m_bFileFailed = true;
    if (m_bFileFailed) {
        // A file that could not be written whole is reported and not opened;
        // an older file of that name is left as it was.
        GetPrintServices().message(
            QStringLiteral("The file %1 could not be written.").arg(m_pFile->fileName()));
        m_strFileName.clear();
    }
    CloseFile();
}

void CPrintDoc::AbandonOutput()
{
    if (EndPages())
        return;
    // The writer goes first, with whatever it still had to write.
    m_pWriter.reset();
    if (m_pFile)
        m_pFile->Abandon();
    CloseFile();
    m_strFileName.clear();
}

// Only the number is noted and the cache emptied; n is not checked against the page count.
void CPrintDoc::LoadPage(int n)
{
    // The page's records are read by each drawing of it.
    ClearPictureCache();
    m_nLoadedPage = n;
}

QString CPrintDoc::PageText(int n)
{
    return m_PageStore.GoPage(n);
}

int CPrintDoc::RtfTextWidth() const
{
    return CRtfDocWriter::RtfTextWidth(*this);
}

void CPrintDoc::WriteFile(const QByteArray& bytes)
{
    // Without an open file the bytes are dropped silently and do not count as a failure.
    if (!m_pFile)
        return;
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16 + 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Unsigned, so that bytes of 0x80 and above are not taken for negative numbers and dropped
        // as control characters.
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Control characters from a record's text other than line breaks
        // and tabs would garble a text or mail-merge file: left out.
        if (b < 0x20 && b != '\t' && b != '\r' && b != '\n')
            continue;
        // "a LF b" becomes "a CR LF b", while a CR LF already there passes unchanged. The look
        // back stops at the start of this call's bytes, so a CR LF pair has to arrive in one call.
        if (b == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out += '\r';
        out += bytes[i];
    }
    // The failure is remembered rather than returned: the report runs on, and EndOutput reports it
    // once.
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
    // The leading :: reaches the free function; without it the name would be looked up in the
    // class and find this method.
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
    // Added to a page's count to give its printed number: a StartPage of 5 makes the offset 4, so
    // page 1 prints as 5.
    m_nPageOffset = m_Layout.StartPage - 1;
    if (!m_pPrinter)
        return;
    // The orientation goes to the printer before the metrics are read, since turning the sheet
    // changes the printable area that the margins are checked against.
    m_pPrinter->SetOrientation(m_Layout.Orientation != 0);
    ReadPrinterMetrics();
    const QRect area = m_pPrinter->PrintableArea();
    // Margins are replaced in pairs when together they exceed the printable area. At 600 dpi a
    // width of 4800 pixels is 800 hundredths, so margins of 500 and 400 fall back to 100 and 50.
    // The sum is taken in 64 bits because a settings file may hold huge values.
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
    // Read again even when the paper was refused, because the orientation may have changed
    // already.
    ReadPrinterMetrics();
    return ok;
}

// Turns the margins into the text rectangles of odd and even pages, then takes the header and
// footer off them. It needs the final printer metrics and layout, and it sets m_rcText without
// moving m_x or m_y.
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
        // Margins count from the paper's edge but positions from the printable area, so the
        // printer's offset comes off: 100 hundredths at 600 dpi is 600 pixels, and an offset of
        // 150 leaves 450. The right and bottom edges use the same offset, taking the unprintable
        // strip to be equal on opposite sides.
        rc.left = within(units::HundredthsToPixels(l, dx) - ox, p.right);
        rc.right = within(p.right - units::HundredthsToPixels(r, dx) + ox, p.right);
        rc.top = within(units::HundredthsToPixels(m_Layout.TopMargin, dy) - oy, p.bottom);
        rc.bottom = within(p.bottom - units::HundredthsToPixels(m_Layout.BottomMargin, dy) + oy, p.bottom);
        return rc;
    };
    m_rcOdd = makeRect(m_Layout.LeftMargin, m_Layout.RightMargin);
    m_rcEven = m_Layout.ReverseEven ? makeRect(m_Layout.RightMargin, m_Layout.LeftMargin) : m_rcOdd;
    m_nEvenShift = m_rcEven.left - m_rcOdd.left;

    // The height of the tallest of the three texts that are not empty, measured with fonts built
    // on the printer; without a printer the section takes no room.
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
        // The rectangle is moved up if need be, then given exactly one line. With a printable
        // height of 6000 and a room of 100, a top of 5950 becomes 5900 and the bottom 6000. A
        // sheet shorter than the line gives all its height.
        if (rc->bottom - rc->top < room) {
            rc->top = std::clamp(rc->top, 0, std::max(0, p.bottom - room));
            rc->bottom = std::min(p.bottom, rc->top + room);
        }
        if (rc->right < rc->left)
            rc->right = rc->left;
    }
    // The same odd and even test as in NewPage, so the current page gets the side its printed
    // number calls for.
    m_rcText = (m_nPageCount + m_nPageOffset) % 2 != 0 ? m_rcOdd : m_rcEven;
}

QString CPrintDoc::ExpandMacros(const QString& text, int page) const
{
    // Takes the page as counted from 1 in the document and passes on its printed number.
    return ::ExpandMacros(text, page + m_nPageOffset, m_szTitle);
}
