/*
 * Lays out the bank details form and ties its entries to m_record, and the Done box to m_bDone,
 * through m_ddx. Both are public, so the caller sets them before DoModal and reads them
 * afterwards.
 */
#include "records/ui/CBankInfoDlg.h"

#include "controls/CWordProcEdit.h"
#include "records/ui/InfoDialogParts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace infodlg;

CBankInfoDlg::CBankInfoDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Bank Information"), 152)
{
    // The controls are created in the order they appear on the form, because Qt's tab order
    // follows creation; the ids run in a different order. The second number is the length limit,
    // repeated in the exchange below, so change both together.
    QLineEdit* bank = Entry(this, 1000, 100);
    m_pAddress = Note(this, 1002, 500);
    QLineEdit* contact = Entry(this, 1009, 100);
    QLineEdit* phone = Entry(this, 1004, 50);
    QLineEdit* account = Entry(this, 1003, 50);
    m_pDone = DoneBox(this, "&Done");
    // The exchange is given addresses inside m_record. Assigning a whole new record keeps them
    // valid, since it is copied into the same object.
    m_ddx.Text(bank, &m_record.m_strBank, 100);
    m_ddx.Text(m_pAddress, &m_record.m_strAddress, 500);
    m_ddx.Text(contact, &m_record.m_strContact, 100);
    m_ddx.Text(phone, &m_record.m_strPhone, 50);
    m_ddx.Text(account, &m_record.m_strAccount, 50);
    m_ddx.Check(m_pDone, &m_bDone);

    auto* form = new QFormLayout;
    form->addRow(Label(this, QStringLiteral("&Bank name"), bank), bank);
    form->addRow(Label(this, QStringLiteral("&Address"), m_pAddress), m_pAddress);
    form->addRow(Label(this, QStringLiteral("&Contact person"), contact), contact);
    form->addRow(Label(this, QStringLiteral("&Phone number"), phone), phone);
    form->addRow(Label(this, QStringLiteral("Account &number"), account), account);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pDone);
    bottom->addStretch();
    bottom->addWidget(NewButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(bottom);
}

QLineEdit* CBankInfoDlg::edit(int id) const
{
    // Looks the entry up by its object name; an id without such an entry gives null.
    return findChild<QLineEdit*>(EditName(id));
}
