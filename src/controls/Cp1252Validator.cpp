#include "controls/Cp1252Validator.h"

#include "controls/TextFitNotice.h"
#include "util/Cp1252.h"

#include <QWidget>

#include <algorithm>

Cp1252Validator::Cp1252Validator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const
{
    if (IsCp1252(input))
        return Acceptable;
    int changed = 0;
    const QString fitted = FitCp1252(input, &changed);
    const qsizetype before = FitCp1252(input.left(std::max(pos, 0))).size();
    pos = static_cast<int>(std::min(before, fitted.size()));
    input = fitted;
    TextFitNotice::Report(qobject_cast<QWidget*>(parent()), changed);
    return Acceptable;
}
