/*
 * Builds the dialogs for a reunion's location, dates, lodging, theme, basic details and bank. Each
 * constructor creates its controls, binds them through m_ddx to members of the dialog, and then
 * arranges them in layouts. Entries are named after their numbers, so that handlers can find those
 * the constructor kept only as locals. The theme box is not bound: OnInitDialog fills it and OnOK
 * reads it back. Nothing here opens a table, so the values stay in the dialog's members.
 */
#include "records/InfoDialogs.h"

#include "controls/ButtonBitmaps.h"
#include "controls/CCalendarPopup.h"
#include "controls/COXBitmapButton.h"
#include "controls/CWordProcEdit.h"
#include "controls/KfMessageBox.h"
#include "controls/PictureFileDialog.h"
#include "platform/help/HelpWindow.h"
#include "util/DateTime.h"
#include "util/TextUtil.h"

#include <QCheckBox>
#include <QComboBox>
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

constexpr int kLocationIdeasTopic = 0x1805D;
constexpr int kThemeIdeasTopic = 0x20000 + 146;

// The buddy takes the focus when the letter marked with "&" is pressed with Alt, so the control
// has to exist before its label.
QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// 1002 gives "IDC_EDIT_1002". The edit() lookups build the same name, so the form can only be
// changed here, for both sides at once.
QString EditName(int id)
{
    return QStringLiteral("IDC_EDIT_%1").arg(id);
}

QLineEdit* Entry(QWidget* parent, int id, int maxLen)
{
    // The temporary Latin-1 bytes live until the call returns, so the pointer is valid only during
    // NewEntry.
    return NewEntry(parent, maxLen, EditName(id).toLatin1().constData());
}

CWordProcEdit* Note(QWidget* parent, int id, int maxLen)
{
    return NewNoteEntry(parent, maxLen, EditName(id).toLatin1().constData());
}

QCheckBox* DoneBox(QWidget* parent, const char* text)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QStringLiteral("IDC_DONE"));
    return box;
}

QPushButton* Button(QWidget* parent, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    // Qt makes push buttons in a dialog auto-default, and Enter in an entry could then press this
    // one instead of OK.
    button->setAutoDefault(false);
    return button;
}

COXBitmapButton* CalendarButton(QWidget* parent)
{
    auto* button = new COXBitmapButton(QStringLiteral("\nCalendar"), parent);
    button->LoadBitmap(IDB_CALENDAR);
    button->SetHorizontalAlignment(Qt::AlignHCenter);
    button->SetVerticalAlignment(Qt::AlignTop);
    button->SetToolTip(true);
    button->setAutoDefault(false);
    return button;
}

// The picture choice of the location and basic information dialogs: the
// chosen file replaces the entry's text; a cancelled choice changes nothing.
void ChoosePictureInto(QWidget* owner, QLineEdit* target)
{
    const QString chosen = ChoosePictureFile(owner, QStringLiteral("Select Image"));
    // Cut to the entry's own limit, for example 300 characters for the map. The target is used
    // without a test, so callers must name an entry that exists.
    if (!chosen.isEmpty())
        target->setText(chosen.left(target->maxLength()));
}

} // namespace

// ---------------------------------------------------------------- location

CLocationDlg::CLocationDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Reunion Location"), 133)
{
    // Qt's default tab order follows creation, so the order of these lines, not the layout further
    // down, decides where Tab goes next.
    QLineEdit* where = Entry(this, 1000, 100);
    m_pDirections = Note(this, 1009, 2000);
    QLineEdit* map = Entry(this, 1002, 300);
    m_pReserved = new QCheckBox(QStringLiteral("Has the location been &reserved?"), this);
    m_pReserved->setObjectName(QStringLiteral("IDC_RESERVED"));
    m_pAddress = Note(this, 1004, 500);
    QLineEdit* contact = Entry(this, 1011, 70);
    QLineEdit* phone = Entry(this, 1003, 50);
    QLineEdit* fax = Entry(this, 1099, 50);
    m_pDone = DoneBox(this, "Do&ne");

    // The limits repeat those given to the entries above, so a change to one has to be made in
    // both places. The bindings keep pointers into m_record, which lives as long as the dialog.
    m_ddx.Text(where, &m_record.m_strWhere, 100);
    m_ddx.Text(m_pDirections, &m_record.m_strDirections, 2000);
    m_ddx.Text(map, &m_record.m_strMap, 300);
    m_ddx.Check(m_pReserved, &m_record.m_bReserved);
    m_ddx.Text(m_pAddress, &m_record.m_strAddress, 500);
    m_ddx.Text(contact, &m_record.m_strContact, 70);
    m_ddx.Text(phone, &m_record.m_strPhone, 50);
    m_ddx.Text(fax, &m_record.m_strFax, 50);
    // The done mark is a member of the dialog itself, not part of m_record.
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
    // Controls created as children of the dialog become children of the group box once its layout
    // takes them.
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
    // The stretch of 1 gives spare height to the address and directions, while the other parts
    // keep their size.
    layout->addWidget(location, 1);
    layout->addWidget(reservation);
    layout->addLayout(bottom);
}

QLineEdit* CLocationDlg::edit(int id) const
{
    // The search goes through nested children, so entries moved into a group box are still found.
    // The result is null when no line edit has that number.
    return findChild<QLineEdit*>(EditName(id));
}

void CLocationDlg::OnBrowse()
{
    // 1002 is the map entry, which the constructor held only in a local variable.
    ChoosePictureInto(this, edit(1002));
}

void CLocationDlg::OnIdeas()
{
    CHelpWindow::ShowTopic(kLocationIdeasTopic);
}

// ------------------------------------------------------------------- dates

CReunionDatesDlg::CReunionDatesDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Reunion Dates"), 134)
{
    // Created before the entries, so in the default tab order both calendar buttons come ahead of
    // the two dates.
    m_pEndCalendar = CalendarButton(this);
    m_pStartCalendar = CalendarButton(this);
    m_pStart = Entry(this, 1000, 20);
    m_pEnd = Entry(this, 1002, 20);
    m_ddx.Text(m_pStart, &m_strStart, 20);
    m_ddx.Text(m_pEnd, &m_strEnd, 20);
    connect(m_pStartCalendar, &QPushButton::clicked, this, &CReunionDatesDlg::OnStartCalendar);
    connect(m_pEndCalendar, &QPushButton::clicked, this, &CReunionDatesDlg::OnEndCalendar);

    // The group box title does the work of a label: its marked letter moves the focus to a control
    // inside the box.
    const auto group = [this](const char* title, QLineEdit* edit, COXBitmapButton* calendar) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* row = new QHBoxLayout(box);
        row->addWidget(edit, 1);
        row->addWidget(calendar);
        return box;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group("&Starting date for the reunion", m_pStart, m_pStartCalendar));
    layout->addWidget(group("&End date (can be same as start date)", m_pEnd, m_pEndCalendar));
    layout->addWidget(NewButtons());
}

void CReunionDatesDlg::OnStartCalendar()
{
    // The popup is handed the entry itself, so no result has to be copied back here.
    CCalendarPopup::PickDateForEdit(m_pStart);
}

void CReunionDatesDlg::OnEndCalendar()
{
    CCalendarPopup::PickDateForEdit(m_pEnd);
}

// Accepts a blank date but refuses one that does not parse. The start is checked first, so when
// both are wrong only the start is reported, and the focus goes to the entry at fault.
bool CReunionDatesDlg::OnOK()
{
    // Cut to the same 20 characters the binding allows, so the check sees no more than can be
    // kept.
    const QString start = m_pStart->text().left(20);
    const QString end = m_pEnd->text().left(20);
    // Only receives the parsed form for the check; the value is dropped and the text stays as
    // typed.
    QString date;
    if (!Trim(start).isEmpty() && !ParseDate(date, start, true)) {
        KfMessageBox::show(this, QStringLiteral("Please enter a valid start date"));
        m_pStart->setFocus();
        return false;
    }
    if (!Trim(end).isEmpty() && !ParseDate(date, end, true)) {
        KfMessageBox::show(this, QStringLiteral("Please enter a valid end date"));
        m_pEnd->setFocus();
        return false;
    }
    return true;
}

// ----------------------------------------------------------------- lodging

CLodgingDlg::CLodgingDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Lodging"), 135)
{
    m_pText = Note(this, 1000, 2000);
    m_pDone = DoneBox(this, "&Done");
    m_ddx.Text(m_pText, &m_record.m_strText, 2000);
    m_ddx.Check(m_pDone, &m_bDone);
    auto* intro = new QLabel(QStringLiteral("Where can out of town visitors stay (motels, campgrounds, etc)?  "
                                            "Include names, addresses, reservation phone numbers, etc."),
        this);
    // Without wrapping, the long question would set the minimum width of the dialog.
    intro->setWordWrap(true);
    intro->setBuddy(m_pText);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pDone);
    bottom->addStretch();
    bottom->addWidget(NewButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_pText, 1);
    layout->addLayout(bottom);
}

// ------------------------------------------------------------------- theme

QStringList CThemeDlg::Presets()
{
    QStringList presets = { QStringLiteral("Birthday"), QStringLiteral("Circus"), QStringLiteral("Family History"),
        QStringLiteral("Fiesta"), QStringLiteral("Hawaiin Luau"), QStringLiteral("Western"), QStringLiteral("Outer Space"),
        QStringLiteral("Safari"), QStringLiteral("Under the sea"), QStringLiteral("Wedding anniversary") };
    // The order matters to PresetFor, which takes the first match, and to the combo box, whose
    // index must mean the same preset. The constructor and OnInitDialog each call this function
    // and rely on getting the same order.
    presets.sort(Qt::CaseInsensitive);
    return presets;
}

// Finds the first preset that begins with the theme, ignoring case: "west" gives "Western", while
// "w" gives "Wedding anniversary", which sorts before it. A longer text such as "Western night"
// matches nothing and gives -1.
int CThemeDlg::PresetFor(const QString& theme, const QStringList& presets)
{
    // Every string starts with the empty one, so without this test a blank theme would select the
    // first preset.
    if (theme.isEmpty())
        return -1;
    for (int k = 0; k < presets.size(); ++k)
        if (presets[k].startsWith(theme, Qt::CaseInsensitive))
            return k;
    return -1;
}

CThemeDlg::CThemeDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Select a theme"), 146)
{
    m_pDetails = Note(this, 1009, 2000);
    m_pDone = DoneBox(this, "Do&ne");
    m_pTheme = new QComboBox(this);
    m_pTheme->setObjectName(QStringLiteral("IDC_THEME"));
    m_pTheme->setEditable(true);
    // By default Enter would add the typed text to the list, and the indexes would no longer agree
    // with Presets().
    m_pTheme->setInsertPolicy(QComboBox::NoInsert);
    m_pTheme->addItems(Presets());
    // The line edit exists only once the box is editable, so this has to follow setEditable.
    m_pTheme->lineEdit()->setMaxLength(100);
    // Only the details are bound here; the theme itself goes through OnInitDialog and OnOK.
    m_ddx.Text(m_pDetails, &m_record.m_strDetails, 2000);
    m_ddx.Check(m_pDone, &m_bDone);

    QPushButton* ideas = Button(this, "&Ideas");
    connect(ideas, &QPushButton::clicked, this, &CThemeDlg::OnIdeas);
    auto* form = new QFormLayout;
    form->addRow(Label(this, QStringLiteral("&Theme"), m_pTheme), m_pTheme);
    form->addRow(Label(this, QStringLiteral("&Details"), m_pDetails), m_pDetails);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ideas);
    bottom->addWidget(m_pDone);
    bottom->addStretch();
    bottom->addWidget(NewButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(bottom);
}

void CThemeDlg::OnInitDialog()
{
    CKfDialog::OnInitDialog();
    const int preset = PresetFor(m_record.m_strTheme, Presets());
    if (preset >= 0) {
        // Shows the preset's full text, so a stored "west" appears as "Western" and is kept that
        // way on OK.
        m_pTheme->setCurrentIndex(preset);
    } else {
        // Changing the index rewrites the edit text, so the selection is cleared first and the
        // stored theme set after it.
        m_pTheme->setCurrentIndex(-1);
        m_pTheme->setEditText(m_record.m_strTheme.left(100));
    }
}

bool CThemeDlg::OnOK()
{
    // The current text is the same whether it was picked or typed, so no index is needed.
    m_record.m_strTheme = m_pTheme->currentText().left(100);
    return true;
}

void CThemeDlg::OnIdeas()
{
    CHelpWindow::ShowTopic(kThemeIdeasTopic);
}

// ------------------------------------------------------- basic information

CReunionInfoDlg::CReunionInfoDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Basic Reunion Information"), 151)
{
    // The numbers need to be unique only within one dialog: 1000 is the web site here and the
    // meeting place in the location dialog.
    QLineEdit* title = Entry(this, 1003, 100);
    QLineEdit* logo = Entry(this, 1011, 300);
    m_pReturnAddress = Note(this, 1099, 500);
    QLineEdit* web = Entry(this, 1000, 200);
    QLineEdit* phone = Entry(this, 1002, 50);
    QLineEdit* fax = Entry(this, 1004, 50);
    QLineEdit* email = Entry(this, 1009, 200);
    m_pDone = DoneBox(this, "&Done");
    m_ddx.Text(title, &m_record.m_strTitle, 100);
    m_ddx.Text(logo, &m_record.m_strLogo, 300);
    m_ddx.Text(m_pReturnAddress, &m_record.m_strReturnAddress, 500);
    m_ddx.Text(web, &m_record.m_strWebSite, 200);
    m_ddx.Text(phone, &m_record.m_strPhone, 50);
    m_ddx.Text(fax, &m_record.m_strFax, 50);
    m_ddx.Text(email, &m_record.m_strEmail, 200);
    m_ddx.Check(m_pDone, &m_bDone);

    QPushButton* browse = Button(this, "&Browse");
    connect(browse, &QPushButton::clicked, this, &CReunionInfoDlg::OnBrowse);

    auto* top = new QGridLayout;
    top->addWidget(Label(this, QStringLiteral("Reunion &Title (for example \"Smith Family Reunion 2005\")"), title), 0, 0, 1, 2);
    top->addWidget(title, 1, 0, 1, 2);
    top->addWidget(Label(this, QStringLiteral("Reunion or Family &Logo"), logo), 2, 0, 1, 2);
    top->addWidget(logo, 3, 0);
    top->addWidget(browse, 3, 1);

    auto* contact = new QGroupBox(QStringLiteral("Contact Information"), this);
    auto* contactLayout = new QFormLayout(contact);
    // A row given a single widget spans both columns, so the return address gets the full width
    // below its label.
    contactLayout->addRow(Label(contact, QStringLiteral("Return &address for family reunion mailings"), m_pReturnAddress));
    contactLayout->addRow(m_pReturnAddress);
    contactLayout->addRow(Label(contact, QStringLiteral("&Website (for example http://www.smithreunion.example)"), web), web);
    contactLayout->addRow(Label(contact, QStringLiteral("&Phone number"), phone), phone);
    contactLayout->addRow(Label(contact, QStringLiteral("&Fax number"), fax), fax);
    contactLayout->addRow(Label(contact, QStringLiteral("&Email address"), email), email);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pDone);
    bottom->addStretch();
    bottom->addWidget(NewButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(contact, 1);
    layout->addLayout(bottom);
}

QLineEdit* CReunionInfoDlg::edit(int id) const
{
    return findChild<QLineEdit*>(EditName(id));
}

void CReunionInfoDlg::OnBrowse()
{
    // 1011 is the logo here, but the contact person in the location dialog, so the number cannot
    // be carried over from one dialog to the other.
    ChoosePictureInto(this, edit(1011));
}

// -------------------------------------------------------------------- bank

CBankInfoDlg::CBankInfoDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Bank Information"), 152)
{
    QLineEdit* bank = Entry(this, 1000, 100);
    m_pAddress = Note(this, 1002, 500);
    QLineEdit* contact = Entry(this, 1009, 100);
    QLineEdit* phone = Entry(this, 1004, 50);
    QLineEdit* account = Entry(this, 1003, 50);
    m_pDone = DoneBox(this, "&Done");
    // As in the other dialogs, each limit has to agree with the one given when the entry was
    // created: 100 for the bank and the contact, 50 for the phone and the account.
    m_ddx.Text(bank, &m_record.m_strBank, 100);
    m_ddx.Text(m_pAddress, &m_record.m_strAddress, 500);
    m_ddx.Text(contact, &m_record.m_strContact, 100);
    m_ddx.Text(phone, &m_record.m_strPhone, 50);
    m_ddx.Text(account, &m_record.m_strAccount, 50);
    m_ddx.Check(m_pDone, &m_bDone);

    auto* form = new QFormLayout;
    form->addRow(Label(this, QStringLiteral("&Bank name"), bank), bank);
    form->addRow(Label(this, QStringLiteral("&Address"), m_pAddress), m_pAddress);
    form->addRow(Label(this, QStringLiteral("&Contact person"), contact), contact);
    form->addRow(Label(this, QStringLiteral("&Phone number"), phone), phone);
    form->addRow(Label(this, QStringLiteral("Account &number"), account), account);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pDone);
    bottom->addStretch();
    bottom->addWidget(NewButtons());
    auto* layout = new QVBoxLayout(this);
    // The form takes the spare height, and the row with the done box and buttons stays at the
    // bottom.
    layout->addLayout(form, 1);
    layout->addLayout(bottom);
}

QLineEdit* CBankInfoDlg::edit(int id) const
{
    // Reaches the bank, contact, phone and account entries, which the constructor does not keep in
    // members.
    return findChild<QLineEdit*>(EditName(id));
}
