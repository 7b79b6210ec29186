#pragma once

#include "controls/ModalSeam.h"
#include "records/ui/CKfDialog.h"

class COXBitmapButton;
class QLineEdit;

// "Reunion Dates": free-text dates with a calendar button each, checked on OK.
class CReunionDatesDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CReunionDatesDlg(QWidget* parent = nullptr);
    QString m_strStart; // at most 20
    QString m_strEnd; // at most 20

    void OnStartCalendar();
    void OnEndCalendar();

    QLineEdit* startEdit() const { return m_pStart; }
    QLineEdit* endEdit() const { return m_pEnd; }
    COXBitmapButton* startCalendar() const { return m_pStartCalendar; }
    COXBitmapButton* endCalendar() const { return m_pEndCalendar; }

    int DoModal() { return InitAndRunModal(*this); }
    using Seam = CModalSeam<CReunionDatesDlg>;

protected:
    bool OnOK() override;

private:
    COXBitmapButton* m_pEndCalendar = nullptr; // owned by the dialog
    COXBitmapButton* m_pStartCalendar = nullptr;
    QLineEdit* m_pStart = nullptr;
    QLineEdit* m_pEnd = nullptr;
};
