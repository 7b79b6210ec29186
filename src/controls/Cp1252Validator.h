#pragma once
// Line-edit validator that brings typed or pasted text into what
// Windows-1252 can hold, as text from files is: a character it lacks becomes
// the nearest it holds (a letter without its accent mark, "Nguyễn" becomes
// "Nguyen"), nothing is dropped whole, and the user is told once per window
// (TextFitNotice).  So an entry never holds text that the tables and the
// text files would turn into '?'.

#include <QValidator>

class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    explicit Cp1252Validator(QObject* parent = nullptr);

    // Always Acceptable: input is changed in place when it holds a character
    // that Windows-1252 lacks, and pos follows the text before it.
    State validate(QString& input, int& pos) const override;
};
