#pragma once
// Converts dialog units (a quarter of the font's average character width
// across, an eighth of its height down) to pixels of a widget's font, so that
// dialogs keep the proportions their layouts were designed in.

#include <QFont>
#include <QRect>
#include <QSize>

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int x(int dlu) const { return dlu * m_baseX / 4; }
    int y(int dlu) const { return dlu * m_baseY / 8; }
    QSize size(int cx, int cy) const { return { x(cx), y(cy) }; }
    QRect rect(int left, int top, int cx, int cy) const { return { x(left), y(top), x(cx), y(cy) }; }

private:
    int m_baseX = 6;
    int m_baseY = 13;
};
