/*
 * Edits two int flags through check boxes. Values travel from the members to the boxes in
 * OnInitDialog and come back in Accept, which only the OK button reaches; Cancel goes straight to
 * reject and leaves the members as the caller set them.
 */
#include "app/OptionsDlg.h"

#include "controls/ModalRun.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

COptionsDlg::COptionsDlg(QWidget* parent)
    : QDialog(parent)
{
    // Only the main window is blocked, so the help window stays usable.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Options"));
    setProperty("kfHelpTopic", 0x20000 + 137);
    auto* layout = new QVBoxLayout(this);
    m_pMaxOnStart = new QCheckBox(QStringLiteral("&Maximize window when starting program"), this);
    m_pBackupOnExit = new QCheckBox(QStringLiteral("&Ask to create a backup when exiting program"), this);
    m_pMaxOnStart->setObjectName(QStringLiteral("IDC_MAXONSTART"));
    m_pBackupOnExit->setObjectName(QStringLiteral("IDC_BACKUPONEXIT"));
    layout->addWidget(m_pMaxOnStart);
    layout->addWidget(m_pBackupOnExit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Accept())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int COptionsDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void COptionsDlg::OnInitDialog()
{
    // Any nonzero value ticks the box, while Accept stores only 0 or 1: a member of 2 shows as
    // ticked and becomes 1 after OK.
    m_pMaxOnStart->setChecked(m_bMaxOnStart != 0);
    m_pBackupOnExit->setChecked(m_bBackupOnExit != 0);
}

bool COptionsDlg::Accept()
{
    m_bMaxOnStart = m_pMaxOnStart->isChecked() ? 1 : 0;
    m_bBackupOnExit = m_pBackupOnExit->isChecked() ? 1 : 0;
    // OK closes the dialog only on true; a false here would keep it open.
    return true;
}
