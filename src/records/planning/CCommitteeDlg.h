#pragma once
// The reunion committee: one T record of kind "C" per member, listed by the
// member's name.

#include "records/ListTemps.h"
#include "records/planning/CTaskListDlg.h"

class CCommitteeMemberDlg;

class CCommitteeDataList : public CPlanningDataList {
    Q_OBJECT
public:
    CCommitteeDataList();
    CCommitteeTemp& committee() const { return static_cast<CCommitteeTemp&>(model()); }
};

class CCommitteeDlg : public CTaskListDlg {
    Q_OBJECT
public:
    explicit CCommitteeDlg(QWidget* parent = nullptr);
    ~CCommitteeDlg() override;

protected:
    void NewItem(const CIdTable* pSource) override;
    void LoadItem(CIdTable& source) override;
    bool RunItem(bool bAdding) override;
    void StoreItem(CIdTable& source, bool bAdding) override;
    QString DeleteQuestion() const override;

private:
    std::unique_ptr<CCommitteeMemberDlg> m_pItem;
};
