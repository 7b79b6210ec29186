#pragma once

#include <QRect>
#include <QString>

// One row of the checklist page: a group heading, a step or a blank row.
struct CHECKITEM {
    static constexpr int kMaxKey = 10;

    QRect rcText; // text rectangle in page coordinates, set when painted
    int nCommandId = 0; // 0 for headings and blank rows
    QString szKey; // the done mark is table R record "X" + key
    bool bHeading = false;
    bool bDone = false;
    QString strText;
};
