#pragma once
// Tells the user that text typed or pasted into an entry held characters
// that the tables cannot hold, and that they were changed to the nearest
// the tables can hold ("Nguyễn" to "Nguyen").  Told once per window, so a
// name typed letter by letter brings one message, not one per key.

#include <QString>

class QWidget;

class TextFitNotice {
public:
    // Reports changed characters entered into field.  The first report in
    // the field's window shows the message once the edit is complete (the
    // caller is still inside the key or paste handling); later reports in
    // the same window show nothing.
    static void Report(QWidget* field, int changed);

    // "1 character that Windows-1252 cannot hold was changed to the nearest
    // it can in the text you typed or pasted."
    static QString Message(int changed);
};
