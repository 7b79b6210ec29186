#include "controls/CFindReplace.h"

#include "controls/KfMessageBox.h"
#include "controls/WordProcText.h"

QString CFindReplace::NotFoundText(const QString& find)
{
    return QLatin1Char('\'') + find + QStringLiteral("' not found");
}

QString CFindReplace::ReplaceQuestion()
{
    return QStringLiteral("Replace this text?");
}

QString CFindReplace::RefusedText()
{
    return QStringLiteral("The selected text was not replaced: the text would be longer than this field can "
                          "hold.");
}

int CFindReplace::FindNext(Target& target, int start, const QString& find, bool matchCase)
{
    if (find.isEmpty())
        return -1;
    if (start == -1)
        start = target.selectionEnd();
    const int pos = WordProcText::FindNext(target.text(), start, find, matchCase);
    if (pos >= 0)
        target.select(pos, pos + static_cast<int>(find.size()));
    return pos;
}

void CFindReplace::DoFindReplace(Target& target, const State& state, bool fromTop)
{
    if (fromTop)
        target.moveToTop();
    const bool replaceAllRun = state.replaceMode && state.replaceAll;
    for (;;) {
        const int pos = FindNext(target, -1, state.find, state.matchCase);
        if (pos < 0) {
            if (!replaceAllRun)
                target.message(NotFoundText(state.find), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (state.replaceMode) {
            bool replace = true;
            if (state.prompt) {
                const int answer = target.message(ReplaceQuestion(), MB_YESNOCANCEL | MB_ICONQUESTION);
                if (answer == IDCANCEL)
                    return;
                replace = answer == IDYES;
            }
            if (replace && !target.replaceSelection(state.replace)) {
                target.message(RefusedText(), MB_OK | MB_ICONEXCLAMATION);
                return;
            }
        }
        if (!replaceAllRun)
            return;
    }
}
