#include "controls/CFindDlg.h"

#include "controls/Cp1252Validator.h"
#include "controls/WordProcText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CFindDlg::CFindDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Find"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_edFind = new QLineEdit(this);
    // The control keeps this many characters of a find text; longer entries
    // are not accepted, so what is searched is what was typed.
    m_edFind->setMaxLength(WordProcText::kMaxFindText);
    m_edFind->setValidator(new Cp1252Validator(m_edFind));
    form->addRow(new QLabel(QStringLiteral("Find what?"), this), m_edFind);
    layout->addLayout(form);
    m_chkMatchCase = new QCheckBox(QStringLiteral("Case sensitive?"), this);
    layout->addWidget(m_chkMatchCase);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFindDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFindDlg::reject);
}

void CFindDlg::accept()
{
    m_strFind = m_edFind->text();
    m_bMatchCase = m_chkMatchCase->isChecked() ? 1 : 0;
    QDialog::accept();
}
