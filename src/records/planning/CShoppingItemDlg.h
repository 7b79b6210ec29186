#pragma once
// A shopping item: what to buy, the estimated cost of one, how many, and
// details.

#include "records/planning/CItemDlg.h"

class CShoppingItemDlg : public CItemDlgT<CShoppingItemDlg> {
    Q_OBJECT
public:
    explicit CShoppingItemDlg(QWidget* parent = nullptr);

    QString m_strItem;
    QString m_strCost;
    int m_nQuantity = 1;
    QString m_strDetails;
    // The cost in cents after an accepted OK.
    long m_nCost = 0;

    // The spin control beside the quantity: one step up or down, within
    // 1 to 10000.
    void StepQuantity(int steps);

protected:
    // The arrow keys in the quantity step it as the spin buttons do.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ToControls() override;
    bool FromControls() override;
    bool Validate() override;

private:
    CWordProcEdit* m_editDetails; // owned by the dialog
    QLineEdit* m_pItem; // owned by the dialog
    QLineEdit* m_pCost; // owned by the dialog
    QLineEdit* m_pQuantity; // owned by the dialog
};
