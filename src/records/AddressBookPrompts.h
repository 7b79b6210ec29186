#pragma once
// The address book's two small prompts: a new family's names, and the names
// to look for.

#include "controls/ModalSeam.h"
#include "records/CKfDialog.h"

class QLineEdit;

// "Add a new family".
class CAddFamilyDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CAddFamilyDlg(QWidget* parent = nullptr);

    QString m_strFirstNames; // at most 65
    QString m_strLastName; // at most 40

    QLineEdit* firstNamesEdit() const { return m_pFirst; }
    QLineEdit* lastNameEdit() const { return m_pLast; }

    int DoModal() { return RunDialog(*this); }
    using Seam = CModalSeam<CAddFamilyDlg>;

private:
    QLineEdit* m_pFirst = nullptr; // owned by the dialog
    QLineEdit* m_pLast = nullptr;
};

// "Find a Person".
class CFindPersonDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CFindPersonDlg(QWidget* parent = nullptr);

    QString m_strGiven; // at most 65
    QString m_strLast; // at most 40

    QLineEdit* givenEdit() const { return m_pGiven; }
    QLineEdit* lastEdit() const { return m_pLast; }

    int DoModal() { return RunDialog(*this); }
    using Seam = CModalSeam<CFindPersonDlg>;

private:
    QLineEdit* m_pGiven = nullptr; // owned by the dialog
    QLineEdit* m_pLast = nullptr;
};
