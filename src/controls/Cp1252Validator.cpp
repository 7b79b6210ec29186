#include "controls/Cp1252Validator.h"

#include "controls/TextFitNotice.h"
#include "util/Cp1252.h"

#include <QLineEdit>

#include <algorithm>

Cp1252Validator::Cp1252Validator(QObject* parent)
    : QValidator(parent)
{
    // The edit refuses a key or the rest of a paste at its maximum length
    // before the validator sees the text; it says so by this signal.
    if (auto* edit = qobject_cast<QLineEdit*>(parent))
        connect(edit, &QLineEdit::inputRejected, this,
            [edit] { TextFitNotice::ReportCut(edit, edit->maxLength()); });
}

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const
{
    if (IsCp1252(input))
        return Acceptable;
    int changed = 0;
    QString fitted = FitCp1252(input, &changed);
    const qsizetype before = FitCp1252(input.left(std::max(pos, 0))).size();
    auto* edit = qobject_cast<QLineEdit*>(parent());
    // Latin letters for another script may take more room ("李" is "Li"):
    // what then passes the edit's length is cut, and said.
    const bool cut = edit && fitted.size() > edit->maxLength();
    if (cut)
        fitted.truncate(edit->maxLength());
    pos = static_cast<int>(std::min(before, fitted.size()));
    input = fitted;
    QWidget* field = edit ? edit : qobject_cast<QWidget*>(parent());
    TextFitNotice::Report(field, changed);
    if (cut)
        TextFitNotice::ReportCut(field, edit->maxLength());
    return Acceptable;
}
