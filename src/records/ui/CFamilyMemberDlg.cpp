/*
 * Edits one person's details. SetFields fills the members, the bindings made in the constructor
 * carry them into the controls when the dialog opens and back on OK, and Fields then hands out the
 * result. The birthday is checked before anything is copied back, so a refused one leaves the
 * members as they were.
 */
#include "records/ui/CFamilyMemberDlg.h"

#include "controls/ButtonBitmaps.h"
#include "controls/CCalendarPopup.h"
#include "controls/COXBitmapButton.h"
#include "controls/CWordProcEdit.h"
#include "controls/KfMessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLabel* Label(QWidget* parent, const char* text, QWidget* buddy)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

CFamilyMemberDlg::CFamilyMemberDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Family Member"), 112)
{
    m_pFirst = NewEntry(this, 65, "IDC_FIRSTNAMES");
    m_pLast = NewEntry(this, 40, "IDC_LASTNAME");
    m_pSex = new QComboBox(this);
    m_pSex->setObjectName(QStringLiteral("IDC_SEX"));
    // The position in this list is the value kept in m_nSex, so Male is 1 and Female is 2;
    // reordering the items would change the meaning of values passed through Fields.
    m_pSex->addItems({ QString(), QStringLiteral("Male"), QStringLiteral("Female") });
    m_pRelationship = new QComboBox(this);
    m_pRelationship->setObjectName(QStringLiteral("IDC_RELATIONSHIP"));
    // Positions count here too: Father is 1, Mother 2 and Child 3, and Fields passes the number on
    // as m_nMember.
    m_pRelationship->addItems(
        { QString(), QStringLiteral("Father"), QStringLiteral("Mother"), QStringLiteral("Child") });
    m_pBirthday = NewEntry(this, 20, "IDC_BIRTHDAY");
    m_pCalendar = new COXBitmapButton(QStringLiteral("\nCalendar"), this);
    m_pCalendar->LoadBitmap(IDB_CALENDAR);
    m_pCalendar->SetHorizontalAlignment(Qt::AlignHCenter);
    m_pCalendar->SetVerticalAlignment(Qt::AlignTop);
    // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter could then
    // press this one instead of OK.
    m_pCalendar->setAutoDefault(false);
    m_pNote = NewNoteEntry(this, 2000, "IDC_NOTE");
    connect(m_pCalendar, &QPushButton::clicked, this, &CFamilyMemberDlg::OnCalendar);

    // The lengths repeat the ones given to the controls above; change both together.
    m_ddx.Text(m_pFirst, &m_strFirstNames, 65);
    m_ddx.Text(m_pLast, &m_strLastName, 40);
    m_ddx.ComboIndex(m_pSex, &m_nSex);
    m_ddx.ComboIndex(m_pRelationship, &m_nRelationship);
    m_ddx.Text(m_pBirthday, &m_strBirthday, 20);
    m_ddx.Text(m_pNote, &m_strNote, 2000);

    auto* grid = new QGridLayout;
    grid->addWidget(Label(this, "&First name(s)", m_pFirst), 0, 0);
    grid->addWidget(m_pFirst, 0, 1, 1, 2);
    grid->addWidget(Label(this, "&Last name", m_pLast), 1, 0);
    grid->addWidget(m_pLast, 1, 1, 1, 2);
    grid->addWidget(Label(this, "&Sex", m_pSex), 2, 0);
    grid->addWidget(m_pSex, 2, 1, 1, 2);
    grid->addWidget(Label(this, "&Relationship", m_pRelationship), 3, 0);
    grid->addWidget(m_pRelationship, 3, 1, 1, 2);
    grid->addWidget(Label(this, "&Birthday", m_pBirthday), 4, 0);
    grid->addWidget(m_pBirthday, 4, 1);
    grid->addWidget(m_pCalendar, 4, 2);
    grid->addWidget(Label(this, "&Note", m_pNote), 5, 0, Qt::AlignTop);
    grid->addWidget(m_pNote, 5, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(NewButtons());
}

// Until OK this returns what SetFields put in, as typed text reaches the members only in accept.
CPersonFields CFamilyMemberDlg::Fields() const
{
    CPersonFields f;
    f.m_strGiven = m_strFirstNames;
    f.m_strSurname = m_strLastName;
    f.m_nSex = m_nSex;
    f.m_nMember = m_nRelationship;
    f.m_strBirthday = m_strBirthday;
    f.m_strNote = m_strNote;
    return f;
}

// Sets the members only, so call it before OnInitDialog copies them into the controls.
void CFamilyMemberDlg::SetFields(const CPersonFields& fields)
{
    m_strFirstNames = fields.m_strGiven;
    m_strLastName = fields.m_strSurname;
    m_nSex = fields.m_nSex;
    m_nRelationship = fields.m_nMember;
    m_strBirthday = fields.m_strBirthday;
    m_strNote = fields.m_strNote;
}

bool CFamilyMemberDlg::OnOK()
{
    // Reads the control and not m_strBirthday, which still holds the old value because
    // FromControls runs after OnOK.
    if (StoredBirthday(m_pBirthday->text()))
        return true;
    KfMessageBox::show(this, QString::fromLatin1(kInvalidBirthday));
    m_pBirthday->setFocus();
    m_pBirthday->selectAll();
    return false;
}

void CFamilyMemberDlg::OnCalendar()
{
    CCalendarPopup::PickDateForEdit(m_pBirthday, true);
}
