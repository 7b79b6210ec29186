#pragma once

#include "controls/ModalSeam.h"

#include <QDialog>

class QCheckBox;

// The two start-up and exit options.  The caller sets the members, runs
// DoModal and writes them back unless the result is Cancel.
class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit COptionsDlg(QWidget* parent = nullptr);

    int DoModal();
    // The members into the check boxes.
    void OnInitDialog();
    // OK: the check boxes into the members.
    bool Accept();

    int m_bMaxOnStart = 0;
    int m_bBackupOnExit = 0;

    using Seam = CModalSeam<COptionsDlg>;
    // The check boxes, for tests that click them.
    QCheckBox* maxOnStartBox() const { return m_pMaxOnStart; }
    QCheckBox* backupOnExitBox() const { return m_pBackupOnExit; }

private:
    QCheckBox* m_pMaxOnStart = nullptr; // owned by the dialog
    QCheckBox* m_pBackupOnExit = nullptr; // owned by the dialog
};
