#pragma once
// The budget window: the budget categories (M records of kind "B") with the
// amount budgeted for each.

#include "records/ListTemps.h"
#include "records/planning/CPlanningListDlg.h"

class CBudgetCategoryDlg;

class CBudgetDataList : public CPlanningDataList {
    Q_OBJECT
public:
    CBudgetDataList();
    CBudgetTemp& budget() const { return static_cast<CBudgetTemp&>(model()); }
};

class CBudgetDlg : public CPlanningListDlg {
    Q_OBJECT
public:
    explicit CBudgetDlg(QWidget* parent = nullptr);
    ~CBudgetDlg() override;

protected:
    void NewItem(const CIdTable* pSource) override;
    void LoadItem(CIdTable& source) override;
    bool RunItem(bool bAdding) override;
    void StoreItem(CIdTable& source, bool bAdding) override;
    void DeletingRecord(CIdTable& source) override;
    QString DeleteQuestion() const override;

private:
    std::unique_ptr<CBudgetCategoryDlg> m_pItem;
};
