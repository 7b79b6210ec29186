/*
 * Draws a filled box in one of three outline shapes, with optional shadow strips at its lower
 * right. DrawBorder first saves the painter's state through a guard, then sends its drawing
 * through BoxPainter, which turns the exclusive right and bottom edges into pixel sizes. The shape
 * comes first and the shadow last, placed from the edges the shape ended with.
 */
#include "util/DrawBorder.h"

#include <QPainter>
#include <QPolygon>

#include <array>

namespace {

// Restores the painter's pen, brush and hints when the drawing is done.
class PainterStateGuard {
public:
    explicit PainterStateGuard(QPainter& painter)
        : m_painter(painter)
    {
        m_painter.save();
    }
    ~PainterStateGuard() { m_painter.restore(); }
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

private:
    QPainter& m_painter;
};

// The rectangles of the drawing follow the printer's rules: a rectangle
// drawn with the one-pixel pen covers left .. right-1 and top .. bottom-1 with
// its outline on the outermost pixels; filled without a pen it covers one
// pixel less in each direction (left .. right-2, top .. bottom-2).
class BoxPainter {
public:
    explicit BoxPainter(QPainter& painter)
        : m_painter(painter)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }

    // Outlined, and filled when fill is given.
    void rectangle(int left, int top, int right, int bottom, const QColor* fill)
    {
        if (right <= left || bottom <= top)
            return;
        // The fill also covers the outline's pixels, so the outline has to be drawn after it.
        if (fill)
            m_painter.fillRect(QRect(left, top, right - left, bottom - top), *fill);
        m_painter.setPen(outlinePen());
        m_painter.setBrush(Qt::NoBrush);
        // drawRect paints one pixel more than the given width and height, hence the -1: left 10
        // and right 20 give width 9 and an outline on columns 10 and 19.
        m_painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    }

    // Filled without an outline.
    void fillOnly(int left, int top, int right, int bottom, const QColor& fill)
    {
        // One pixel is cut from each size, so a span of one pixel or less leaves nothing to fill.
        if (right - left > 1 && bottom - top > 1)
            m_painter.fillRect(QRect(left, top, right - left - 1, bottom - top - 1), fill);
    }

    void outline(const QPolygon& polygon)
    {
        m_painter.setPen(outlinePen());
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolygon(polygon);
    }

private:
    static QPen outlinePen()
    {
        QPen pen(Qt::black, 0); // cosmetic: one device pixel at any scale
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    QPainter& m_painter;
};

} // namespace

void DrawBorder(QPainter* painter, int left, int top, int right, int bottom, int style, int dx, int dy,
    bool shadow, COLORREF fill, COLORREF shadowColour)
{
    if (!painter || style < BORDER_SINGLE || style > BORDER_INDENTED)
        return;
    // Must come before BoxPainter, whose constructor already changes a render hint that the guard
    // has to restore.
    PainterStateGuard guard(*painter);
    BoxPainter box(*painter);
    const QColor fillColour = ColorrefToQColor(fill);
    switch (style) {
    case BORDER_SINGLE:
        box.rectangle(left, top, right, bottom, &fillColour);
        break;
    case BORDER_DOUBLE:
        box.rectangle(left - dx, top - dy, right + dx, bottom + dy, &fillColour);
        // No fill here, as the outer box has already coloured the inside.
        box.rectangle(left, top, right, bottom, nullptr);
        // The shadow below is placed from these edges, so they move out to the outer box.
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
        break;
    default: {
        // Two crossing bars make the notched shape; the last row and column they leave open are
        // covered by the outline.
        box.fillOnly(left - dx, top, right + dx, bottom, fillColour);
        box.fillOnly(left, top - dy, right, bottom + dy, fillColour);
        // Clockwise from the upper left notch. Points name pixels, so right and bottom edges take
        // -1: right 100 with dx 5 puts the outer edge on column 104.
        const std::array<QPoint, 12> corners = { QPoint(left, top), QPoint(left, top - dy),
            QPoint(right - 1, top - dy), QPoint(right - 1, top), QPoint(right + dx - 1, top),
            QPoint(right + dx - 1, bottom - 1), QPoint(right - 1, bottom - 1),
            QPoint(right - 1, bottom + dy - 1), QPoint(left, bottom + dy - 1), QPoint(left, bottom - 1),
            QPoint(left - dx, bottom - 1), QPoint(left - dx, top) };
        box.outline(QPolygon(QList<QPoint>(corners.begin(), corners.end())));
        break;
    }
    }
    if (!shadow)
        return;
    const QColor shade = ColorrefToQColor(shadowColour);
    if (style == BORDER_INDENTED) {
        box.fillOnly(left + dx, bottom + dy, right + dx, bottom + 2 * dy, shade);
        // Fills the lower right notch. The extra 1 makes up for the row fillOnly drops, which
        // would leave a gap above the bottom strip.
        box.fillOnly(right, bottom, right + 2 * dx, bottom + dy + 1, shade);
        box.fillOnly(right + dx, top + dy, right + 2 * dx, bottom + dy, shade);
    } else {
        box.fillOnly(left + dx, bottom, right + dx, bottom + dy, shade);
        box.fillOnly(right, top + dy, right + dx, bottom + dy, shade);
    }
}

void DrawBorder(QPainter* painter, int left, int top, int right, int bottom, const BOXSTYLE& style)
{
    DrawBorder(painter, left, top, right, bottom, style.nStyle, style.dx, style.dy, style.bShadow,
        style.crFill, style.crShadow);
}
