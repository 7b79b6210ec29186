#pragma once
// A budget category: its name and the amount budgeted.

#include "records/planning/CItemDlg.h"

class CBudgetCategoryDlg : public CItemDlgT<CBudgetCategoryDlg> {
    Q_OBJECT
public:
    explicit CBudgetCategoryDlg(QWidget* parent = nullptr);

    QString m_strName;
    QString m_strAmount;
    // The amount in cents after an accepted OK.
    long m_nAmount = 0;

protected:
    void ToControls() override;
    bool FromControls() override;
    bool Validate() override;

private:
    QLineEdit* m_pName; // owned by the dialog
    QLineEdit* m_pAmount; // owned by the dialog
};
