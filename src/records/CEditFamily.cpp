/*
 * Runs the family dialog: one page with the address entries and the member list, and one with the
 * note. The address and note travel through each page's field bindings and reach the caller
 * through Fields() after OK. Member changes take another path: each button handler applies its
 * change at once and refills the list from ReadMembers, so Cancel does not take them back. The
 * handlers find their person by the record number stored in the selected list item.
 */
#include "records/CEditFamily.h"

#include "controls/CWordProcEdit.h"
#include "controls/KfMessageBox.h"
#include "controls/ModalRun.h"
#include "records/CFamilyDataList.h"
#include "records/CFamilyMemberDlg.h"
#include "records/Pickers.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "util/TextWidth.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Draws a member line "given<TAB>birthday" with the birthday at the tab
// stop, three quarters across the list.
class MemberLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style first draws the item with its text emptied, which gives the background and
    // selection; the two parts of the line are then drawn over it by hand.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString line = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QRect r = opt.rect.adjusted(2, 0, -2, 0);
        // With r starting at 2 and 200 wide, the birthday starts at 2 + 150 = 152.
        const int stop = r.left() + r.width() * 3 / 4;
        painter->save();
        painter->setPen(opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // FitMemberName takes the three quarters itself, so it gets the full width here; passing
        // the column's width would apply the fraction twice. A line without a tab is drawn whole
        // as a name.
        painter->drawText(QRect(r.left(), r.top(), stop - r.left(), r.height()),
            Qt::AlignVCenter | Qt::AlignLeft,
            FitMemberName(QFontMetrics(opt.font), tab < 0 ? line : line.left(tab), r.width()));
        if (tab >= 0)
            painter->drawText(QRect(stop, r.top(), r.right() - stop, r.height()),
                Qt::AlignVCenter | Qt::AlignLeft, line.mid(tab + 1));
        painter->restore();
    }

    // A line is as wide as the list: the given names are fitted to their
    // column when drawn, so the whole text never makes a line wider.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        hint.setWidth(0);
        return hint;
    }
};

// One address entry: the id becomes part of the widget's object name, maxLen limits both the entry
// and its binding, and member says which field of CFamilyFields it fills.
struct FieldSpec {
    int id;
    const char* label;
    int maxLen;
    QString CFamilyFields::*member;
};

// The order here is the order of the rows in the form. The ids are also the keys for edit(), and
// OnInitDialog() relies on 1002 being present.
const FieldSpec kFields[] = {
    { 1002, "First name(s)", 65, &CFamilyFields::m_strGiven },
    { 1009, "Last name", 40, &CFamilyFields::m_strSurname },
    { 1003, "Address1", 40, &CFamilyFields::m_strAddress1 },
    { 1004, "Address2", 40, &CFamilyFields::m_strAddress2 },
    { 1099, "City", 40, &CFamilyFields::m_strCity },
    { 1011, "State", 20, &CFamilyFields::m_strState },
    { 1012, "Postal code", 20, &CFamilyFields::m_strPostCode },
    { 1007, "Country", 25, &CFamilyFields::m_strCountry },
    { 1008, "Phone", 30, &CFamilyFields::m_strPhone },
    { 1005, "Email", 50, &CFamilyFields::m_strEmail },
    { 1006, "Website", 100, &CFamilyFields::m_strWebsite },
};

QString EditName(int id)
{
    return QStringLiteral("IDC_EDIT_%1").arg(id);
}

// Wide enough for an ordinary e-mail or web address to show whole, with room
// for the entry's frame and margins.
int EntryWidth(const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance(QStringLiteral("smith.family.reunion@example.com"))
        + 2 * metrics.averageCharWidth();
}

} // namespace

// The fraction must match the tab stop in MemberLineDelegate::paint(), or names would run into the
// birthdays or be cut too early.
QString FitMemberName(const QFontMetrics& metrics, const QString& given, int listWidth)
{
    return FitTextToWidth(metrics, given, listWidth * 3 / 4);
}

CEditFamily1::CEditFamily1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CEditFamily1"));
    auto* address = new QGroupBox(QStringLiteral("Address information"), this);
    auto* form = new QFormLayout(address);
    for (const FieldSpec& spec : kFields) {
        // The temporary byte array lives until the end of this statement, so the name pointer is
        // good only during the call.
        QLineEdit* e = NewEntry(address, spec.maxLen, EditName(spec.id).toLatin1().constData());
        e->setMinimumWidth(EntryWidth(e->fontMetrics()));
        // The binding refers to the member inside this page's own m_fields; LoadControls() and
        // SaveControls() later move all the entries through it.
        m_ddx.Text(e, &(m_fields.*spec.member), spec.maxLen);
        form->addRow(QString::fromLatin1(spec.label), e);
    }

    auto* members = new QGroupBox(QStringLiteral("Family members"), this);
    m_MemberList = new QListWidget(members);
    m_MemberList->setObjectName(QStringLiteral("IDC_MEMBERLIST"));
    m_MemberList->setItemDelegate(new MemberLineDelegate(m_MemberList));
    m_MemberList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_MemberList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pAdd = new QPushButton(QStringLiteral("&Add a person to this family"), members);
    m_pEdit = new QPushButton(QStringLiteral("&Edit highlighted person"), members);
    m_pDelete = new QPushButton(QStringLiteral("&Delete highlighted person"), members);
    m_pMove = new QPushButton(QStringLiteral("&Move person to another family"), members);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of these instead of OK.
    for (QPushButton* b : { m_pAdd, m_pEdit, m_pDelete, m_pMove })
        b->setAutoDefault(false);
    auto* memberLayout = new QVBoxLayout(members);
    memberLayout->addWidget(m_MemberList, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_pAdd, 0, 0);
    buttons->addWidget(m_pEdit, 0, 1);
    buttons->addWidget(m_pDelete, 1, 0);
    buttons->addWidget(m_pMove, 1, 1);
    memberLayout->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(address);
    layout->addWidget(members, 1);

    connect(m_pAdd, &QPushButton::clicked, this, &CEditFamily1::OnAddPerson);
    connect(m_pEdit, &QPushButton::clicked, this, &CEditFamily1::OnEditPerson);
    connect(m_pDelete, &QPushButton::clicked, this, &CEditFamily1::OnDeletePerson);
    connect(m_pMove, &QPushButton::clicked, this, &CEditFamily1::OnMovePerson);
    connect(m_MemberList, &QListWidget::itemDoubleClicked, this, &CEditFamily1::OnEditPerson);
}

// Finds the entry by its object name; the result is null for an id that is not in kFields.
QLineEdit* CEditFamily1::edit(int id) const
{
    return findChild<QLineEdit*>(EditName(id));
}

void CEditFamily1::LoadControls()
{
    m_ddx.ToControls();
}

void CEditFamily1::SaveControls()
{
    const QString note = m_fields.m_strNote;
    m_ddx.FromControls();
    m_fields.m_strNote = note;
}

void CEditFamily1::OnInitDialog()
{
    LoadControls();
    FillMembers();
}

void CEditFamily1::FillMembers()
{
    m_MemberList->clear();
    // The given names are fitted to their column as the line is drawn, at
    // the list's width then.
    for (const CMemberLine& line : ReadMembers(m_nFamilyId)) {
        auto* item = new QListWidgetItem(line.m_strGiven + QLatin1Char('\t') + line.m_strBirthday);
        // The record number travels with the item, so the handlers need neither the row nor the
        // displayed text to find the person.
        item->setData(Qt::UserRole, static_cast<qlonglong>(line.m_nRecNo));
        m_MemberList->addItem(item);
    }
}

// Gives 0 when there is nothing to act on, and the handlers then return. The current item alone is
// not enough, since an item can be current without being selected.
long CEditFamily1::SelectedPerson() const
{
    const QListWidgetItem* item = m_MemberList->currentItem();
    if (!item || !item->isSelected())
        return 0;
    const long recNo = static_cast<long>(item->data(Qt::UserRole).toLongLong());
    return recNo > 0 ? recNo : 0;
}

// A new member starts with the family's surname as last taken into m_fields, not as it stands in
// the entry.
void CEditFamily1::OnAddPerson()
{
    m_MemberList->setFocus();
    CFamilyMemberDlg dlg(this);
    dlg.m_strLastName = m_fields.m_strSurname;
    if (dlg.DoModal() != QDialog::Accepted)
        return;
    AddMember(m_nFamilyId, dlg.Fields());
    FillMembers();
}

void CEditFamily1::OnEditPerson()
{
    m_MemberList->setFocus();
    const long recNo = SelectedPerson();
    if (recNo == 0)
        return;
    CFamilyMemberDlg dlg(this);
    {
        CTableOpen<CPersonTable> person(g_PersonTable);
        if (!person || g_PersonTable.go(recNo) != r4success)
            return;
        dlg.SetFields(CPersonFields::Read(g_PersonTable));
    }
    if (dlg.DoModal() != QDialog::Accepted)
        return;
    UpdateMember(recNo, dlg.Fields());
    FillMembers();
}

void CEditFamily1::OnDeletePerson()
{
    m_MemberList->setFocus();
    const long recNo = SelectedPerson();
    if (recNo == 0)
        return;
    // The second button, No, is the default, so a stray Enter does not delete anyone.
    if (KfMessageBox::show(this, QStringLiteral("Delete this family member?"),
            QString::fromLatin1(kProductCaption), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    DeleteMember(recNo);
    FillMembers();
}

// The family table is closed around the picker, through m_pFamilies when there is one and directly
// otherwise, and is opened again the same way.
void CEditFamily1::OnMovePerson()
{
    m_MemberList->setFocus();
    const long recNo = SelectedPerson();
    if (recNo == 0)
        return;
    // The picker opens table F itself.
    if (m_pFamilies)
        m_pFamilies->CloseTable();
    else if (g_FamilyTable.isValid())
        g_FamilyTable.Close();
    long familyId = 0;
    const bool chosen = SelectFamily(&familyId, QStringLiteral("Move person to which family?"));
    // Reopening comes before the test of chosen, so a cancelled pick also gets the table back.
    if (m_pFamilies)
        m_pFamilies->OpenTable();
    else if (g_FamilyTable.Open() == r4success)
        g_FamilyTable.select("NAME");
    // A reopened table does not stand on this family's record by itself, so the position is set
    // again.
    if (g_FamilyTable.isValid())
        g_FamilyTable.go(m_nFamilyRecNo);
    if (!chosen)
        return;
    MoveMember(recNo, familyId);
    FillMembers();
}

CEditFamily2::CEditFamily2(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CEditFamily2"));
    // The limit of 2000 is given to the entry and to its binding; the two must stay equal.
    m_pNote = NewNoteEntry(this, 2000, "IDC_NOTE");
    m_ddx.Text(m_pNote, &m_strNote, 2000);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pNote);
}

void CEditFamily2::LoadControls()
{
    m_ddx.ToControls();
}

void CEditFamily2::SaveControls()
{
    m_ddx.FromControls();
}

CEditFamily::CEditFamily(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CEditFamily"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Family Information"));
    m_pTabs = new QTabWidget(this);
    // addTab() makes the tab widget the parent of pages that are members of this dialog. Members
    // are destroyed before the base class deletes its child widgets, so the pages have left the
    // tab widget by then and are not deleted twice.
    m_pTabs->addTab(&m_Page1, QStringLiteral("General Information"));
    m_pTabs->addTab(&m_Page2, QStringLiteral("Notes"));
    m_pTabs->setCurrentIndex(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    m_pCancel = buttons->button(QDialogButtonBox::Cancel);
    m_pCancel->setText(QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CEditFamily::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Leaving the first page takes its values, so a surname changed there
    // is the one new members get.
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int page) {
        // The signal carries only the new page, so m_nLastPage remembers the one being left. Going
        // from 0 to 1 saves the first page; going from 1 to 0 saves nothing.
        if (m_nLastPage == 0 && page != 0)
            m_Page1.SaveControls();
        m_nLastPage = page;
    });
}

CEditFamily::~CEditFamily()
{
    // The pages go before the tab widget, which would report the change.
    disconnect(m_pTabs, nullptr, this, nullptr);
}

// The note comes from the second page and replaces whatever note the first page's fields carry.
CFamilyFields CEditFamily::Fields() const
{
    CFamilyFields fields = m_Page1.m_fields;
    fields.m_strNote = m_Page2.m_strNote;
    return fields;
}

void CEditFamily::OnInitDialog()
{
    m_Page1.OnInitDialog();
    m_Page2.LoadControls();
    // Typing starts in the family's first names, not on the page tabs.
    m_Page1.edit(1002)->setFocus();
}

int CEditFamily::DoModal()
{
    return InitAndRunModal(*this);
}

// Both pages are read before the dialog closes, so Fields() is up to date once DoModal() returns.
// Cancel skips this, but a change of tab may already have altered m_fields, so the caller must
// look at the result before using Fields().
void CEditFamily::accept()
{
    m_Page1.SaveControls();
    m_Page2.SaveControls();
    QDialog::accept();
}
