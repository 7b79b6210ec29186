#pragma once
// The one object through which every report, letter, label sheet and form is
// produced.  A report fills it in one of the output modes: pages (records in
// a page store, shown by the preview window and printed), or a Rich Text,
// plain text, HTML or mail-merge file written as the report goes.  A file is
// written by the writer of its kind (print/DocWriter.h), which keeps its
// format's state; pages are drawn by a renderer made for each drawing
// (print/PageRenderer.h).
//
// Positions and lengths are printer pixels of the attached printer, with 0,0
// at the top left corner of its printable area; page-layout margins are
// hundredths of an inch; tab stops are fractions of an inch.

#include "platform/printer/PrinterDevice.h"
#include "print/PageLayout.h"
#include "print/PageRecords.h"
#include "print/PageStore.h"
#include "print/PrintFont.h"
#include "print/RenderTarget.h"
#include "util/BoxStyle.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CDocWriter;
class CWholeFileWriter;
class QPainter;
class QPaintDevice;
class TextMeasure;

// The output mode letter given to BeginOutput.
enum class OutputMode : char {
    Pages = 'P',
    RichText = 'R',
    Text = 'T',
    Html = 'H',
    MailMerge = 'M',
};

// The kind letter of a tab stop.
enum class TabKind : char {
    Left = 'L',
    Right = 'R',
    Center = 'C',
    Hanging = 'H', // left-aligned; paragraph lines after a line break return here
    None = 'X', // no stop: Tab does not move to it
};

struct TABSTOP {
    int nNum = 0; // position nNum/nDen of an inch from the text rectangle's left edge
    int nDen = 1;
    int nX = 0; // the same in printer pixels
    char chKind = 'X';
};

// One picture of the page on screen: the FOTO record it belongs to and the
// picture loaded for it (null when it could not be read).
struct PICTURESLOT {
    RECT rcTarget;
    int nWidth = 0;
    int nHeight = 0;
    QImage image;
    QString strPath;
    int nNoCenterX = 0;
    int nNoCenterY = 0;
};

// The picture rectangle fitted into rect, keeping its proportions and centred
// on each axis unless that axis's noCenter is set; both -1 is not handled
// here (the caller stretches).  A missing file gives rect; a picture whose
// size cannot be read, or a zero-sized one, the empty rectangle at rect's
// top left corner.
RECT FitPictureInRect(const QString& path, const RECT& rect, int noCenterX, int noCenterY);
// The same from a known picture size.
RECT FitSizeInRect(int nWidth, int nHeight, const RECT& rect, int noCenterX, int noCenterY);

// Takes the next line of text from *pos that fits maxWidth: 0 at the end of
// the text, 2 at a hard line break (CR, LF, CR LF or LF CR, skipped), 1 at a
// soft break (after a blank or comma, or inside a word that is too long).
// At the start of a line (lineStart) at least one character is always
// taken, so a column narrower than a character still advances.  A text that
// continues a line (lineStart false) never reaches past maxWidth: when its
// first word does not fit, the line is empty (result 1, nothing taken) and
// the word is left for the next line.
int GetNextLine(const TextMeasure& measure, QString* line, const QString& text, int* pos, int maxWidth,
    bool breakWords = true, bool lineStart = true);

// One line of a mail-merge file: each value between double quotes, a
// double quote inside a value doubled, the values joined by commas.
QString MailMergeLine(const QStringList& values);

class CPrintDoc {
public:
    static constexpr int kFontSlots = 10;
    static constexpr int kTabStops = 101;
    static constexpr int kPictureSlots = 30;
    static constexpr int kMaxTitle = 200;

    // Attaches the given printer (m_bPrinterOK says whether it worked); null
    // means none.  NewDefaultPrintDoc (print/PrintUi.h) attaches the system's
    // default printer.
    explicit CPrintDoc(std::unique_ptr<CPrinterDevice> printer);
    // Ends the output; a finished text or Rich Text file is opened in the
    // user's program when the profile says so.
    virtual ~CPrintDoc();
    CPrintDoc(const CPrintDoc&) = delete;
    CPrintDoc& operator=(const CPrintDoc&) = delete;

    // --- Document ---------------------------------------------------------
    bool ResetLayout();
    bool GetDefaultPrinter(std::unique_ptr<CPrinterDevice> printer);
    bool BeginOutput(char mode, bool noTitle = false);
    bool BeginOutput(OutputMode mode, bool noTitle = false)
    {
        return BeginOutput(static_cast<char>(mode), noTitle);
    }
    void EndOutput();
    // Drops the output begun: a file being written is discarded (an older
    // file of its name stays as it was) and nothing is opened.
    void AbandonOutput();
    void NewPage();
    // Makes page n the loaded page: the one shown, whose pictures the cache
    // holds (emptied here).
    void LoadPage(int n);
    int LoadedPage() const { return m_nLoadedPage; }
    // The records of page n (1-based) as stored.
    QString PageText(int n);

    // --- Page layout ------------------------------------------------------
    void SetDefaultLayout();
    void ReadPageLayout(const QString& iniPath, const QString& section);
    bool WritePageLayout(const QString& iniPath, const QString& section) const;
    // Loads the section's layout from the user's copy of iniName (empty:
    // "DEDODAV.INI"; no section: the layout as it is), applies the
    // orientation to the printer and checks that the margins fit.
    void SetupPage(const QString& section, const QString& iniName = QString());
    // The user's copy of a report settings file (empty: "DEDODAV.INI"),
    // copied from the program's data folder on first use; the page layout
    // sheet and the reports' settings dialogs read and write this one.
    static QString SettingsFile(const QString& iniName = QString());
    // Puts the printer on a stock's own sheet, upright, whatever paper it
    // had, and takes its metrics again; false when the printer cannot take
    // that paper.
    bool UseStockPaper(const QPageSize& paper);
    void ComputePageRects();
    QString ExpandMacros(const QString& text, int page) const;

    // --- Page records (mode "P" only) -------------------------------------
    void PutText(int x, int y, const QString& text);
    void PutClipText(int x1, int y1, int x2, int y2, const QString& text);
    void PutTextAt(int x, int y, const QString& text, int slot);
    void PutClipTextAt(int x1, int y1, int x2, int y2, const QString& text, int slot);
    void MoveTo(int x, int y);
    void SetFont(int slot);
    void SetJust(int flags);
    void PutRect(int x1, int y1, int x2, int y2, const QString& fill);
    void PutPreviewRect(int x1, int y1, int x2, int y2, const QString& fill);
    void PutBorder(int x1, int y1, int x2, int y2, const BOXSTYLE& style);
    void PutHLine(int x, int y, int length);
    void PutPhoto(
        int x1, int y1, int x2, int y2, const QString& path, int noCenterX, int noCenterY, bool makeThumb);
    void GetBorderInsets(const BOXSTYLE& style, int* left, int* top, int* right, int* bottom) const;

    // --- Text layout ------------------------------------------------------
    int SetTab(int index, int num, int den, char kind);
    int SetTab(int index, int num, int den, TabKind kind)
    {
        return SetTab(index, num, den, static_cast<char>(kind));
    }
    void Tab();
    void WriteRtfTabs();
    void ResetRtfParagraph();
    // With clip the text is a one-line cell: it is cut at the cell's edge
    // (CellBounds) in every output, so a long value never pushes later
    // cells along.
    void PrintText(const QString& text, bool newline, bool clip = false);
    // With rightStop above 0 (a stop that is set) the lines wrap at that
    // stop instead of the text rectangle's right edge: a column with another
    // beside it.
    int PrintParagraph(const QString& text, int rightStop = 0);
    void PrintFillIn(const QString& text, int width, bool newline);
    // A line of text from the current position that wraps at the text
    // rectangle's right edge on the pages, each piece ending its line; the
    // files take it whole, for the reader's program to wrap.
    void PrintWrapped(const QString& text);
    // The horizontal extent of the cell the current stop begins, in printer
    // pixels, kept on the text rectangle: a left-aligned stop reaches to the
    // next stop that is set (or the right edge), a right-aligned one back to
    // the stop before, a centred one as far each way as the nearer of them.
    void CellBounds(int* left, int* right) const;
    // The lines text takes when it wraps at width in the slot (breaking as
    // paragraphs do); one empty line for an empty text.
    QStringList WrapText(int slot, const QString& text, int width);
    // The longest beginning of text that is at most width wide in the slot.
    QString FitToWidth(int slot, const QString& text, int width);
    // The slot to print text in so that it is at most width wide: slot
    // itself when the text fits, otherwise spare, given slot's font made
    // smaller a point at a time until the text fits (one point at least).
    int FitSlot(int slot, int spare, const QString& text, int width);
    void SelectPrinterFont(int slot);
    void RestorePrinterFont();
    // Width of text in font slot `slot` on the printer.
    int TextWidth(int slot, const QString& text);
    // Measures with the font SelectPrinterFont chose (slot 0 when none).
    TextMeasure PrinterMeasure();

    // --- Rendering (the one renderer of preview, printer, PDF and tests) --
    // Each call is one drawing by a CPageRenderer (print/PageRenderer.h).
    // Draws page `page` (1-based; it becomes the loaded page) on the painter
    // for the target.
    void RenderPage(QPainter& dc, const RENDERTARGET& target, int page);
    void DrawHeaderFooter(QPainter& dc, const RENDERTARGET& target, int page);
    void DrawRecords(QPainter& dc, const RENDERTARGET& target, const QString& pageText);
    // The printer's paper, and a screen of the given resolution at a zoom
    // with printer pixel 0,0 at origin (fonts built for fontDevice).
    RENDERTARGET PaperTarget() const;
    RENDERTARGET ScreenTarget(int zoomNum, int zoomDen, QPoint origin, int screenDpiX, int screenDpiY,
        const QPaintDevice* fontDevice) const;
    bool CachePicture(const QString& path, int slot, bool makeThumb);
    void ClearPictureCache();

    // --- Data -------------------------------------------------------------
    PAGELAYOUT m_Layout;
    RECT m_rcOdd;
    RECT m_rcEven;
    RECT m_rcText;
    int m_nPageOffset = 0;
    int m_nEvenShift = 0;
    QString m_szTitle;
    QString m_szJobName = QStringLiteral("Kinfold Document");
    RECT m_rcPrintable;
    bool m_bFileOpen = false;
    bool m_bPrinterOK = false;
    int m_nPictures = 0;
    std::vector<PICTURESLOT> m_Pictures;
    std::array<TABSTOP, kTabStops> m_Tabs {};
    int m_nCurTab = 0;
    std::unique_ptr<CPrinterDevice> m_pPrinter;
    QPaintDevice* m_dcPrinter = nullptr; // the printer's device; text is measured on it
    int m_nDpiX = 600;
    int m_nDpiY = 600;
    int m_nPageCount = 1;
    int m_nCurPage = 1;
    CPageStore m_PageStore;
    int m_x = 0;
    int m_y = 0;
    std::array<CPrintFont, kFontSlots> m_Fonts;
    int m_nCurFont = -1;
    int m_nCurJust = 0;
    // The output mode letter; a mail-merge file shows "T".
    char m_chMode = 'P';
    QString m_strFileName;

    // --- File output ------------------------------------------------------
    // The writer of the file output begun (none for the pages).
    CDocWriter* Writer() const { return m_pWriter.get(); }
    // The width of the text between a Rich Text file's margins on the
    // printer's paper, in printer pixels (the text rectangle's width without
    // a printer).
    int RtfTextWidth() const;
    // In mode "R" only: the paragraphs from here on hang at the hanging stop
    // (on), as the page's paragraphs do that start at that stop, or start at
    // the left edge with no indent (off), as those that start there.  Writes
    // only a change.
    void SetRtfHanging(bool on);
    // Writes bytes to the output file, each LF as CR LF; control characters
    // other than CR, LF and tab are left out.
    void WriteFile(const QByteArray& bytes);
    // A write to the output file failed.
    bool FileFailed() const { return m_bFileFailed; }

protected:
    // Opens m_pFile for the file modes; false (and a message) when it
    // cannot be created.
    bool OpenOutputFile(const QString& title, const QString& filter, const QString& defaultExt,
        const QString& ext, QString* path);
    void AppendRecord(const QString& line);
    const QFont& PrinterFont(int slot);

private:
    // The writers reach the output file through their base.
    friend class CDocWriter;

    void InitTabs();
    // Ends the pages output, removing its page store; false when the output
    // is a file.
    bool EndPages();
    // Closes the output file, written or not.
    void CloseFile();
    // The printer's resolution and printable area, which is also the text
    // rectangle until the page rectangles are computed.
    void ReadPrinterMetrics();
    // Starts a new page when a line of the slot's font no longer fits.
    void BreakBeforeLine(int slot);
    // Width of text in the font of the current slot.
    int CurrentWidth(const QString& text);
    // Measures with the slot's font, selected for the measure alone.
    TextMeasure SlotMeasure(int slot);
    // The length of the longest beginning of text that is at most width
    // wide in the slot.
    int FitLength(int slot, const QString& text, int width);
    // The page the picture cache belongs to (0: none).
    int m_nLoadedPage = 0;
    std::unique_ptr<CWholeFileWriter> m_pFile;
    // The writer of the file output (none for the pages), chosen by
    // BeginOutput.
    std::unique_ptr<CDocWriter> m_pWriter;
    bool m_bFileFailed = false;
    int m_nSelectedFont = -1; // SelectPrinterFont's slot
    int m_nPreviousFont = -1; // the one it replaced
    struct MeasureFont {
        FONTSPEC spec;
        int dpiY = 0;
        QFont font;
        bool valid = false;
    };
    std::array<MeasureFont, kFontSlots> m_measureFonts;
};
