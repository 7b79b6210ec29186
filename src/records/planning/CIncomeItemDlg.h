#pragma once
// An income item: date, description, amount, details and, optionally, the
// family of the address book that paid it.

#include "records/planning/CItemDlg.h"

class QLabel;

class CIncomeItemDlg : public CItemDlgT<CIncomeItemDlg> {
    Q_OBJECT
public:
    explicit CIncomeItemDlg(QWidget* parent = nullptr);

    long m_nFamilyId = 0;
    QString m_strAmount;
    QString m_strDetails;
    QString m_strDate;
    QString m_strDescription;
    // The amount in cents after an accepted OK.
    long m_nAmount = 0;

    // The Family button: picks the paying family, or offers to clear it
    // when the picker is closed without a choice.
    void OnFamily();
    // Static 1045: the paying family, given names first, or the question.
    void ShowFamilyCaption();
    QString familyCaption() const;

    // The family caption, then the members into the controls.
    void OnInitDialog() override;

protected:
    void ToControls() override;
    bool FromControls() override;
    bool Validate() override;

private:
    CWordProcEdit* m_editDetails = nullptr; // owned by the dialog
    QLineEdit* m_pAmount = nullptr; // owned by the dialog
    QLineEdit* m_pDate = nullptr; // owned by the dialog
    QComboBox* m_pDescription = nullptr; // owned by the dialog
    QLabel* m_pFamily = nullptr; // owned by the dialog
};
