#pragma once
// Line-edit validator that brings typed or pasted text into what
// Windows-1252 can hold, as text from files is: a character it lacks becomes
// the nearest it holds (a letter without its accent mark, "Nguyễn" becomes
// "Nguyen", another script in Latin letters, "Иван" becomes "Ivan"), nothing
// is dropped whole, and the user is told in the window's notice
// (TextFitNotice).  So an entry never holds text that the tables and the
// text files would turn into '?'.  Text past the entry's maximum length,
// whether the entry refused it or the conversion made the text longer, is
// told the same way.

#include <QValidator>

class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    // A validator whose parent is a line edit watches that edit's refusals
    // at its maximum length.
    explicit Cp1252Validator(QObject* parent = nullptr);

    // Always Acceptable: input is changed in place when it holds a character
    // that Windows-1252 lacks, and pos follows the text before it.
    State validate(QString& input, int& pos) const override;
};
