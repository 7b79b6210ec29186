#pragma once
// What the dialogs of the address book and the information records share:
// their members are bound to the controls through m_ddx, filled when the
// dialog opens and taken back on OK (after OnOK has accepted the values).

#include "controls/DataExchange.h"
#include "controls/ModalRun.h"

#include <QDialog>

class QDialogButtonBox;
class QPushButton;

class CKfDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;

    // Fills the controls from the members.
    virtual void OnInitDialog();
    void accept() override;

protected:
    CKfDialog(QWidget* parent, const QString& title, int nResourceId);
    // Checks the values before the dialog closes with OK; false keeps it open.
    virtual bool OnOK() { return true; }
    // The OK and Cancel buttons ("&OK" unless told otherwise).
    QDialogButtonBox* NewButtons(const QString& okText = QStringLiteral("&OK"));

    CDataExchange m_ddx;

private:
    QDialogButtonBox* m_pButtons = nullptr; // owned by the dialog
};
