#pragma once

#include "controls/ModalSeam.h"

#include <QDialog>

// The chooser shown while no reunion file is open: create, open, restore,
// help or exit.  A button stores its choice and ends the dialog with OK;
// Escape ends it with the choice left at none.
class CWelcomeDlg : public QDialog {
    Q_OBJECT
public:
    enum Choice { None = 0, Create = 1, Open = 2, Restore = 3, Help = 4, Exit = 5 };

    explicit CWelcomeDlg(QWidget* parent = nullptr);

    // Shows the dialog modally (or takes a queued test answer).  With no
    // answer queued while message boxes are headless, the choice is Exit, so
    // a test can never hang in the chooser's loop.
    int DoModal();

    int m_nChoice = None;

    using Seam = CModalSeam<CWelcomeDlg>;
    // Queues a test answer that picks the choice (None = Escape).
    static void PushChoice(int nChoice);

private:
    void Choose(int nChoice);
};
