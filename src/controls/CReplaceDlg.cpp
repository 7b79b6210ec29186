/*
 * Collects a search text, a replacement and three options for one replace command and hands them
 * over as plain members. The widgets hold the entries while the dialog is up, and accept copies
 * them out, so a caller reads the members after exec has returned Accepted. After a cancel they
 * still have their initial empty and 0 values.
 */
#include "controls/CReplaceDlg.h"

#include "controls/Cp1252Validator.h"
#include "controls/WordProcText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CReplaceDlg::CReplaceDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Replace"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_edFind = new QLineEdit(this);
    m_edFind->setMaxLength(WordProcText::kMaxFindText);
    m_edReplace = new QLineEdit(this);
    m_edReplace->setMaxLength(WordProcText::kMaxFindText);
    // The replacement goes into the text: only characters the tables can hold.
    m_edFind->setValidator(new Cp1252Validator(m_edFind));
    m_edReplace->setValidator(new Cp1252Validator(m_edReplace));
    form->addRow(new QLabel(QStringLiteral("Find what?"), this), m_edFind);
    form->addRow(new QLabel(QStringLiteral("Replace with?"), this), m_edReplace);
    layout->addLayout(form);
    m_chkMatchCase = new QCheckBox(QStringLiteral("Case sensitive?"), this);
    m_chkReplaceAll = new QCheckBox(QStringLiteral("Replace all occurrences?"), this);
    m_chkPrompt = new QCheckBox(QStringLiteral("Prompt for each replace?"), this);
    layout->addWidget(m_chkMatchCase);
    layout->addWidget(m_chkReplaceAll);
    layout->addWidget(m_chkPrompt);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CReplaceDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CReplaceDlg::reject);
}

void CReplaceDlg::accept()
{
    // The members are filled before the base call, which hides the dialog and ends exec, so they
    // are complete when the caller resumes. The options become 0 or 1, and askFindAnswer tests
    // them against 0.
    m_strFind = m_edFind->text();
    m_strReplace = m_edReplace->text();
    m_bMatchCase = m_chkMatchCase->isChecked() ? 1 : 0;
    m_bReplaceAll = m_chkReplaceAll->isChecked() ? 1 : 0;
    m_bPrompt = m_chkPrompt->isChecked() ? 1 : 0;
    QDialog::accept();
}
