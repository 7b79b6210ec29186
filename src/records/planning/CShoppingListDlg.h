#pragma once
// The shopping list: the things to buy (M records of kind "S"), each with its
// quantity (kept in CATEGORY) and the line's total.

#include "records/ListTemps.h"
#include "records/planning/CPlanningListDlg.h"

class CShoppingItemDlg;

class CShoppingDataList : public CPlanningDataList {
    Q_OBJECT
public:
    CShoppingDataList();
    CShoppingTemp& shopping() const { return static_cast<CShoppingTemp&>(model()); }
};

class CShoppingListDlg : public CPlanningListDlg {
    Q_OBJECT
public:
    explicit CShoppingListDlg(QWidget* parent = nullptr);
    ~CShoppingListDlg() override;

protected:
    void NewItem(const CIdTable* pSource) override;
    void LoadItem(CIdTable& source) override;
    bool RunItem(bool bAdding) override;
    void StoreItem(CIdTable& source, bool bAdding) override;
    QString DeleteQuestion() const override;

private:
    std::unique_ptr<CShoppingItemDlg> m_pItem;
};
