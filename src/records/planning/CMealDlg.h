/*
 * Adds a name to the shared schedule item and offers it through ItemName and SetItemName, so the
 * schedule window can fill and read it without knowing the kind.
 */
#pragma once
// A meal of the schedule.

#include "records/planning/CScheduleItemDlg.h"

class CMealDlg : public CItemDlgT<CMealDlg, CScheduleItemDlg> {
    Q_OBJECT
public:
    explicit CMealDlg(QWidget* parent = nullptr);

    QString m_strName;

    QString ItemName() const override { return m_strName; }
    void SetItemName(const QString& name) override { m_strName = name; }
    int DoModal() override { return CItemDlgT::DoModal(); }

protected:
    void ToControls() override;
    bool FromControls() override;

private:
    QComboBox* m_pName = nullptr; // owned by the dialog
};
