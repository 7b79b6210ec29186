/*
 * Looks up the person behind m_nPersonId in the person table and shows the name in a label, when
 * the dialog is initialised and again after each accepted pick.
 */
#include "records/planning/CPersonItemDlg.h"

#include "records/ui/Pickers.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"

#include <QLabel>
#include <QPushButton>

CPersonItemDlg::CPersonItemDlg(QWidget* parent, const QString& title, int nResourceId, QString pickerCaption)
    : CItemDlg(parent, title, nResourceId)
    , m_strPickerCaption(std::move(pickerCaption))
{
}

void CPersonItemDlg::AddPersonRow()
{
    auto* name = new QPushButton(QStringLiteral("&Name"), this);
    name->setObjectName(QStringLiteral("1005"));
    // An auto-default button would take over Enter while it has the focus.
    name->setAutoDefault(false);
    m_pName = new QLabel(this);
    m_pName->setObjectName(QStringLiteral("1045"));
    connect(name, &QPushButton::clicked, this, &CPersonItemDlg::OnName);
    AddRow(name, m_pName);
}

void CPersonItemDlg::OnName()
{
    if (SelectPerson(&m_nPersonId, m_strPickerCaption))
        ShowPersonName();
}

void CPersonItemDlg::ShowPersonName()
{
    // Stays empty when the table does not open or the id is not found, so the label never keeps
    // the name of the person shown before.
    QString name;
    {
        CTableOpen<CPersonTable> p(g_PersonTable);
        if (p) {
            p->select("PERSON_ID");
            if (p->SeekId(m_nPersonId) == r4success)
                name = p->GetNameLastFirst();
        }
    }
    m_pName->setText(name);
}

QString CPersonItemDlg::personName() const
{
    return m_pName->text();
}
