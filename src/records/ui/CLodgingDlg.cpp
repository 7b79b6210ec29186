/*
 * Edits the free text about places to stay and its done mark, both bound in the constructor and
 * exchanged by the base class.
 */
#include "records/ui/CLodgingDlg.h"

#include "controls/CWordProcEdit.h"
#include "records/ui/InfoDialogParts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace infodlg;

CLodgingDlg::CLodgingDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Lodging"), 135)
{
    m_pText = Note(this, 1000, 2000);
    m_pDone = DoneBox(this, "&Done");
    m_ddx.Text(m_pText, &m_record.m_strText, 2000);
    m_ddx.Check(m_pDone, &m_bDone);
    auto* intro
        = new QLabel(QStringLiteral("Where can out of town visitors stay (motels, campgrounds, etc)?  "
                                    "Include names, addresses, reservation phone numbers, etc."),
            this);
    // Lets the long question break into lines instead of forcing the dialog to its full width.
    intro->setWordWrap(true);
    intro->setBuddy(m_pText);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pDone);
    bottom->addStretch();
    bottom->addWidget(NewButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    // Only the text box stretches, so it takes the spare height.
    layout->addWidget(m_pText, 1);
    layout->addLayout(bottom);
}
