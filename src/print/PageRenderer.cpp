// The renderer: draws a page's header, footer and records on any painter,
// for the preview, the printer, PDF files and the tests alike.  It follows
// the drawing rules the records were laid out for: a text's y is the top of
// its cell (or the bottom with the bottom flag), right and bottom edges of
// rectangles and line ends are exclusive, clipped text stays inside its
// rectangle, and the update-position mode draws at and moves the current
// position.

#include "print/PageRenderer.h"

#include "platform/desktop/DesktopFolders.h"
#include "platform/imaging/Imaging.h"
#include "print/HeaderSections.h"
#include "print/PrintServices.h"
#include "util/DrawBorder.h"
#include "util/PathUtil.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

using pagerec::PageRecord;
using pagerec::Tag;

namespace {

// a * b / c rounded to nearest (halves away from zero).
int MulDivRound(long long a, long long b, long long c)
{
    // A zero divisor gives 0 instead of a division fault, so a target whose printer dpi or zoom
    // denominator is zero collapses its lengths to nothing.
    if (c == 0)
        return 0;
    const long long p = a * b;
    const bool negative = (p < 0) != (c < 0);
    // The rounding is done on magnitudes because integer division truncates towards zero. For -5 *
    // 1 / 2 the magnitudes give (5 + 1) / 2 = 3 and then -3; adding the half to the signed value
    // would give -2.
    const long long ap = p < 0 ? -p : p;
    const long long ac = c < 0 ? -c : c;
    const long long q = (ap + ac / 2) / ac;
    return static_cast<int>(negative ? -q : q);
}

const QColor kLightGray(192, 192, 192);
const QColor kGuideGray(224, 224, 224);

// Draws text as device text output does: the alignment flags say which
// point of the text x, y is, and with the update flag the text starts at the
// current position and moves it.
void DrawCellText(QPainter& dc, const QFont& font, int x, int y, const QString& text, int flags, QPoint* cp,
    const QRect* clip)
{
    // The caller's x and y are ignored in this mode, and cp must not be null. The position is in
    // device pixels, already converted by the target.
    if (flags & pagerec::kJustUpdateCP) {
        x = cp->x();
        y = cp->y();
    }
    const QFontMetrics fm(font, dc.device());
    // This is the width of the whole text, even when a clip shortens what is drawn. Alignment and
    // the move of the current position both use it.
    const int w = fm.horizontalAdvance(text);
    int left = x;
    const int horizontal = flags & 6;
    if (horizontal == 6)
        left = x - w / 2;
    else if (horizontal == 2)
        left = x - w;
    // QPainter places text by its baseline, so the cell's edge is converted to it. With ascent 12,
    // descent 3 and y = 100, a top-placed text gets baseline 112 and a bottom-placed one 97.
    int baseline = y + fm.ascent();
    // Both bits together mean that y is already the baseline. This is tested before the bottom
    // flag so that it wins over it.
    if ((flags & 24) == 24)
        baseline = y;
    else if (flags & pagerec::kJustBottom)
        baseline = y - fm.descent();
    // Of a left-aligned text wider than its clip only the characters that
    // end inside it are drawn: a program that reads the printed file finds
    // no hidden text beyond the cell either.
    QString shown = text;
    // Centred and right-aligned texts skip this step and are cut by the painter's clip alone.
    if (clip && horizontal == 0 && left + w > clip->x() + clip->width()) {
        const int room = clip->x() + clip->width() - left;
        // A binary search finds the longest prefix that fits. With room 30 and five characters of
        // 10 each, mid is 3 and fits, then 4 and does not, so lo ends at 3. Rounding mid up makes
        // each step shrink the range; rounded down, lo = mid could repeat for ever. With no room
        // at all the result is an empty text.
        qsizetype lo = 0;
        qsizetype hi = text.size();
        while (lo < hi) {
            const qsizetype mid = (lo + hi + 1) / 2;
            if (fm.horizontalAdvance(text.left(mid)) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        // A cut between the two halves of a surrogate pair would leave a broken character, so the
        // first half is dropped as well.
        if (lo > 0 && text[lo - 1].isHighSurrogate())
            --lo;
        shown = text.left(lo);
    }
    if (clip) {
        dc.save();
        // Intersecting keeps a clip the caller has already set, such as the preview's sheet, in
        // force. The save and restore around the drawing take this narrower clip away again.
        dc.setClipRect(*clip, Qt::IntersectClip);
    }
    dc.setFont(font);
    dc.drawText(left, baseline, shown);
    if (clip)
        dc.restore();
    // The position moves by the full width, so the next text starts where this one would have
    // ended unclipped. Left-aligned text moves it right, right-aligned text moves it left, and
    // centred text leaves it alone.
    if (flags & pagerec::kJustUpdateCP) {
        if (horizontal == 0)
            cp->rx() += w;
        else if (horizontal == 2)
            cp->rx() -= w;
    }
}

// A line from (x1, y1) towards (x2, y2) without its end point.
void DrawLineExclusive(QPainter& dc, int x1, int y1, int x2, int y2)
{
    // A line of no length has no pixel before its end, so nothing is drawn. Without this test
    // drawLine would still set one dot.
    if (x1 == x2 && y1 == y2)
        return;
    // QPainter draws the end point too, so the end is pulled back one pixel towards the start. A
    // line from 10 to 20 covers 10 to 19, and one from 20 to 10 covers 20 to 11.
    const int ex = x2 == x1 ? x2 : (x2 > x1 ? x2 - 1 : x2 + 1);
    const int ey = y2 == y1 ? y2 : (y2 > y1 ? y2 - 1 : y2 + 1);
    dc.drawLine(x1, y1, ex, ey);
}

// The outline covers left..right and top..bottom; the fill the inside.
void DrawBox(QPainter& dc, int left, int top, int right, int bottom, bool gray)
{
    dc.setBrush(gray ? QBrush(kLightGray) : QBrush(Qt::NoBrush));
    dc.drawRect(QRect(left, top, right - left, bottom - top));
    // The brush goes back to none, the state RenderPage sets up, so that a gray box does not fill
    // shapes drawn after it.
    dc.setBrush(Qt::NoBrush);
}

} // namespace

int RENDERTARGET::X(int x) const
{
    if (bPaper)
        return x + ptOrigin.x();
    // Printer units become screen pixels first and are zoomed second, each step rounded, and the
    // origin is added unscaled. With 96 dpi on screen, 600 on the printer, zoom 1/2 and origin 8,
    // x = 600 gives 96, then 48, then 56.
    return MulDivRound(MulDivRound(x, nDpiX, nPrinterDpiX), nZoomNum, nZoomDen) + ptOrigin.x();
}

int RENDERTARGET::Y(int y) const
{
    if (bPaper)
        return y + ptOrigin.y();
    // The vertical resolution is used here, since a printer's two resolutions can differ.
    return MulDivRound(MulDivRound(y, nDpiY, nPrinterDpiY), nZoomNum, nZoomDen) + ptOrigin.y();
}

// A length has no origin. Because it is rounded on its own, it can differ from the distance
// between two converted edges: at 96 to 600 dpi and full size LenX(3) is 0, while X(6) - X(3) is
// 1. Shapes that must meet are therefore converted edge by edge.
int RENDERTARGET::LenX(int len) const
{
    if (bPaper)
        return len;
    return MulDivRound(MulDivRound(len, nDpiX, nPrinterDpiX), nZoomNum, nZoomDen);
}

int RENDERTARGET::LenY(int len) const
{
    if (bPaper)
        return len;
    return MulDivRound(MulDivRound(len, nDpiY, nPrinterDpiY), nZoomNum, nZoomDen);
}

// On paper the records' units are the device's own, so no device dpi or zoom is set here. The font
// device is the printer itself, and it may be null.
RENDERTARGET CPrintDoc::PaperTarget() const
{
    RENDERTARGET t;
    t.bPaper = true;
    t.nPrinterDpiX = m_nDpiX;
    t.nPrinterDpiY = m_nDpiY;
    t.fontDevice = m_dcPrinter;
    return t;
}

// The origin is in screen pixels and is where record position 0, 0 falls. The target keeps only
// the pointer to the font device, so that device must live as long as the drawing.
RENDERTARGET CPrintDoc::ScreenTarget(int zoomNum, int zoomDen, QPoint origin, int screenDpiX, int screenDpiY,
    const QPaintDevice* fontDevice) const
{
    RENDERTARGET t;
    t.nZoomNum = zoomNum;
    t.nZoomDen = zoomDen;
    t.ptOrigin = origin;
    t.nDpiX = screenDpiX;
    t.nDpiY = screenDpiY;
    t.nPrinterDpiX = m_nDpiX;
    t.nPrinterDpiY = m_nDpiY;
    t.fontDevice = fontDevice;
    return t;
}

// ---------------------------------------------------------------------------
// The document's entry points: each is one drawing by a renderer of its own.

void CPrintDoc::RenderPage(QPainter& dc, const RENDERTARGET& target, int page)
{
    CPageRenderer(*this, dc, target).RenderPage(page);
}

void CPrintDoc::DrawHeaderFooter(QPainter& dc, const RENDERTARGET& target, int page)
{
    // Called directly, this uses the document's current text rectangle, which the renderer copied
    // when it was made. Only RenderPage chooses between the odd and the even one.
    CPageRenderer(*this, dc, target).DrawHeaderFooter(page);
}

void CPrintDoc::DrawRecords(QPainter& dc, const RENDERTARGET& target, const QString& pageText)
{
    // No pen is set on this path, so lines and boxes take the one already on the painter.
    CPageRenderer(*this, dc, target).DrawRecords(pageText);
}

// ---------------------------------------------------------------------------
// The renderer

CPageRenderer::CPageRenderer(CPrintDoc& doc, QPainter& dc, const RENDERTARGET& target)
    : m_doc(doc)
    , m_dc(dc)
    , m_target(target)
    , m_rcText(doc.m_rcText)
{
}

// The specs are copied from the document at each drawing, so a changed font takes effect the next
// time records are drawn. Without a printer no font is created and the slots hold just the spec
// and zoom.
void CPageRenderer::BuildFonts()
{
    const QPaintDevice* printer = m_doc.m_dcPrinter;
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        CPrintFont& f = m_fonts[i];
        f.m_Spec = m_doc.m_Fonts[i].m_Spec;
        f.m_nZoomNum = m_target.FontZoomNum();
        f.m_nZoomDen = m_target.FontZoomDen();
        if (!m_target.bPaper && m_target.fontDevice && printer) {
            // For the screen the font is made for the output device with the printer as its
            // reference. On paper, or when no font device is given, the printer takes both parts.
            f.CreateForDC(m_target.fontDevice, printer);
        } else if (printer) {
            f.CreateForDC(printer, printer);
        }
    }
}

void CPageRenderer::RenderPage(int page)
{
    // The offset shifts the parity: page 2 with offset 1 counts as 3 and gets the odd rectangle.
    // Comparing with 0 rather than 1 also holds for negative sums, where the remainder is -1.
    m_rcText = (page + m_doc.m_nPageOffset) % 2 != 0 ? m_doc.m_rcOdd : m_doc.m_rcEven;
    // The pictures cached belong to the loaded page.
    if (m_doc.LoadedPage() != page)
        m_doc.LoadPage(page);
    const QString records = m_doc.PageText(page);
    // The painter's state is saved so that the pen, brush and hints set here do not leak to the
    // caller. A pen of width 0 stays one device pixel wide at any scale.
    m_dc.save();
    m_dc.setRenderHint(QPainter::Antialiasing, false);
    m_dc.setPen(QPen(Qt::black, 0));
    m_dc.setBrush(Qt::NoBrush);
    m_dc.setBackgroundMode(Qt::TransparentMode);
    DrawHeaderFooter(page);
    DrawRecords(records);
    m_dc.restore();
}

void CPageRenderer::DrawHeaderFooter(int page)
{
    QPainter& dc = m_dc;
    const RENDERTARGET& target = m_target;
    const PAGELAYOUT& layout = m_doc.m_Layout;
    const QPaintDevice* printer = m_doc.m_dcPrinter;
    const int l = m_rcText.left;
    const int t = m_rcText.top;
    const int r = m_rcText.right;
    const int b = m_rcText.bottom;
    struct Section {
        const QString* text;
        const FONTSPEC* font;
    };
    // A font of the section's face at a size, made for the output device
    // or, measuring, for the printer.
    auto sectionFont = [&](const FONTSPEC& spec, int pointSize, bool forOutput) {
        CPrintFont f;
        f.m_Spec = spec;
        f.m_Spec.PointSize = pointSize;
        if (forOutput) {
            // Only the output font carries the zoom. The measuring font stays at the printer's
            // full size, so a heading is fitted alike in the preview and on paper.
            f.m_nZoomNum = target.FontZoomNum();
            f.m_nZoomDen = target.FontZoomDen();
            f.CreateForDC(target.bPaper || !target.fontDevice ? printer : target.fontDevice, printer);
        } else {
            f.CreateForDC(printer, printer);
        }
        return f;
    };
    auto drawSections = [&](Section left, Section center, Section right, bool swap, int y, int vflag) {
        // Text and font travel together in a Section, so a swapped heading keeps its own face and
        // size. The centre stays in place.
        if (swap && page % 2 == 0)
            std::swap(left, right);
        const Section placed[3] = { left, center, right };
        std::array<HeaderSection, 3> sections;
        for (size_t i = 0; i < 3; ++i)
            sections[i] = { placed[i].text->isEmpty() ? QString() : m_doc.ExpandMacros(*placed[i].text, page),
                placed[i].font->PointSize };
        // Each section keeps to its room on the printer's line, in a
        // smaller size when it is wider.
        const auto fitted = FitHeaderSections(
            sections, r - l, m_doc.m_nDpiX / 8, [&](int i, const QString& text, int pointSize) {
                // Without a printer there is nothing to measure with, so each character counts as
                // one unit.
                if (!printer)
                    return static_cast<int>(text.size());
                const CPrintFont f = sectionFont(*placed[i].font, pointSize, false);
                return QFontMetrics(f.font(), printer).horizontalAdvance(text);
            });
        // Each anchor goes with the alignment that grows the text from it. For a rectangle from
        // 100 to 500 the anchors are 100, 300 and 500.
        const struct {
            int x;
            int flags;
        } at[3] = { { l, 0 }, { l + (r - l) / 2, pagerec::kJustCenter }, { r, pagerec::kJustRight } };
        for (size_t i = 0; i < 3; ++i) {
            if (fitted[i].text.isEmpty())
                continue;
            const CPrintFont f = sectionFont(*placed[i].font, fitted[i].pointSize, true);
            // DrawCellText wants a position, but none of these flags uses it.
            QPoint cp;
            DrawCellText(dc, f.font(), target.X(at[i].x), target.Y(y), fitted[i].text, at[i].flags | vflag,
                &cp, nullptr);
        }
    };
    if (layout.PrintHeader) {
        // The rule lies one unit above the text rectangle and the heading's bottom one unit above
        // the rule. With t = 100 they are at 99 and 98, and the text grows upwards from there.
        DrawLineExclusive(dc, target.X(l), target.Y(t - 1), target.X(r), target.Y(t - 1));
        drawSections({ &layout.HeaderLeft, &layout.FontHL }, { &layout.HeaderCenter, &layout.FontHC },
            { &layout.HeaderRight, &layout.FontHR }, layout.SwitchHeader != 0, t - 2, pagerec::kJustBottom);
    }
    if (layout.PrintFooter) {
        // The bottom edge is exclusive, so row b is the first free one and takes the rule; the
        // footer's cells hang down from b + 1.
        DrawLineExclusive(dc, target.X(l), target.Y(b), target.X(r), target.Y(b));
        drawSections({ &layout.FooterLeft, &layout.FontFL }, { &layout.FooterCenter, &layout.FontFC },
            { &layout.FooterRight, &layout.FontFR }, layout.SwitchFooter != 0, b + 1, 0);
    }
}

void CPageRenderer::DrawRecords(const QString& pageText)
{
    QPainter& dc = m_dc;
    const RENDERTARGET& target = m_target;
    BuildFonts();
    // Slot 0 applies until the first Font record. The pointer stays valid because BuildFonts has
    // finished and the array does not change during the loop.
    const QFont* font = &m_fonts[0].font();
    // The font, flags and current position carry over from record to record, so records must be
    // drawn in their stored order.
    int flags = 0;
    QPoint cp;
    int photo = 0;
    for (const PageRecord& rec : pagerec::ParsePage(pageText)) {
        switch (rec.tag) {
        case Tag::Text:
            DrawCellText(
                dc, *font, target.X(rec.num(0)), target.Y(rec.num(1)), rec.text, flags, &cp, nullptr);
            break;
        case Tag::ClipText: {
            const int x1 = target.X(rec.num(0));
            const int y1 = target.Y(rec.num(1));
            // Both corners are converted and then subtracted, so neighbouring cells share an edge
            // at every zoom.
            const QRect clip(x1, y1, target.X(rec.num(2)) - x1, target.Y(rec.num(3)) - y1);
            DrawCellText(dc, *font, x1, y1, rec.text, flags, &cp, &clip);
            break;
        }
        case Tag::Move:
            cp = QPoint(target.X(rec.num(0)), target.Y(rec.num(1)));
            break;
        case Tag::Just:
            flags = rec.num(0);
            break;
        case Tag::Font:
            // A slot number outside the ten slots is ignored.
            if (rec.num(0) >= 0 && rec.num(0) < CPrintDoc::kFontSlots)
                font = &m_fonts[static_cast<size_t>(rec.num(0))].font();
            break;
        case Tag::Rect:
            DrawBox(dc, target.X(rec.num(0)), target.Y(rec.num(1)), target.X(rec.num(2)),
                target.Y(rec.num(3)), rec.text == QLatin1String("G"));
            break;
        case Tag::PreviewRect:
            // These guide boxes appear on screen alone. The pen is put back because later records
            // draw with the current one.
            if (!target.bPaper) {
                const QPen pen = dc.pen();
                dc.setPen(QPen(kGuideGray, 0));
                DrawBox(dc, target.X(rec.num(0)), target.Y(rec.num(1)), target.X(rec.num(2)),
                    target.Y(rec.num(3)), rec.text == QLatin1String("G"));
                dc.setPen(pen);
            }
            break;
        case Tag::HLine: {
            const QPoint from(target.X(rec.num(0)), target.Y(rec.num(1)));
            // The end is converted from the sum rather than by adding a converted length, so that
            // a line ends exactly where a shape starting there begins.
            const QPoint to(target.X(rec.num(0) + rec.num(2)), from.y());
            DrawLineExclusive(dc, from.x(), from.y(), to.x(), to.y());
            // The current position becomes the excluded end point, where the next line or text can
            // join on without a gap.
            cp = to;
            break;
        }
        case Tag::VLine: {
            const QPoint from(target.X(rec.num(0)), target.Y(rec.num(1)));
            const QPoint to(from.x(), target.Y(rec.num(1) + rec.num(2)));
            DrawLineExclusive(dc, from.x(), from.y(), to.x(), to.y());
            cp = to;
            break;
        }
        case Tag::Border:
            // The 1 is added after the conversion, so it is one device pixel at any zoom.
            DrawBorder(&dc, target.X(rec.num(0)), target.Y(rec.num(1)), target.X(rec.num(2)) + 1,
                target.Y(rec.num(3)) + 1, rec.num(4), target.LenX(rec.num(5)), target.LenY(rec.num(6)),
                rec.num(7) == 1, static_cast<COLORREF>(rec.num(8)), static_cast<COLORREF>(rec.num(9)));
            break;
        case Tag::Photo:
            // The counter advances even when nothing is drawn, which keeps each photo's number
            // equal to its cache slot.
            DrawPhoto(rec, photo++);
            break;
        case Tag::Unknown:
            break;
        }
    }
}

void CPageRenderer::DrawPhoto(const PageRecord& rec, int index)
{
    QPainter& dc = m_dc;
    const RENDERTARGET& target = m_target;
    std::vector<PICTURESLOT>& pictures = m_doc.m_Pictures;
    const RECT rect { rec.num(0), rec.num(1), rec.num(2), rec.num(3) };
    const int ncx = rec.num(4);
    const int ncy = rec.num(5);
    // The pair -1, -1 asks for the whole rectangle to be filled without regard to the picture's
    // proportions. Other values are handed on to the fitting.
    const bool stretch = ncx == -1 && ncy == -1;
    auto toDevice = [&target](const RECT& rc) {
        const int l = target.X(rc.left);
        const int t = target.Y(rc.top);
        return QRect(l, t, target.X(rc.right) - l, target.Y(rc.bottom) - t);
    };

    if (target.bPaper) {
        // On paper a picture comes from its own file, never a thumbnail.
        if (!FileExists(rec.text))
            return;
        // The picture is loaded for this one drawing and does not enter the cache. A missing or
        // unreadable file leaves its place empty.
        const QImage image = LoadPicture(rec.text);
        if (image.isNull())
            return;
        const RECT fit = stretch ? rect : FitSizeInRect(image.width(), image.height(), rect, ncx, ncy);
        dc.save();
        // Dithering on paper: smooth resampling of the picture.
        dc.setRenderHint(QPainter::SmoothPixmapTransform, target.bDither);
        PaintPicture(dc, image, toDevice(fit));
        dc.restore();
        return;
    }
    if (!target.bPhotos) {
        // With photos switched off a gray box takes the picture's place, fitted into the rectangle
        // in the same way.
        const RECT fitted = stretch ? rect : FitPictureInRect(rec.text, rect, ncx, ncy);
        const QRect box = toDevice(fitted);
        // The edges are built from left and width because QRect::right() is one less than their
        // sum.
        DrawBox(dc, box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), true);
        return;
    }
    // Record i of the page owns cache slot i, loaded or not, so the slots
    // stay matched to their records at every repaint.
    if (index >= static_cast<int>(pictures.size())) {
        PICTURESLOT slot;
        slot.rcTarget = rect;
        slot.strPath = rec.text;
        slot.nNoCenterX = ncx;
        slot.nNoCenterY = ncy;
        // The slot is added before the loading, since CachePicture refuses a slot number the list
        // does not have yet. Photos come in order from 0, so the new slot lands at index.
        pictures.push_back(slot);
        m_doc.CachePicture(rec.text, index, rec.num(6) == 1);
        m_doc.m_nPictures = static_cast<int>(pictures.size());
    }
    // The reference is taken after the push, which may have moved the whole list in memory.
    const PICTURESLOT& slot = pictures[static_cast<size_t>(index)];
    // A picture that failed to load keeps its empty slot. Repaints skip it here and do not try the
    // file again.
    if (slot.image.isNull())
        return;
    const bool slotStretch = slot.nNoCenterX == -1 && slot.nNoCenterY == -1;
    const RECT fit = slotStretch
        ? slot.rcTarget
        : FitSizeInRect(slot.nWidth, slot.nHeight, slot.rcTarget, slot.nNoCenterX, slot.nNoCenterY);
    PaintPicture(dc, slot.image, toDevice(fit));
}

bool CPrintDoc::CachePicture(const QString& path, int slot, bool makeThumb)
{
    // This loads into a slot that already exists; it does not add one.
    if (slot < 0 || slot >= static_cast<int>(m_Pictures.size()))
        return false;
    PICTURESLOT& s = m_Pictures[static_cast<size_t>(slot)];
    // The slot is emptied first, so any failure below leaves a null image that DrawPhoto skips,
    // not the previous picture.
    s.image = QImage();
    s.nWidth = s.nHeight = 0;
    if (!FileExists(path))
        return false;
    QString chosen = path;
    if (makeThumb) {
        const QString thumb = MakeThumbnail(path, ThumbnailCacheDir());
        if (thumb.isEmpty())
            return false;
        chosen = thumb;
    }
    PICTUREINFO info;
    if (!GetPictureInfo(chosen, &info))
        return false;
    // The size is that of the file actually loaded, so with a thumbnail it is the thumbnail's.
    s.nWidth = info.nWidth;
    s.nHeight = info.nHeight;
    s.image = LoadPicture(chosen);
    return !s.image.isNull();
}

void CPrintDoc::ClearPictureCache()
{
    // List and count are emptied together. The next drawing then fills the slots again from 0.
    m_Pictures.clear();
    m_nPictures = 0;
}
