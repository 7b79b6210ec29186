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

    // The person's name, then the members into the controls.
    void OnInitDialog() override
    {
        ShowPersonName();
        CItemDlg::OnInitDialog();
    }

protected:
    CPersonItemDlg(QWidget* parent, const QString& title, int nResourceId, QString pickerCaption);
    void AddPersonRow();

private:
    QString m_strPickerCaption;
    QLabel* m_pName = nullptr; // owned by the dialog
};
