/*
 * Paints each button picture with vector calls into a small image filled with the transparent
 * grey. ButtonBitmap is the way in: it checks the identifier with Known, prepares the image and
 * lets Draw paint on it, using helpers for the shapes that several pictures share. A new picture
 * needs an entry in both Known and Draw.
 */
#include "controls/ButtonBitmaps.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The coordinates in the drawing code are absolute pixels for this side length, so changing it
// does not scale the pictures.
constexpr int kSide = 24;

void CheckMark(QPainter& p, QColor colour)
{
    p.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(4, 13), QPointF(10, 19), QPointF(20, 5) }));
}

void Box(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 4.5, 15, 15));
}

// The strokes run from corner to corner of r, and the round caps reach half the pen width beyond
// it.
void Cross(QPainter& p, QRectF r, QColor colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void Magnifier(QPainter& p, QPointF centre, double radius)
{
    p.setPen(QPen(QColor(40, 40, 40), 2.0));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(120, 70, 20), 3.5, Qt::SolidLine, Qt::RoundCap));
    // At 45 degrees the rim lies about 0.707 of the radius away on each axis, so 0.72 starts the
    // handle just outside it. With centre 10 and radius 6, d is 4.32 and the handle runs from
    // 14.32 to 21.32 on both axes.
    const double d = radius * 0.72;
    p.drawLine(centre + QPointF(d, d), centre + QPointF(d + 7, d + 7));
}

void Draw(QPainter& p, int id)
{
    switch (id) {
    case IDB_SELECT:
        CheckMark(p, QColor(0, 140, 0));
        break;
    case IDB_MARK:
        // The box comes first, as its white fill would cover a mark drawn before it.
        Box(p);
        CheckMark(p, QColor(0, 0, 160));
        break;
    case IDB_UNMARK:
        Box(p);
        Cross(p, QRectF(7, 7, 10, 10), QColor(200, 0, 0), 2.5);
        break;
    case IDB_ADD:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 150, 0));
        p.drawRect(QRectF(10, 3, 4, 18));
        p.drawRect(QRectF(3, 10, 18, 4));
        break;
    case IDB_DELETE:
        Cross(p, QRectF(5, 5, 14, 14), QColor(210, 0, 0), 4.0);
        break;
    case IDB_EDIT: {
        p.setRenderHint(QPainter::Antialiasing);
        // The pencil is drawn upright around the origin with its tip at (0, 10); the turn moves
        // the tip to the lower left, near (5, 19). The transform is not restored, since a painter
        // draws a single picture.
        p.translate(12, 12);
        p.rotate(45);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(250, 200, 0));
        p.drawRect(QRectF(-3, -10, 6, 14));
        p.setBrush(QColor(240, 190, 150));
        p.drawPolygon(QPolygonF({ QPointF(-3, 4), QPointF(3, 4), QPointF(0, 10) }));
        p.setBrush(QColor(230, 120, 140));
        p.drawRect(QRectF(-3, -12, 6, 2));
        break;
    }
    case IDB_PRINT:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7.5, 2.5, 9, 8));
        p.setBrush(QColor(90, 90, 90));
        p.drawRect(QRectF(2.5, 9.5, 19, 8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 15.5, 11, 6));
        break;
    case IDB_CLOSE:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(150, 90, 40));
        p.drawRect(QRectF(3.5, 2.5, 10, 19));
        p.setBrush(Qt::yellow);
        p.drawEllipse(QPointF(11, 12), 1.2, 1.2);
        p.setPen(QPen(QColor(0, 0, 180), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 12), QPointF(21, 12));
        p.drawLine(QPointF(21, 12), QPointF(18, 9));
        p.drawLine(QPointF(21, 12), QPointF(18, 15));
        break;
    case IDB_IMPORT:
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({ QPointF(3, 14), QPointF(3, 21), QPointF(21, 21), QPointF(21, 14) }));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 90, 200));
        p.drawRect(QRectF(10, 2, 4, 10));
        p.drawPolygon(QPolygonF({ QPointF(6, 11), QPointF(18, 11), QPointF(12, 18) }));
        break;
    case IDB_FIND:
        p.setRenderHint(QPainter::Antialiasing);
        Magnifier(p, QPointF(10, 10), 6);
        break;
    case IDB_FIND_ONLINE:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 80, 160), 1));
        p.setBrush(QColor(70, 150, 230));
        p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
        p.setPen(QPen(QColor(0, 120, 0), 1.5));
        p.drawLine(QPointF(2, 9), QPointF(16, 9));
        p.drawEllipse(QPointF(9, 9), 3, 7.5);
        // Drawn last, so that the lens covers part of the globe.
        Magnifier(p, QPointF(15, 15), 4);
        break;
    case IDB_CALENDAR:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 19, 18));
        p.setBrush(QColor(200, 0, 0));
        p.drawRect(QRectF(2.5, 3.5, 19, 5));
        p.setPen(QPen(QColor(100, 100, 100), 1));
        // Gives column lines at x = 7, 12 and 17, below the red band; the next loop gives row
        // lines at y = 13 and 17.
        for (int x = 7; x < 21; x += 5)
            p.drawLine(x, 9, x, 21);
        for (int y = 13; y < 21; y += 4)
            p.drawLine(3, y, 21, y);
        break;
    default:
        break;
    }
}

// Must list the same identifiers as Draw: one missing here is never drawn, and one missing there
// comes out as a plain grey square.
bool Known(int id)
{
    switch (id) {
    case IDB_SELECT:
    case IDB_UNMARK:
    case IDB_ADD:
    case IDB_DELETE:
    case IDB_EDIT:
    case IDB_PRINT:
    case IDB_CLOSE:
    case IDB_IMPORT:
    case IDB_FIND:
    case IDB_CALENDAR:
    case IDB_MARK:
    case IDB_FIND_ONLINE:
        return true;
    default:
        return false;
    }
}

} // namespace

QImage ButtonBitmap(int bitmapId)
{
    if (!Known(bitmapId))
        return QImage();
    // The format has no alpha channel, so the fill colour alone marks what is transparent.
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(ButtonTransparentColor());
    QPainter painter(&image);
    Draw(painter, bitmapId);
    // Painting ends explicitly, because the painter is still in scope when the image is returned.
    painter.end();
    return image;
}
