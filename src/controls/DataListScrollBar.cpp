/*
 * Lets QScrollBar finish the release before emitting scrollEnded, so listeners see the settled
 * slider.
 */
#include "controls/DataListScrollBar.h"

#include <QMouseEvent>

DataListScrollBar::DataListScrollBar(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent)
{
}

void DataListScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    emit scrollEnded();
}
