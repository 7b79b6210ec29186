#pragma once
// The address book's prompt for a new family's names.

#include "controls/ModalSeam.h"
#include "records/ui/CKfDialog.h"

class QLineEdit;

// "Add a new family": the names of a new family as used on its address.
class CAddFamilyDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CAddFamilyDlg(QWidget* parent = nullptr);

    QString m_strFirstNames; // at most 65
    QString m_strLastName; // at most 40

    QLineEdit* firstNamesEdit() const { return m_pFirst; }
    QLineEdit* lastNameEdit() const { return m_pLast; }

    int DoModal() { return InitAndRunModal(*this); }
    using Seam = CModalSeam<CAddFamilyDlg>;

private:
    QLineEdit* m_pFirst = nullptr; // owned by the dialog
    QLineEdit* m_pLast = nullptr;
};
