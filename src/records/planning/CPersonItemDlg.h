#pragma once
// What the committee member and assignment dialogs share: the person the
// record belongs to, shown by name, and the Name button that picks another.

#include "records/planning/CItemDlg.h"

class QLabel;

class CPersonItemDlg : public CItemDlg {
    Q_OBJECT
public:
    // The person's PERSON_ID, set by the window before the dialog runs.
    long m_nPersonId = 0;

    // The Name button: picks another person.
    void OnName();
    // Static 1045: the person's name, surname first; empty when not found.
    void ShowPersonName();
    QString personName() const;

    virtual int DoModal() = 0;

protected:
    CPersonItemDlg(QWidget* parent, const QString& title, int nResourceId, QString pickerCaption);
    void AddPersonRow();
    void OnInitDialog() override { ShowPersonName(); }

private:
    QString m_strPickerCaption;
    QLabel* m_pName = nullptr; // owned by the dialog
};
