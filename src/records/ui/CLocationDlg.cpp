/*
 * Edits a reunion location record together with its done mark. The constructor creates the
 * controls under numeric ids and binds them to m_record and m_bDone, so the base class fills them
 * at opening and reads them back on OK. The line edits have no pointers of their own; edit looks
 * them up by the name made from the id. Browse and Ideas act at once, without closing the dialog.
 */
#include "records/ui/CLocationDlg.h"

#include "controls/CWordProcEdit.h"
#include "platform/help/HelpWindow.h"
#include "records/ui/InfoDialogParts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The topic of the checklist's "Location ideas" too.
constexpr int kLocationIdeasTopic = 0x1805D;

} // namespace

using namespace infodlg;

CLocationDlg::CLocationDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Reunion Location"), 133)
{
    // The last number matches the length in the binding below, as 100 does for m_strWhere; keep
    // the two equal.
    QLineEdit* where = Entry(this, 1000, 100);
    m_pDirections = Note(this, 1009, 2000);
    QLineEdit* map = Entry(this, 1002, 300);
    m_pReserved = new QCheckBox(QStringLiteral("Has the location been &reserved?"), this);
    m_pReserved->setObjectName(QStringLiteral("IDC_RESERVED"));
    m_pAddress = Note(this, 1004, 500);
    QLineEdit* contact = Entry(this, 1011, 70);
    QLineEdit* phone = Entry(this, 1003, 50);
    QLineEdit* fax = Entry(this, 1099, 50);
    // N is the access key because D already belongs to Directions.
    m_pDone = DoneBox(this, "Do&ne");

    m_ddx.Text(where, &m_record.m_strWhere, 100);
    m_ddx.Text(m_pDirections, &m_record.m_strDirections, 2000);
    m_ddx.Text(map, &m_record.m_strMap, 300);
    m_ddx.Check(m_pReserved, &m_record.m_bReserved);
    m_ddx.Text(m_pAddress, &m_record.m_strAddress, 500);
    m_ddx.Text(contact, &m_record.m_strContact, 70);
    m_ddx.Text(phone, &m_record.m_strPhone, 50);
    m_ddx.Text(fax, &m_record.m_strFax, 50);
    // The done mark lies outside m_record, so a caller that takes only the record from the dialog
    // misses it.
    m_ddx.Check(m_pDone, &m_bDone);

    QPushButton* browse = Button(this, "&Browse");
    QPushButton* ideas = Button(this, "&Ideas");
    connect(browse, &QPushButton::clicked, this, &CLocationDlg::OnBrowse);
    connect(ideas, &QPushButton::clicked, this, &CLocationDlg::OnIdeas);

    auto* top = new QGridLayout;
    top->addWidget(Label(this, QStringLiteral("&Where will the reunion be held?"), where), 0, 0);
    top->addWidget(where, 0, 1, 1, 2);
    top->addWidget(Label(this, QStringLiteral("&Map"), map), 1, 0);
    top->addWidget(map, 1, 1);
    top->addWidget(browse, 1, 2);

    auto* location = new QGroupBox(QStringLiteral("Location"), this);
    auto* locationLayout = new QVBoxLayout(location);
    locationLayout->addWidget(Label(location, QStringLiteral("&Address"), m_pAddress));
    locationLayout->addWidget(m_pAddress);
    locationLayout->addWidget(Label(location, QStringLiteral("&Directions"), m_pDirections));
    locationLayout->addWidget(m_pDirections);

    auto* reservation = new QGroupBox(QStringLiteral("Reservation Information"), this);
    auto* reservationLayout = new QFormLayout(reservation);
    reservationLayout->addRow(m_pReserved);
    reservationLayout->addRow(Label(reservation, QStringLiteral("&Contact person"), contact), contact);
    reservationLayout->addRow(Label(reservation, QStringLiteral("&Phone number"), phone), phone);
    reservationLayout->addRow(Label(reservation, QStringLiteral("&Fax number"), fax), fax);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ideas);
    bottom->addWidget(m_pDone);
    bottom->addStretch();
    bottom->addWidget(NewButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch of 1 gives spare height to the address and directions; the reservation box gets
    // none.
    layout->addWidget(location, 1);
    layout->addWidget(reservation);
    layout->addLayout(bottom);
}

QLineEdit* CLocationDlg::edit(int id) const
{
    // Null when no line edit has that name, so an id changed in the constructor must change at the
    // callers too.
    return findChild<QLineEdit*>(EditName(id));
}

void CLocationDlg::OnBrowse()
{
    // Works on the map's control, id 1002; m_strMap follows only when OK is pressed, so Cancel
    // drops the choice.
    ChoosePictureInto(this, edit(1002));
}

void CLocationDlg::OnIdeas()
{
    // This topic is separate from the dialog's own, which is 0x20085 from resource 133.
    CHelpWindow::ShowTopic(kLocationIdeasTopic);
}
