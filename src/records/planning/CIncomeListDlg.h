#pragma once
// The income list: the money received (M records of kind "I") in date
// order, with the paying family where one is named.

#include "records/ListTemps.h"
#include "records/planning/CPlanningListDlg.h"

class CIncomeItemDlg;

class CIncomeDataList : public CPlanningDataList {
    Q_OBJECT
public:
    CIncomeDataList();
    CIncomeTemp& income() const { return static_cast<CIncomeTemp&>(model()); }
};

class CIncomeListDlg : public CPlanningListDlg {
    Q_OBJECT
public:
    explicit CIncomeListDlg(QWidget* parent = nullptr);
    ~CIncomeListDlg() override;

protected:
    void NewItem(const CIdTable* pSource) override;
    void LoadItem(CIdTable& source) override;
    bool RunItem(bool bAdding) override;
    void StoreItem(CIdTable& source, bool bAdding) override;
    QString DeleteQuestion() const override;

private:
    std::unique_ptr<CIncomeItemDlg> m_pItem;
};
