/*
 * Adds a description to the shared schedule item dialog and offers it as the item's name, so code
 * that knows only the base can read and set it through ItemName and SetItemName.
 */
#pragma once
// An activity of the schedule.

#include "records/planning/CScheduleItemDlg.h"

class CActivityDlg : public CItemDlgT<CActivityDlg, CScheduleItemDlg> {
    Q_OBJECT
public:
    explicit CActivityDlg(QWidget* parent = nullptr);

    QString m_strDescription;

    QString ItemName() const override { return m_strDescription; }
    void SetItemName(const QString& name) override { m_strDescription = name; }
    int DoModal() override { return CItemDlgT::DoModal(); }

protected:
    void ToControls() override;
    bool FromControls() override;

private:
    QLineEdit* m_pDescription = nullptr; // owned by the dialog
};
