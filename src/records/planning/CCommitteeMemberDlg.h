#pragma once
// A member of the reunion committee: the person, the title and the notes
// and responsibilities.

#include "records/planning/CPersonItemDlg.h"

class CCommitteeMemberDlg : public CItemDlgT<CCommitteeMemberDlg, CPersonItemDlg> {
    Q_OBJECT
public:
    explicit CCommitteeMemberDlg(QWidget* parent = nullptr);

    QString m_strNotes;
    QString m_strTitle;

    int DoModal() override { return CItemDlgT::DoModal(); }

protected:
    void ToControls() override;
    bool FromControls() override;

private:
    CWordProcEdit* m_editNotes = nullptr; // owned by the dialog
    QComboBox* m_pTitle = nullptr; // owned by the dialog
};
