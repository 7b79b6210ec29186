/*
 * Runs the two selection dialogs: a list with a mark column, a preview of the highlighted record,
 * and buttons that mark or unmark. Each subclass passes its list and a button table to Build,
 * which creates the controls and routes clicks by id to OnButton. Marks go to the list's mark
 * table at each click, so Cancel does not take them back. The caption member must be set before
 * opening, as OnInitDialog takes the title from it.
 */
#include "records/ui/CMarkSelectDlg.h"

#include "controls/ButtonBitmaps.h"
#include "controls/COXBitmapButton.h"
#include "controls/ModalRun.h"
#include "records/FamilyText.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The ids serve as keys in m_buttons and as cases in OnButton, so no two may be equal.
constexpr int kMarkHighlighted = 1005;
constexpr int kMarkAll = 1016;
constexpr int kMarkFamily = 1025;
constexpr int kUnmarkHighlighted = 1015;
constexpr int kUnmarkAll = 1024;
constexpr int kUnmarkFamily = 1014;
constexpr int kOk = 1;
constexpr int kCancel = 2;

} // namespace

CMarkSelectDlg::CMarkSelectDlg(QWidget* parent, const QString& title)
    : CInitOnShowDialog(parent)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
}

// Only the list's address is kept, so the list must live as long as the dialog uses it; both
// subclasses pass a member. Call this once per dialog, as it installs the layout.
void CMarkSelectDlg::Build(CMarkDataList& list, std::initializer_list<ButtonSpec> buttons)
{
    m_pList = &list;
    list.setParent(this);
    list.setMinimumSize(260, 280);
    m_pInfo = new QPlainTextEdit(this);
    m_pInfo->setObjectName(QStringLiteral("IDC_INFO"));
    m_pInfo->setReadOnly(true);
    m_pInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* markGroup = new QGroupBox(QStringLiteral("Mark"), this);
    auto* unmarkGroup = new QGroupBox(QStringLiteral("Unmark"), this);
    auto* markLayout = new QVBoxLayout(markGroup);
    auto* unmarkLayout = new QVBoxLayout(unmarkGroup);
    for (const ButtonSpec& spec : buttons) {
        // Created on the dialog; adding it to a group's layout then makes the group its parent.
        auto* b = new COXBitmapButton(QString::fromLatin1(spec.caption), this);
        b->setProperty("kfControlId", spec.id);
        m_buttons[spec.id] = b;
        if (spec.id == kOk || spec.id == kCancel)
            continue;
        (spec.mark ? markLayout : unmarkLayout)->addWidget(b);
        // The id is copied into the handler, because spec refers to the button table, which is
        // gone after the call to Build.
        connect(b, &QPushButton::clicked, this, [this, id = spec.id] { OnButton(id); });
    }
    auto* ok = new COXBitmapButton(QStringLiteral("&OK\nContinue"), this);
    auto* cancel = new COXBitmapButton(QStringLiteral("&Cancel\nDo not continue"), this);
    m_buttons[kOk] = ok;
    m_buttons[kCancel] = cancel;
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(m_pInfo, 1);
    side->addWidget(markGroup);
    side->addWidget(unmarkGroup);
    auto* top = new QHBoxLayout;
    top->addWidget(&list, 3);
    top->addLayout(side, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    connect(&list, &CDataList::notified, this, &CMarkSelectDlg::OnListNotify);

    // Bitmaps: mark and unmark buttons right-aligned and centred, OK and
    // Cancel centred at the top.
    for (const ButtonSpec& spec : buttons) {
        COXBitmapButton* b = m_buttons[spec.id];
        b->LoadBitmap(spec.bitmap);
        b->SetHorizontalAlignment(Qt::AlignRight);
        b->SetVerticalAlignment(Qt::AlignVCenter);
        b->SetToolTip(true);
    }
    for (auto [b, bitmap] : { std::pair { ok, IDB_SELECT }, std::pair { cancel, IDB_CLOSE } }) {
        b->LoadBitmap(bitmap);
        b->SetHorizontalAlignment(Qt::AlignHCenter);
        b->SetVerticalAlignment(Qt::AlignTop);
        b->SetToolTip(true);
    }
}

COXBitmapButton* CMarkSelectDlg::button(int id) const
{
    // Using find adds no entry for an unknown id, and the caller gets null, as for kMarkFamily in
    // the families dialog.
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

void CMarkSelectDlg::OnInitDialog()
{
    setWindowTitle(m_strCaption);
    m_pList->setFocus();
    ShowInfo();
}

void CMarkSelectDlg::ShowInfo()
{
    const long recNo = m_pList->GetSelectedRecNo();
    // An empty list leaves the old preview text in place.
    if (recNo <= 0)
        return;
    // InfoText moves the listed table to the highlighted record, so the table's position changes
    // with the preview.
    m_strInfo = InfoText();
    QString shown = m_strInfo;
    // Line ends are changed in the copy for display, not in m_strInfo.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pInfo->setPlainText(shown);
}

// The buttons both dialogs have: the highlighted row or everyone.
void CMarkSelectDlg::OnButton(int id)
{
    switch (id) {
    case kMarkHighlighted:
    case kUnmarkHighlighted:
        // One call serves both buttons: id 1005 passes true and marks, 1015 passes false and
        // unmarks.
        m_pList->MarkHighlighted(id == kMarkHighlighted);
        break;
    case kMarkAll:
    case kUnmarkAll:
        m_pList->MarkAll(id == kMarkAll);
        break;
    // Other ids do nothing here; CSelectIndividualsDlg handles its two family buttons without
    // calling this.
    default:
        break;
    }
}

// A double click flips the mark of the highlighted row and leaves the dialog open.
void CMarkSelectDlg::OnListNotify(int /*id*/, int code)
{
    if (code == DLN_SELCHANGE)
        ShowInfo();
    else if (code == DLN_DBLCLK)
        m_pList->ToggleHighlighted();
}

CSelectFamiliesDlg::CSelectFamiliesDlg(QWidget* parent)
    : CMarkSelectDlg(parent, QStringLiteral("Select Families"))
{
    // The access keys within a pair differ, as F marks and M unmarks the family, so both buttons
    // stay reachable from the keyboard.
    Build(m_List,
        {
            { kMarkHighlighted, "&Family\nMark the highlighted family", IDB_MARK, true },
            { kMarkAll, "&Everyone\nMark every family in the list", IDB_MARK, true },
            { kUnmarkHighlighted, "Fa&mily\nUnmark the highlighted family", IDB_UNMARK, false },
            { kUnmarkAll, "E&veryone\nUnmark every family in the list", IDB_UNMARK, false },
        });
}

int CSelectFamiliesDlg::DoModal()
{
    return InitAndRunModal(*this);
}

QString CSelectFamiliesDlg::InfoText()
{
    // When the record cannot be reached the preview is empty, and ShowInfo then clears the box.
    if (g_FamilyTable.go(m_List.GetSelectedRecNo()) != r4success)
        return QString();
    return FamilyPreview(g_FamilyTable);
}

CSelectIndividualsDlg::CSelectIndividualsDlg(QWidget* parent)
    : CMarkSelectDlg(parent, QStringLiteral("Select Individuals"))
{
    Build(m_List,
        {
            { kMarkHighlighted, "&Person\nMark the highlighted person", IDB_MARK, true },
            { kMarkAll, "&Everyone\nMark everyone in the list", IDB_MARK, true },
            { kMarkFamily, "&Family\nMark family of highlighted person", IDB_MARK, true },
            { kUnmarkHighlighted, "Pe&rson\nUnmark the highlighted person", IDB_UNMARK, false },
            { kUnmarkAll, "E&veryone\nUnmark everyone in the list", IDB_UNMARK, false },
            { kUnmarkFamily, "Fa&mily\nUnmark family of highlighted person", IDB_UNMARK, false },
        });
}

int CSelectIndividualsDlg::DoModal()
{
    return InitAndRunModal(*this);
}

QString CSelectIndividualsDlg::InfoText()
{
    if (g_PersonTable.go(m_List.GetSelectedRecNo()) != r4success)
        return QString();
    // PersonPreview gets the table and no record number, so the move above has to come first.
    return PersonPreview(g_PersonTable);
}

void CSelectIndividualsDlg::OnButton(int id)
{
    // Taken before the shared handler, whose default case would ignore these two ids.
    if (id == kMarkFamily || id == kUnmarkFamily)
        m_List.MarkFamily(id == kMarkFamily);
    else
        CMarkSelectDlg::OnButton(id);
}
