#pragma once
// One cell of a table row in a file output: its text and where that text
// stands, in printer pixels from the left edge of the text, with its
// alignment there.  A reader's program wraps a text that is longer than
// its cell inside the cell.

#include <QString>

struct TABLECELL {
    int left = 0;
    int right = 0;
    char kind = 'L'; // a TabKind letter: "R" right-aligned, "C" centred, else left
    QString text;
};
