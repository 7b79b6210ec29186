#pragma once

#include "controls/ModalSeam.h"
#include "records/ui/CKfDialog.h"

class QLineEdit;

// "Find a Person": the given and last names the address book looks for.
class CFindPersonDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CFindPersonDlg(QWidget* parent = nullptr);

    QString m_strGiven; // at most 65
    QString m_strLast; // at most 40

    QLineEdit* givenEdit() const { return m_pGiven; }
    QLineEdit* lastEdit() const { return m_pLast; }

    int DoModal() { return InitAndRunModal(*this); }
    using Seam = CModalSeam<CFindPersonDlg>;

private:
    QLineEdit* m_pGiven = nullptr; // owned by the dialog
    QLineEdit* m_pLast = nullptr;
};
