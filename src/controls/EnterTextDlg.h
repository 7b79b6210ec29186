#pragma once

#include "controls/ModalSeam.h"

#include <QDialog>
#include <QString>

class QLineEdit;

// A one-line text prompt.  The caller sets the title (empty keeps "Enter
// Text"), the character limit (0: none) and the initial text, runs DoModal
// and reads m_strText unless the result is Cancel.
class CEnterTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit CEnterTextDlg(QWidget* parent = nullptr);

    int DoModal();

    QString m_strTitle;
    int m_nMaxLen = 0;
    QString m_strText;

    // The edit, for tests that type into it (valid while the dialog runs or
    // after OnInitDialog).
    QLineEdit* edit() const { return m_pEdit; }
    void OnInitDialog();

    using Seam = CModalSeam<CEnterTextDlg>;

private:
    QLineEdit* m_pEdit = nullptr; // owned by the dialog
};
