/*
 * Declares the bank details dialog, which holds its record and Done flag by value and hands out
 * its controls as plain pointers.
 */
#pragma once

#include "controls/ModalSeam.h"
#include "records/CBankInfoRecord.h"
#include "records/ui/CKfDialog.h"

class CWordProcEdit;
class QCheckBox;
class QLineEdit;

// "Bank Information".
class CBankInfoDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CBankInfoDlg(QWidget* parent = nullptr);
    // Part of the dialog, so copy it before the dialog is destroyed.
    CBankInfoRecord m_record;
    int m_bDone = 0;

    // Null for an id that names no line entry.
    QLineEdit* edit(int id) const; // 1000, 1009, 1004, 1003
    CWordProcEdit* addressEdit() const { return m_pAddress; }
    QCheckBox* doneBox() const { return m_pDone; }
    int DoModal() { return InitAndRunModal(*this); }
    using Seam = CModalSeam<CBankInfoDlg>;

private:
    CWordProcEdit* m_pAddress = nullptr; // owned by the dialog
    QCheckBox* m_pDone = nullptr;
};
