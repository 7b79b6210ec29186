#pragma once
// Runs a dialog modally through its CModalSeam: a queued answer is applied
// to the dialog, shown but not entered into an event loop, so the answer can
// drive its widgets; without an answer a headless run cancels and a normal
// run shows the dialog.

#include "controls/KfMessageBox.h"
#include "controls/ModalSeam.h"

#include <QDialog>

template <class Dialog> int RunModal(Dialog& dialog)
{
    using Seam = CModalSeam<Dialog>;
    if (Seam::Pending()) {
        dialog.show();
        const int result = *Seam::Take(dialog);
        dialog.hide();
        return result;
    }
    Seam::Take(dialog);
    if (KfMessageBox::isHeadless())
        return QDialog::Rejected;
    return dialog.exec();
}

// Prepares a dialog (OnInitDialog puts its members into its controls) and
// runs it modally as above.
template <class Dialog> int InitAndRunModal(Dialog& dialog)
{
    dialog.OnInitDialog();
    return RunModal(dialog);
}
