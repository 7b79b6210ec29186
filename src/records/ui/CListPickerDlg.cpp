/*
 * Shows a list beside a preview and remembers the record the user picks. A subclass supplies the
 * list through AttachList and the preview through InfoText; a change of selection runs ShowInfo,
 * and Select or a double click ends in accept, which stores the record number. AttachList must
 * come before the first show, because OnInitDialog uses the list without a check.
 */
#include "records/ui/CListPickerDlg.h"

#include "controls/ButtonBitmaps.h"
#include "controls/CDataList.h"
#include "controls/COXBitmapButton.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CListPickerDlg::CListPickerDlg(
    QWidget* parent, const QString& title, const QString& selectCaption, const QString& closeCaption)
    : CInitOnShowDialog(parent)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    m_pSelect = new COXBitmapButton(selectCaption, this);
    m_pClose = new COXBitmapButton(closeCaption, this);
    m_pInfo = new QPlainTextEdit(this);
    m_pInfo->setObjectName(QStringLiteral("IDC_INFO"));
    m_pInfo->setReadOnly(true);
    m_pInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pSelect->setDefault(true);
    connect(m_pSelect, &QPushButton::clicked, this, &CListPickerDlg::accept);
    connect(m_pClose, &QPushButton::clicked, this, &CListPickerDlg::reject);
}

void CListPickerDlg::AttachList(CDataList& list)
{
    m_pList = &list;
    // The list is a member of the subclass, so it is destroyed, and leaves the dialog's children,
    // before Qt deletes those that remain.
    list.setParent(this);
    list.setMinimumSize(240, 260);
    auto* top = new QHBoxLayout;
    top->addWidget(&list, 3);
    top->addWidget(m_pInfo, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pSelect);
    buttons->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    connect(&list, &CDataList::notified, this, &CListPickerDlg::OnListNotify);
}

void CListPickerDlg::OnInitDialog()
{
    // Replaces the constructor's title, so the caller sets m_strCaption before showing the dialog.
    setWindowTitle(m_strCaption);
    for (auto [button, bitmap] : { std::pair { m_pClose, IDB_CLOSE }, std::pair { m_pSelect, IDB_SELECT } }) {
        button->LoadBitmap(bitmap);
        button->SetHorizontalAlignment(Qt::AlignHCenter);
        button->SetVerticalAlignment(Qt::AlignTop);
        button->SetToolTip(true);
    }
    m_pList->setFocus();
    ShowInfo();
}

void CListPickerDlg::ShowInfo()
{
    m_pList->setFocus();
    const long recNo = m_pList->GetSelectedRecNo();
    // With no row selected the old preview stays.
    if (recNo <= 0)
        return;
    m_strInfo = InfoText(recNo);
    QString shown = m_strInfo;
    // Only the shown copy gets bare newlines; m_strInfo keeps its CR LF pairs.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pInfo->setPlainText(shown);
}

void CListPickerDlg::OnListNotify(int /*id*/, int code)
{
    if (code == DLN_SELCHANGE)
        ShowInfo();
    else if (code == DLN_DBLCLK)
        accept();
}

void CListPickerDlg::accept()
{
    const long recNo = m_pList ? m_pList->GetSelectedRecNo() : -1;
    // Record 7 is stored as 7, while -1 becomes 0, the value for no selection.
    m_nSelectedRecNo = recNo > 0 ? recNo : 0;
    QDialog::accept();
}
