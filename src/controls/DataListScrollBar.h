#pragma once
// The list control's vertical scroll bar: a plain scroll bar that also says
// when the user lets go of it, which ends every scroll action.

#include <QScrollBar>

class DataListScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit DataListScrollBar(QWidget* parent = nullptr);

signals:
    void scrollEnded();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
