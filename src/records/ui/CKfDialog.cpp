/*
 * Moves values between a dialog's members and its controls: a subclass binds them in its
 * constructor, OnInitDialog fills the controls, and accept copies the values back once OnOK
 * agrees. Cancel goes to QDialog::reject, so the members keep their earlier values.
 */
#include "records/ui/CKfDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>

CKfDialog::CKfDialog(QWidget* parent, const QString& title, int nResourceId)
    : QDialog(parent)
{
    // Only the owner is blocked, so the help window stays usable.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    // Resource 112, for example, gives topic 0x20070.
    setProperty("kfHelpTopic", 0x20000 + nResourceId);
}

QDialogButtonBox* CKfDialog::NewButtons(const QString& okText)
{
    m_pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pButtons->button(QDialogButtonBox::Ok)->setText(okText);
    m_pButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CKfDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return m_pButtons;
}

QPushButton* CKfDialog::okButton() const
{
    // Null until the subclass has called NewButtons.
    return m_pButtons ? m_pButtons->button(QDialogButtonBox::Ok) : nullptr;
}

QPushButton* CKfDialog::cancelButton() const
{
    return m_pButtons ? m_pButtons->button(QDialogButtonBox::Cancel) : nullptr;
}

void CKfDialog::OnInitDialog()
{
    m_ddx.ToControls();
}

void CKfDialog::accept()
{
    if (!OnOK())
        return;
    // Must precede QDialog::accept, so that the members are current when the modal run ends.
    m_ddx.FromControls();
    QDialog::accept();
}
