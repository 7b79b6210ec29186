/*
 * Provides the common frame of the entry dialogs: a two-column form of labels and controls with OK
 * and Cancel below. A derived constructor adds its rows through the Add methods, which place each
 * one at m_nRows of the current form and move on, so the order of calls is the order on screen.
 * AddButtons comes at the end. On OK, Accept has the derived class read its controls and check the
 * values, and the dialog closes only if both succeed.
 */
#include "records/planning/CItemDlg.h"

#include "controls/ButtonBitmaps.h"
#include "controls/CCalendarPopup.h"
#include "controls/COXBitmapButton.h"
#include "controls/CWordProcEdit.h"
#include "controls/Cp1252Validator.h"
#include "controls/KfMessageBox.h"
#include "records/PlanningEntries.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Controls are given their number as object name, so they can be found by it.
QString IdName(int nId)
{
    return QString::number(nId);
}

} // namespace

CItemDlg::CItemDlg(QWidget* parent, const QString& title, int nResourceId)
    : QDialog(parent)
{
    setWindowTitle(title);
    setObjectName(IdName(nResourceId));
    // The help topic follows from the dialog's number: 157 is 0x9D, which gives 0x2009D.
    setProperty("kfHelpTopic", 0x20000 + nResourceId);
    auto* outer = new QVBoxLayout(this);
    m_pForm = new QGridLayout;
    outer->addLayout(m_pForm);
}

bool CItemDlg::Accept()
{
    // The order matters: Validate works on the members that FromControls has just filled, and is
    // skipped when FromControls fails.
    return FromControls() && Validate();
}

void CItemDlg::AddRow(const QString& label, QWidget* widget, bool bTop, QWidget* buddy)
{
    auto* text = new QLabel(label, this);
    // The label's shortcut key moves the focus to its buddy. When the widget is only a container,
    // the caller names the control inside it.
    text->setBuddy(buddy ? buddy : widget);
    m_pForm->addWidget(text, m_nRows, 0, Qt::AlignLeft | (bTop ? Qt::AlignTop : Qt::AlignVCenter));
    m_pForm->addWidget(widget, m_nRows, 1);
    ++m_nRows;
}

void CItemDlg::AddRow(QWidget* left, QWidget* right)
{
    m_pForm->addWidget(left, m_nRows, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_pForm->addWidget(right, m_nRows, 1);
    ++m_nRows;
}

QLineEdit* CItemDlg::AddEdit(int nId, const QString& label, int nMaxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(IdName(nId));
    edit->setMaxLength(nMaxLength);
    // The edit is the validator's parent and deletes it along with itself.
    edit->setValidator(new Cp1252Validator(edit));
    AddRow(label, edit);
    return edit;
}

QComboBox* CItemDlg::AddCombo(
    int nId, const QString& label, int nMaxLength, bool bEditable, bool bSorted, const QStringList& items)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(IdName(nId));
    combo->setEditable(bEditable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    QStringList list = items;
    // A copy is sorted, so the caller's list keeps its order.
    if (bSorted)
        list.sort(Qt::CaseInsensitive);
    combo->addItems(list);
    // Only an editable box has a line edit, so the length limit and the validator are applied to
    // that kind alone.
    if (bEditable && combo->lineEdit()) {
        // What is typed stays as typed: no entry of the list completes it.
        combo->setCompleter(nullptr);
        combo->lineEdit()->setMaxLength(nMaxLength);
        combo->lineEdit()->setValidator(new Cp1252Validator(combo->lineEdit()));
    }
    AddRow(label, combo);
    return combo;
}

QLineEdit* CItemDlg::AddDateEdit(int nId, const QString& label, int nButtonId)
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(box);
    edit->setObjectName(IdName(nId));
    edit->setMaxLength(20);
    edit->setValidator(new Cp1252Validator(edit));
    auto* button = new COXBitmapButton(QStringLiteral("\nCalendar"), box);
    button->LoadBitmap(IDB_CALENDAR, ButtonTransparentColor());
    button->SetHorizontalAlignment(Qt::AlignHCenter);
    button->SetVerticalAlignment(Qt::AlignTop);
    button->SetToolTip(true);
    button->setObjectName(IdName(nButtonId));
    // Enter in the date field should reach OK and not open the calendar.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [edit] { CCalendarPopup::PickDateForEdit(edit); });
    row->addWidget(edit, 1);
    row->addWidget(button);
    // The edit is passed as buddy because the row's widget is the box around the edit and the
    // button.
    AddRow(label, box, false, edit);
    return edit;
}

CWordProcEdit* CItemDlg::AddNote(int nId, const QString& label, int nMaxLength)
{
    auto* note = new CWordProcEdit(this);
    note->setObjectName(IdName(nId));
    note->setMaxLength(nMaxLength);
    AddRow(label, note, true);
    return note;
}

void CItemDlg::BeginGroup(const QString& title)
{
    auto* group = new QGroupBox(title, this);
    m_pForm->addWidget(group, m_nRows, 0, 1, 2);
    // Only one outer form is remembered, so a group must be ended before the next one begins. If a
    // group takes row 2, its own rows start at 0 and EndGroup goes on with row 3 of the outer
    // form.
    m_pOuterForm = m_pForm;
    m_nOuterRows = m_nRows + 1;
    m_pForm = new QGridLayout(group);
    m_nRows = 0;
}

void CItemDlg::EndGroup()
{
    // Without an open group the call does nothing.
    if (!m_pOuterForm)
        return;
    m_pForm = m_pOuterForm;
    m_nRows = m_nOuterRows;
    m_pOuterForm = nullptr;
}

void CItemDlg::AddButtons()
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // layout() is the outer vertical layout, so the buttons go below the form and not into its
    // grid. Called after the rows, this also puts them last in the tab order.
    layout()->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Accept() is this class's check and accept() is QDialog's close; a refused entry leaves
        // the dialog open.
        if (Accept())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CItemDlg::Refuse(const QString& text, QWidget* field)
{
    // The message is shown first, so that once it is closed the user is back in the field to be
    // corrected.
    KfMessageBox::show(this, text, QString::fromLatin1(kProductCaption), MB_OK);
    if (field)
        field->setFocus();
}

bool CItemDlg::TakeAmount(const QString& text, QWidget* field, long& cents)
{
    // An empty result means the text is no amount. The caller's cents are then left unchanged.
    const std::optional<long> read = planning::ReadAmount(text);
    if (!read) {
        Refuse(QString::fromLatin1(planning::kInvalidAmount), field);
        return false;
    }
    cents = *read;
    return true;
}
