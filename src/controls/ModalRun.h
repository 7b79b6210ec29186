#pragma once
// The one modal run of every dialog: its preparation, the answers of its
// test seam (CModalSeam) and the real run.
//
// - Preparation: OnInitDialog puts the dialog's members into its controls
//   before the run; a CInitOnShowDialog is prepared by its first show.
// - Answers: a queued answer acts on the dialog while it is shown, without
//   an event loop, and gives the result.  A dialog that checks its own OK
//   (bool Accept(): false keeps it open) has an accepted answer pass that
//   check; a refused OK takes the next answer, as a user would try again.
// - Without an answer a headless run cancels and a normal run shows the
//   dialog.

#include "controls/InitOnShowDialog.h"
#include "controls/KfMessageBox.h"
#include "controls/ModalSeam.h"

#include <QDialog>

#include <concepts>
#include <optional>

template <class Dialog>
concept ChecksItsOwnOk = requires(Dialog& dialog)
{
    {
        dialog.Accept()
        } -> std::same_as<bool>;
};

// True when an answer ends the run; an accepted answer the dialog's own OK
// check refuses does not.
template <class Dialog> bool AnswerEndsRun(Dialog& dialog, int answer)
{
    if constexpr (ChecksItsOwnOk<Dialog>)
        return answer != QDialog::Accepted || dialog.Accept();
    else
        return true;
}

// Runs a prepared dialog modally.
template <class Dialog> int RunModal(Dialog& dialog)
{
    using Seam = CModalSeam<Dialog>;
    if (Seam::Pending()) {
        dialog.show();
        std::optional<int> answer = Seam::Take(dialog);
        while (answer && !AnswerEndsRun(dialog, *answer))
            answer = Seam::Take(dialog);
        dialog.hide();
        if (answer)
            return *answer;
    } else {
        Seam::Take(dialog);
    }
    if (KfMessageBox::isHeadless())
        return QDialog::Rejected;
    return dialog.exec();
}

// Prepares a dialog and runs it modally.
template <class Dialog> int InitAndRunModal(Dialog& dialog)
{
    if constexpr (!std::derived_from<Dialog, CInitOnShowDialog>)
        dialog.OnInitDialog();
    return RunModal(dialog);
}
