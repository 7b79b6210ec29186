#pragma once
// The expense log: the money spent (M records of kind "T") in date order,
// each optionally under a budget category.

#include "records/ListTemps.h"
#include "records/planning/CPlanningListDlg.h"

class CExpenseDlg;

class CExpenseDataList : public CPlanningDataList {
    Q_OBJECT
public:
    CExpenseDataList();
    CExpenseTemp& expenses() const { return static_cast<CExpenseTemp&>(model()); }
};

class CExpenseLogDlg : public CPlanningListDlg {
    Q_OBJECT
public:
    explicit CExpenseLogDlg(QWidget* parent = nullptr);
    ~CExpenseLogDlg() override;

protected:
    void NewItem(const CIdTable* pSource) override;
    void LoadItem(CIdTable& source) override;
    bool RunItem(bool bAdding) override;
    void StoreItem(CIdTable& source, bool bAdding) override;
    QString DeleteQuestion() const override;

private:
    std::unique_ptr<CExpenseDlg> m_pItem;
};
