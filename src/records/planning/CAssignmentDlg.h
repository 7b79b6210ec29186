#pragma once
// An assignment: the person, what is to be done, its details, the dates it
// was given and is to be completed, its status and its priority.

#include "records/planning/CPersonItemDlg.h"

class CAssignmentDlg : public CItemDlgT<CAssignmentDlg, CPersonItemDlg> {
    Q_OBJECT
public:
    explicit CAssignmentDlg(QWidget* parent = nullptr);

    QString m_strAssignment;
    QString m_strDetails;
    QString m_strDateAssigned;
    QString m_strDateDone;
    // 0 "Open", 1 "Completed".
    int m_nStatus = 0;
    // 0 "1 (high)" to 8 "9 (low)".
    int m_nPriority = 0;

    int DoModal() override { return CItemDlgT::DoModal(); }

protected:
    void ToControls() override;
    bool FromControls() override;

private:
    CWordProcEdit* m_editDetails = nullptr; // owned by the dialog
    QLineEdit* m_pAssignment = nullptr; // owned by the dialog
    QLineEdit* m_pDateAssigned = nullptr; // owned by the dialog
    QLineEdit* m_pDateDone = nullptr; // owned by the dialog
    QComboBox* m_pStatus = nullptr; // owned by the dialog
    QComboBox* m_pPriority = nullptr; // owned by the dialog
};
