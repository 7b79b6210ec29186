/*
 * Holds one lodging record and its done mark for editing: the caller fills m_record and m_bDone,
 * runs DoModal, and finds changed values there only after OK.
 */
#pragma once

#include "controls/ModalSeam.h"
#include "records/CLodgingRecord.h"
#include "records/ui/CKfDialog.h"

class CWordProcEdit;
class QCheckBox;

// "Lodging".
class CLodgingDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CLodgingDlg(QWidget* parent = nullptr);
    CLodgingRecord m_record;
    int m_bDone = 0;
    CWordProcEdit* textEdit() const { return m_pText; }
    QCheckBox* doneBox() const { return m_pDone; }
    int DoModal() { return InitAndRunModal(*this); }
    using Seam = CModalSeam<CLodgingDlg>;

private:
    CWordProcEdit* m_pText = nullptr; // owned by the dialog
    QCheckBox* m_pDone = nullptr;
};
