/*
 * Edits one income item and, if wanted, the family it came from. Most fields pass through
 * ToControls and FromControls, but the family is held only as m_nFamilyId and shown as a caption.
 * The Family button changes that ID directly, and ShowFamilyCaption must run after each change to
 * keep the label in step.
 */
#include "records/planning/CIncomeItemDlg.h"

#include "controls/CWordProcEdit.h"
#include "controls/KfMessageBox.h"
#include "records/PlanningEntries.h"
#include "records/ui/Pickers.h"
#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"
#include "store/TableSupport.h"
#include "util/Numbers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CIncomeItemDlg::CIncomeItemDlg(QWidget* parent)
    : CItemDlgT(parent, QStringLiteral("Income Item"), 449)
{
    m_pDate = AddDateEdit(1002, QStringLiteral("&Date"), 1005);
    m_pDescription = AddCombo(1013, QStringLiteral("D&escription"), 40, true, true,
        { QStringLiteral("Dues"), QStringLiteral("Ticket"), QStringLiteral("Auction income"),
            QStringLiteral("Other income"), QStringLiteral("Fundraiser income"), QStringLiteral("Donation"),
            QStringLiteral("Raffle income"), QString() });
    m_pAmount = AddEdit(1009, QStringLiteral("&Amount"), 10);
    auto* family = new QPushButton(QStringLiteral("&Family"), this);
    family->setObjectName(QStringLiteral("1015"));
    // Keeps Enter in a field from pressing this button in place of OK.
    family->setAutoDefault(false);
    m_pFamily = new QLabel(this);
    m_pFamily->setObjectName(QStringLiteral("1045"));
    connect(family, &QPushButton::clicked, this, &CIncomeItemDlg::OnFamily);
    AddRow(family, m_pFamily);
    m_editDetails = AddNote(1004, QStringLiteral("De&tails"), 1000);
    AddButtons();
}

void CIncomeItemDlg::OnInitDialog()
{
    // ToControls does not touch the label, so the caption is worked out here from the ID loaded
    // into the dialog.
    ShowFamilyCaption();
    CItemDlg::OnInitDialog();
}

QString CIncomeItemDlg::familyCaption() const
{
    return m_pFamily->text();
}

void CIncomeItemDlg::ShowFamilyCaption()
{
    // The question stays as the caption when the ID is 0, when the table can't be opened and when
    // no family has the ID. In the last two cases m_nFamilyId keeps its value.
    QString caption = QStringLiteral("Was this income received from a family?");
    if (m_nFamilyId != 0) {
        CTableOpen<CFamilyTable> f(g_FamilyTable);
        if (f) {
            f->select("FAMILY_ID");
            if (f->seek(TableBytes(FormatInt(m_nFamilyId, 10))) == r4success)
                caption = f->GetNameFirstLast();
        }
    }
    m_pFamily->setText(caption);
}

void CIncomeItemDlg::OnFamily()
{
    // A separate variable takes the picker's answer, so a picker closed without a choice leaves
    // the present family alone.
    long id = 0;
    if (SelectFamily(&id, QStringLiteral("Which family is this income from?"))) {
        m_nFamilyId = id;
        ShowFamilyCaption();
        return;
    }
    // With no family set there is nothing to clear, so the question is not asked.
    if (m_nFamilyId == 0)
        return;
    // The second button, No, is the default, so Enter keeps the family. Cancel has the same effect
    // as No, since only Yes clears the ID.
    if (KfMessageBox::show(this, QStringLiteral("Clear the family as the source of this income?"),
            QString::fromLatin1(kProductCaption), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)
        == IDYES) {
        m_nFamilyId = 0;
        ShowFamilyCaption();
    }
}

void CIncomeItemDlg::ToControls()
{
    m_pDate->setText(m_strDate);
    m_pDescription->setEditText(m_strDescription);
    m_pAmount->setText(m_strAmount);
    m_editDetails->setText(m_strDetails);
}

bool CIncomeItemDlg::FromControls()
{
    m_strDate = m_pDate->text();
    m_strDescription = m_pDescription->currentText();
    m_strAmount = m_pAmount->text();
    m_strDetails = m_editDetails->text();
    return true;
}

bool CIncomeItemDlg::Validate()
{
    // Text that can't be read as an amount brings up a message, and OK does not close the dialog.
    return TakeAmount(m_strAmount, m_pAmount, m_nAmount);
}
