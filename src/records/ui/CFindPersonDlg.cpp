/*
 * Asks for the given and last names to look for; the base class copies both between the members
 * and the edits, and the search itself is left to the caller.
 */
#include "records/ui/CFindPersonDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CFindPersonDlg::CFindPersonDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Find a Person"), 173)
{
    m_pGiven = NewEntry(this, 65, "IDC_GIVEN");
    m_pLast = NewEntry(this, 40, "IDC_LAST");
    // The lengths match the NewEntry calls above and must change with them.
    m_ddx.Text(m_pGiven, &m_strGiven, 65);
    m_ddx.Text(m_pLast, &m_strLast, 40);
    auto* form = new QFormLayout;
    auto* givenLabel = new QLabel(QStringLiteral("&Given name(s)"), this);
    givenLabel->setBuddy(m_pGiven);
    auto* lastLabel = new QLabel(QStringLiteral("&Last name"), this);
    lastLabel->setBuddy(m_pLast);
    form->addRow(givenLabel, m_pGiven);
    form->addRow(lastLabel, m_pLast);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewButtons(QStringLiteral("OK")));
}
