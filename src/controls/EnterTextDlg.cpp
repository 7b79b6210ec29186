#include "controls/EnterTextDlg.h"

#include "controls/KfMessageBox.h"
#include "controls/ModalRun.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

CEnterTextDlg::CEnterTextDlg(QWidget* parent)
    : QDialog(parent)
{
    // Only the main window is blocked, so the help window stays usable.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Enter Text"));
    setProperty("kfHelpTopic", 0x20000 + 198);
    auto* layout = new QVBoxLayout(this);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QStringLiteral("IDC_TEXT"));
    layout->addWidget(m_pEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        m_strText = m_pEdit->text();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CEnterTextDlg::OnInitDialog()
{
    if (!m_strTitle.isEmpty())
        setWindowTitle(m_strTitle);
    // The title is the only prompt, so the dialog is made wide enough for it
    // beside the title bar's icon and buttons.  Window managers draw titles
    // in a bold font often larger than the dialog's: a quarter is added for
    // that, and about six text lines for the icon and buttons.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int titleWidth = metrics.horizontalAdvance(windowTitle()) * 5 / 4 + 6 * metrics.height();
    setMinimumWidth(std::max(minimumWidth(), titleWidth));
    // 0 leaves the edit's own maximum.
    m_pEdit->setMaxLength(m_nMaxLen > 0 ? m_nMaxLen : 32767);
    m_pEdit->setText(m_strText);
    m_pEdit->selectAll();
    m_pEdit->setFocus();
}

int CEnterTextDlg::DoModal()
{
    const int result = InitAndRunModal(*this);
    if (result == QDialog::Accepted)
        m_strText = m_pEdit->text();
    return result;
}
