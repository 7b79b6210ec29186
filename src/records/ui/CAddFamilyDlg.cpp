/*
 * Lays out the prompt for a new family's first names and last name, with a note on the steps that
 * follow. Each entry is tied through m_ddx to its string member, which the caller reads after
 * DoModal. Blank names are not refused here; the address book drops the request when both are
 * blank.
 */
#include "records/ui/CAddFamilyDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CAddFamilyDlg::CAddFamilyDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Add a new family"), 131)
{
    m_pFirst = NewEntry(this, 65, "IDC_FIRSTNAMES");
    m_pLast = NewEntry(this, 40, "IDC_LASTNAME");
    // The limits 65 and 40 are given to the entry and again to the exchange, so change both
    // together.
    m_ddx.Text(m_pFirst, &m_strFirstNames, 65);
    m_ddx.Text(m_pLast, &m_strLastName, 40);

    auto* group = new QGroupBox(QStringLiteral("Family name as used on address"), this);
    auto* form = new QVBoxLayout(group);
    auto* firstLabel
        = new QLabel(QStringLiteral("First names (i.e. John and Mary, or Mr. and Mrs. John)"), group);
    firstLabel->setBuddy(m_pFirst);
    auto* lastLabel = new QLabel(QStringLiteral("&Last name of family (i.e. Smith)"), group);
    // The ampersand in the label becomes a shortcut that moves the focus to its buddy.
    lastLabel->setBuddy(m_pLast);
    form->addWidget(firstLabel);
    form->addWidget(m_pFirst);
    form->addWidget(lastLabel);
    form->addWidget(m_pLast);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(
        new QLabel(QStringLiteral("After adding this family to your address book, you will need to:"), this));
    auto* steps = new QFormLayout;
    auto* step2 = new QLabel(
        QStringLiteral("Enter the family members (so you can make assignments, add them to committees, "
                       "include them in the family directory, or print nametags for them)."),
        this);
    // Without wrapping, this long sentence would force the dialog to its full width.
    step2->setWordWrap(true);
    steps->addRow(QStringLiteral("1."), new QLabel(QStringLiteral("Enter the address for the family"), this));
    steps->addRow(QStringLiteral("2."), step2);
    layout->addLayout(steps);
    layout->addWidget(NewButtons());
}
