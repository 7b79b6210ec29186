#pragma once
// The schedule: the activities and meals of table A in date and time order,
// with one add button for each kind.

#include "records/ListTemps.h"
#include "records/planning/CPlanningListDlg.h"

class CScheduleItemDlg;

class CScheduleDataList : public CPlanningDataList {
    Q_OBJECT
public:
    CScheduleDataList();
    CScheduleTemp& schedule() const { return static_cast<CScheduleTemp&>(model()); }
};

class CScheduleDlg : public CPlanningListDlg {
    Q_OBJECT
public:
    explicit CScheduleDlg(QWidget* parent = nullptr);
    ~CScheduleDlg() override;

    void OnAddActivity();
    void OnAddMeal();
    // Add on its own adds an activity.
    void OnAdd() override { OnAddActivity(); }

protected:
    void NewItem(const CIdTable* pSource) override;
    void LoadItem(CIdTable& source) override;
    bool RunItem(bool bAdding) override;
    void StoreItem(CIdTable& source, bool bAdding) override;
    QString DeleteQuestion() const override;

private:
    void AddEntry(bool bMeal);

    std::unique_ptr<CScheduleItemDlg> m_pItem;
    bool m_bAddingMeal = false;
};
