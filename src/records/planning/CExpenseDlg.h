#pragma once
// An expense: date, check number, description, amount, budget category and
// details.  The category box lists "<NONE>" and the budget's categories,
// read afresh each time the dialog is shown.

#include "records/planning/CItemDlg.h"

#include <vector>

class QComboBox;

class CExpenseDlg : public CItemDlgT<CExpenseDlg> {
    Q_OBJECT
public:
    explicit CExpenseDlg(QWidget* parent = nullptr);

    // Budget categories listed (without "<NONE>").
    int m_nCategoryCount = 0;
    // The expense's category ID, 0 for none; in and out.
    long m_nCategory = 0;
    // The category ID of each entry of the box; entry 0 is "<NONE>".
    std::vector<long> m_anCategoryId;
    QString m_strDescription;
    QString m_strAmount;
    QString m_strDetails;
    QString m_strDate;
    QString m_strCheckNum;
    // The amount in cents after an accepted OK.
    long m_nAmount = 0;

    QComboBox* categoryBox() const { return m_cbCategory; }

    // Lists the categories afresh, then puts the members into the controls.
    void OnInitDialog() override;

protected:
    void ToControls() override;
    bool FromControls() override;
    bool Validate() override;

private:
    QComboBox* m_cbCategory; // owned by the dialog
    CWordProcEdit* m_editDetails = nullptr; // owned by the dialog
    QLineEdit* m_pDescription; // owned by the dialog
    QLineEdit* m_pAmount; // owned by the dialog
    QLineEdit* m_pDate; // owned by the dialog
    QLineEdit* m_pCheckNum; // owned by the dialog
};
