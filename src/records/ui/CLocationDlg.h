#pragma once

#include "controls/ModalSeam.h"
#include "records/CLocationRecord.h"
#include "records/ui/CKfDialog.h"

class CWordProcEdit;
class QCheckBox;
class QLineEdit;

// "Reunion Location".
class CLocationDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CLocationDlg(QWidget* parent = nullptr);
    CLocationRecord m_record;
    int m_bDone = 0;

    // Browse: a picture file for the map.
    void OnBrowse();
    // Ideas: the help topic on choosing a location.
    void OnIdeas();

    QLineEdit* edit(int id) const; // 1000, 1002, 1011, 1003, 1099
    CWordProcEdit* directionsEdit() const { return m_pDirections; }
    CWordProcEdit* addressEdit() const { return m_pAddress; }
    QCheckBox* reservedBox() const { return m_pReserved; }
    QCheckBox* doneBox() const { return m_pDone; }

    int DoModal() { return InitAndRunModal(*this); }
    using Seam = CModalSeam<CLocationDlg>;

private:
    CWordProcEdit* m_pDirections = nullptr; // owned by the dialog
    CWordProcEdit* m_pAddress = nullptr;
    QCheckBox* m_pReserved = nullptr;
    QCheckBox* m_pDone = nullptr;
};
