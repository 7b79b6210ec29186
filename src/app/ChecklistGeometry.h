#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The layout of the checklist page for a client area: the page rectangle,
// which scroll bars are needed, their ranges, and the clamping of scroll
// moves.  Edges are kept as left/top/right/bottom with right and bottom
// exclusive; all divisions are integer divisions.
class CChecklistGeometry {
public:
    // lh: bold line height; cw: regular average character width.
    CChecklistGeometry(int lh, int cw, int nRows, QSize client);

    int left() const { return m_nLeft; }
    int top() const { return m_nTop; }
    int right() const { return m_nRight; }
    int bottom() const { return m_nBottom; }
    int width() const { return m_nRight - m_nLeft; }
    int height() const { return m_nBottom - m_nTop; }
    QRect pageRect() const { return QRect(m_nLeft, m_nTop, width(), height()); }

    bool NeedHorzBar() const { return width() > m_client.width(); }
    bool NeedVertBar() const { return height() > m_client.height(); }
    // Largest scroll positions (0 for a bar that is not needed).
    int HorzMax() const;
    int VertMax() const;

    // The scroll offset to use: a position counts as 0 while its bar is not
    // needed, and never lies beyond the range.
    QPoint EffectiveOffset(QPoint pos) const;

    // New position after moving the content by d (positive: towards the
    // start), kept within 0..max.
    static int ClampedPosition(int pos, int d, int max);

    int lineHeight() const { return m_lh; }
    int charWidth() const { return m_cw; }
    // The red margin line.
    int MarginX() const { return m_nLeft + width() / 9; }
    // Left edge of a row's text; rows with a command leave room for the box.
    int TextX(bool bHasBox, int boxWidth) const { return MarginX() + m_cw + 3 + (bHasBox ? boxWidth : 0); }
    int RowY(int nRow) const { return m_nTop + (nRow + 3) * m_lh + 1; }

private:
    int m_lh;
    int m_cw;
    QSize m_client;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
};
