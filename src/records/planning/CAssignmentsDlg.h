#pragma once
// The assignments: one T record of kind "A" per task given to a person,
// listed by the person's name.

#include "records/ListTemps.h"
#include "records/planning/CTaskListDlg.h"

class CAssignmentDlg;

class CAssignmentDataList : public CPlanningDataList {
    Q_OBJECT
public:
    CAssignmentDataList();
    CAssignmentTemp& assignments() const { return static_cast<CAssignmentTemp&>(model()); }
};

class CAssignmentsDlg : public CTaskListDlg {
    Q_OBJECT
public:
    explicit CAssignmentsDlg(QWidget* parent = nullptr);
    ~CAssignmentsDlg() override;

protected:
    void NewItem(const CIdTable* pSource) override;
    void LoadItem(CIdTable& source) override;
    bool RunItem(bool bAdding) override;
    void StoreItem(CIdTable& source, bool bAdding) override;
    QString DeleteQuestion() const override;

private:
    std::unique_ptr<CAssignmentDlg> m_pItem;
};
