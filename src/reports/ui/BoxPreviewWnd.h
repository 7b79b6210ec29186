#pragma once

#include "util/BoxStyle.h"

#include <QWidget>

// The preview of a box style: the border drawn on white, with its offsets
// a fourteenth of the window's width and height.
class CBoxPreviewWnd : public QWidget {
    Q_OBJECT
public:
    explicit CBoxPreviewWnd(QWidget* parent = nullptr);

    BOXSTYLE m_style;
    // How often the window has been painted (for checks of repainting).
    int paintCount() const { return m_nPaints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_nPaints = 0;
};
