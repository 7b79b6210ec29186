/*
 * Paints a sample border in the current style, scaled to the widget, inside a thin frame.
 */
#include "reports/ui/BoxPreviewWnd.h"

#include "util/DrawBorder.h"

#include <QPainter>

namespace {

constexpr int kPreviewParts = 14;
constexpr int kPreviewMargin = 3;

} // namespace

CBoxPreviewWnd::CBoxPreviewWnd(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IDC_101"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBoxPreviewWnd::paintEvent(QPaintEvent*)
{
    ++m_nPaints;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect client = rect();
    // Worked out at each paint, so the offsets follow the window's size: a width of 140 gives dx
    // 10, with the border from 30 to 110. Under 14 pixels the division gives 0.
    m_style.dx = client.width() / kPreviewParts;
    m_style.dy = client.height() / kPreviewParts;
    DrawBorder(&painter, client.left() + kPreviewMargin * m_style.dx,
        client.top() + kPreviewMargin * m_style.dy,
        client.left() + client.width() - kPreviewMargin * m_style.dx,
        client.top() + client.height() - kPreviewMargin * m_style.dy, m_style);
    painter.setPen(palette().color(QPalette::Mid));
    // drawRect outlines one pixel beyond the given width and height, hence the -1.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
}
