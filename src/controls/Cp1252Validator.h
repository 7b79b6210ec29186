#pragma once
// Line-edit validator that refuses, as they are typed or pasted, characters
// that Windows-1252 cannot hold, so an entry never holds text the tables and
// the text files would turn into '?'.

#include <QValidator>

class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    explicit Cp1252Validator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};
