#pragma once
// What the committee and assignments windows share: every record belongs to
// a person of the address book, so Add picks the person first.

#include "records/planning/CPlanningListDlg.h"

class CTaskListDlg : public CPlanningListDlg {
    Q_OBJECT
protected:
    CTaskListDlg(QWidget* parent, const QString& title, int nResourceId,
        std::unique_ptr<CPlanningDataList> list, std::vector<ButtonText> buttons, int nDeleteId, int nPrintId,
        QString reportSection, QString pickerCaption);

    // The person picker; false when cancelled or when there is nobody to pick.
    bool PrepareAdd() override;
    long pickedPerson() const { return m_nPickedPerson; }

private:
    QString m_strPickerCaption;
    long m_nPickedPerson = 0;
};
