#include "controls/Cp1252Validator.h"

#include "util/Cp1252.h"

Cp1252Validator::Cp1252Validator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State Cp1252Validator::validate(QString& input, int& /*pos*/) const
{
    return IsCp1252(input) ? Acceptable : Invalid;
}
