/*
 * Edits the basic facts of a reunion: its title, logo picture, contact details and Done mark. The
 * constructor ties the controls to m_record and m_bDone through m_ddx, so the record has to be
 * filled before the dialog runs. Entries are named by their number, and edit() finds them again by
 * that name. A logo path can come from OnBrowse or from typing, and both ways pass the same
 * PicturePathFault test, the typed one in OnOK.
 */
#include "records/ui/CReunionInfoDlg.h"

#include "controls/CWordProcEdit.h"
#include "records/ui/InfoDialogParts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace infodlg;

CReunionInfoDlg::CReunionInfoDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Basic Reunion Information"), 151)
{
    // Qt's Tab order follows creation: title, logo, return address, web site, phone, fax, email,
    // Done, and then the Browse button made further down.
    QLineEdit* title = Entry(this, 1003, 100);
    QLineEdit* logo = Entry(this, 1011, 300);
    m_pReturnAddress = Note(this, 1099, 500);
    QLineEdit* web = Entry(this, 1000, 200);
    QLineEdit* phone = Entry(this, 1002, 50);
    QLineEdit* fax = Entry(this, 1004, 50);
    QLineEdit* email = Entry(this, 1009, 200);
    m_pDone = DoneBox(this, "&Done");
    // These lengths repeat the limits given to the entries above; change both together, or an
    // entry accepts a different length from the one exchanged.
    m_ddx.Text(title, &m_record.m_strTitle, 100);
    m_ddx.Text(logo, &m_record.m_strLogo, 300);
    m_ddx.Text(m_pReturnAddress, &m_record.m_strReturnAddress, 500);
    m_ddx.Text(web, &m_record.m_strWebSite, 200);
    m_ddx.Text(phone, &m_record.m_strPhone, 50);
    m_ddx.Text(fax, &m_record.m_strFax, 50);
    m_ddx.Text(email, &m_record.m_strEmail, 200);
    m_ddx.Check(m_pDone, &m_bDone);

    QPushButton* browse = Button(this, "&Browse");
    connect(browse, &QPushButton::clicked, this, &CReunionInfoDlg::OnBrowse);

    auto* top = new QGridLayout;
    top->addWidget(
        Label(this, QStringLiteral("Reunion &Title (for example \"Smith Family Reunion 2005\")"), title), 0,
        0, 1, 2);
    top->addWidget(title, 1, 0, 1, 2);
    top->addWidget(Label(this, QStringLiteral("Reunion or Family &Logo"), logo), 2, 0, 1, 2);
    top->addWidget(logo, 3, 0);
    top->addWidget(browse, 3, 1);

    auto* contact = new QGroupBox(QStringLiteral("Contact Information"), this);
    auto* contactLayout = new QFormLayout(contact);
    contactLayout->addRow(
        Label(contact, QStringLiteral("Return &address for family reunion mailings"), m_pReturnAddress));
    // A row with a single widget spans both columns of the form, which gives the address the full
    // width of the group.
    contactLayout->addRow(m_pReturnAddress);
    // The long web site label stands above its entry, so that the entries
    // below get the width of the group rather than what the label leaves.
    contactLayout->addRow(
        Label(contact, QStringLiteral("&Website (for example http://www.smithreunion.example)"), web));
    contactLayout->addRow(web);
    contactLayout->addRow(Label(contact, QStringLiteral("&Phone number"), phone), phone);
    contactLayout->addRow(Label(contact, QStringLiteral("&Fax number"), fax), fax);
    contactLayout->addRow(Label(contact, QStringLiteral("&Email address"), email), email);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pDone);
    bottom->addStretch();
    bottom->addWidget(NewButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch of 1 gives the spare height to the contact group.
    layout->addWidget(contact, 1);
    layout->addLayout(bottom);
}

QLineEdit* CReunionInfoDlg::edit(int id) const
{
    // Matches the name that Entry() gave the control; a number without such an entry yields null.
    return findChild<QLineEdit*>(EditName(id));
}

void CReunionInfoDlg::OnBrowse()
{
    ChoosePictureInto(this, edit(1011), kMaxLogoPath);
}

bool CReunionInfoDlg::OnOK()
{
    QLineEdit* logo = edit(1011);
    const QString path = logo->text();
    // Two limits apply: the entry holds 300 characters but a printed picture only kMaxLogoPath. A
    // path of 280 characters fits the entry and is still refused, because 280 is above 255.
    const QString fault = PicturePathFault(path, logo->maxLength(), kMaxLogoPath);
    // An empty path means no logo and is accepted.
    if (path.isEmpty() || fault.isEmpty())
        return true;
    RefusePicture(this, path, fault);
    logo->setFocus();
    return false;
}
