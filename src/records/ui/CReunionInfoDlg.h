#pragma once

#include "controls/ModalSeam.h"
#include "records/CContactsRecord.h"
#include "records/ui/CKfDialog.h"

class CWordProcEdit;
class QCheckBox;
class QLineEdit;

// "Basic Reunion Information".
class CReunionInfoDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CReunionInfoDlg(QWidget* parent = nullptr);
    CContactsRecord m_record;
    int m_bDone = 0;

    // The longest logo path: the letters print the logo, and a picture on a
    // printed page carries a path of at most 255 characters.
    static constexpr int kMaxLogoPath = 255;

    // Browse: a picture file for the logo.
    void OnBrowse();

    QLineEdit* edit(int id) const; // 1003, 1011, 1000, 1002, 1004, 1009
    CWordProcEdit* returnAddressEdit() const { return m_pReturnAddress; }
    QCheckBox* doneBox() const { return m_pDone; }
    int DoModal() { return InitAndRunModal(*this); }
    using Seam = CModalSeam<CReunionInfoDlg>;

protected:
    // A typed logo path longer than a printed page carries is refused.
    bool OnOK() override;

private:
    CWordProcEdit* m_pReturnAddress = nullptr; // owned by the dialog
    QCheckBox* m_pDone = nullptr;
};
