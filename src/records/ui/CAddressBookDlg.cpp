/*
 * Runs the address book window: a list of families beside read-only panes for the selected
 * family's address, members and note. The window and its list share the global g_FamilyTable and
 * its current record, so the handlers take the selected record number from the list and go to it
 * before they read or write fields. Selection changes arrive through OnListNotify, and ShowFamily
 * refills the panes. Add, edit, delete, find and import also finish in ShowFamily once they have
 * changed or chosen a family.
 */
#include "records/ui/CAddressBookDlg.h"

#include "controls/ButtonBitmaps.h"
#include "controls/COXBitmapButton.h"
#include "controls/KfMessageBox.h"
#include "controls/ModalRun.h"
#include "platform/desktop/ShellOpen.h"
#include "records/FamilyRecords.h"
#include "records/FamilyText.h"
#include "records/ui/CAddFamilyDlg.h"
#include "records/ui/CEditFamily.h"
#include "records/ui/CFindPersonDlg.h"
#include "records/ui/ImportHook.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "util/Cp1252.h"
#include "util/TextUtil.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The numbers button() accepts. Clicks are connected straight to their handlers and do not use
// them.
constexpr int kAddId = 1025;
constexpr int kEditId = 1005;
constexpr int kDeleteId = 1014;
constexpr int kFindId = 1028;
constexpr int kFindOnlineId = 1040;
constexpr int kImportId = 1017;
constexpr int kCloseId = 1;

QPlainTextEdit* NewPane(QWidget* parent, const char* name)
{
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setReadOnly(true);
    // A bar that is always there keeps the text width constant, so lines do not wrap differently
    // when a longer text needs scrolling.
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return pane;
}

QGroupBox* Group(QWidget* parent, const char* title, QWidget* content)
{
    auto* group = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

} // namespace

CAddressBookDlg::CAddressBookDlg(QWidget* parent)
    : CInitOnShowDialog(parent)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Family Address Book"));
    setProperty("kfHelpTopic", 0x20000 + 130);

    m_btnAdd = new COXBitmapButton(QStringLiteral("&Add family\nAdd a family to your address book"), this);
    m_btnEdit
        = new COXBitmapButton(QStringLiteral("&Edit family\nEdit the highlighted family information"), this);
    m_btnDelete = new COXBitmapButton(QStringLiteral("&Delete family\nDelete the highlighted family"), this);
    m_btnFind = new COXBitmapButton(QStringLiteral("&Find\nFind a person in your address book"), this);
    m_btnFindOnline
        = new COXBitmapButton(QStringLiteral("Find o&nline\nGo online to find a relative's address"), this);
    m_btnImport = new COXBitmapButton(QStringLiteral("&Import\nImport names into your address book"), this);
    m_btnClose = new COXBitmapButton(QStringLiteral("Close\nClose your address book"), this);
    m_pDone = new QCheckBox(QStringLiteral("D&one"), this);
    m_pDone->setObjectName(QStringLiteral("IDC_DONE"));
    m_pAddress = NewPane(this, "IDC_ADDRESS");
    m_pMembers = NewPane(this, "IDC_MEMBERS");
    m_pNote = NewPane(this, "IDC_NOTE");

    // The list is a member, not a heap object. It is destroyed before the QWidget base deletes its
    // children and takes itself off the dialog, so it is not deleted twice.
    m_List.setParent(this);
    m_List.setMinimumSize(260, 320);
    auto* panes = new QVBoxLayout;
    // The panes share the spare height 3:2:2; of 700 pixels the address would get about 300 and
    // the others 200 each.
    panes->addWidget(Group(this, "Address", m_pAddress), 3);
    panes->addWidget(Group(this, "Family members", m_pMembers), 2);
    panes->addWidget(Group(this, "Note", m_pNote), 2);
    auto* top = new QHBoxLayout;
    top->addWidget(&m_List, 1);
    top->addLayout(panes, 1);
    auto* buttons = new QHBoxLayout;
    for (COXBitmapButton* b :
        { m_btnAdd, m_btnEdit, m_btnDelete, m_btnFind, m_btnFindOnline, m_btnImport, m_btnClose }) {
        // Push buttons in a dialog are auto-default and would take Enter while they have the
        // focus. With that off, Enter stays with the default button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Close is the window's OK button: Enter closes it too.
    m_btnClose->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_pDone);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(&m_List, &CDataList::notified, this, &CAddressBookDlg::OnListNotify);
    connect(m_btnAdd, &QPushButton::clicked, this, &CAddressBookDlg::OnAddFamily);
    connect(m_btnEdit, &QPushButton::clicked, this, &CAddressBookDlg::OnEditFamily);
    connect(m_btnDelete, &QPushButton::clicked, this, &CAddressBookDlg::OnDeleteFamily);
    connect(m_btnFind, &QPushButton::clicked, this, &CAddressBookDlg::OnFind);
    connect(m_btnFindOnline, &QPushButton::clicked, this, &CAddressBookDlg::OnFindOnline);
    connect(m_btnImport, &QPushButton::clicked, this, &CAddressBookDlg::OnImport);
    connect(m_btnClose, &QPushButton::clicked, this, &CAddressBookDlg::accept);
}

COXBitmapButton* CAddressBookDlg::button(int id) const
{
    switch (id) {
    case kAddId:
        return m_btnAdd;
    case kEditId:
        return m_btnEdit;
    case kDeleteId:
        return m_btnDelete;
    case kFindId:
        return m_btnFind;
    case kFindOnlineId:
        return m_btnFindOnline;
    case kImportId:
        return m_btnImport;
    case kCloseId:
        return m_btnClose;
    default:
        return nullptr;
    }
}

QPlainTextEdit* CAddressBookDlg::pane(int id) const
{
    // An id that matches no pane gives null, as in button().
    return id == 1009 ? m_pAddress : id == 1002 ? m_pMembers : id == 1004 ? m_pNote : nullptr;
}

int CAddressBookDlg::DoModal()
{
    // The box has to show the caller's value first, because accept copies the box back into
    // m_bDone.
    m_pDone->setChecked(m_bDone != 0);
    return InitAndRunModal(*this);
}

void CAddressBookDlg::OnInitDialog()
{
    const std::pair<COXBitmapButton*, int> bitmaps[] = { { m_btnAdd, IDB_ADD }, { m_btnEdit, IDB_EDIT },
        { m_btnDelete, IDB_DELETE }, { m_btnFind, IDB_FIND }, { m_btnFindOnline, IDB_FIND_ONLINE },
        { m_btnImport, IDB_IMPORT }, { m_btnClose, IDB_CLOSE } };
    for (const auto& [b, bitmap] : bitmaps) {
        b->LoadBitmap(bitmap);
        b->SetHorizontalAlignment(Qt::AlignHCenter);
        b->SetVerticalAlignment(Qt::AlignTop);
        b->SetToolTip(true);
    }
    // The importer comes from elsewhere; without one there is nothing to run.
    m_btnImport->setEnabled(HasImportHandler());
    ShowFamily();
    m_List.setFocus();
}

void CAddressBookDlg::accept()
{
    // Read before the dialog closes. QDialog::reject does not come through here, so after it
    // m_bDone keeps the caller's value.
    m_bDone = m_pDone->isChecked() ? 1 : 0;
    QDialog::accept();
}

void CAddressBookDlg::OnListNotify(int /*id*/, int code)
{
    if (code == DLN_SELCHANGE)
        ShowFamily();
    else if (code == DLN_DBLCLK)
        OnEditFamily();
}

void CAddressBookDlg::ShowPane(QPlainTextEdit* pane, const QString& text)
{
    // Shown whole: the panes are read-only and cut nothing.
    QString shown = text;
    // Only this copy changes: "A\r\nB" is shown as "A\nB", while the member strings keep their own
    // line ends.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pane->setPlainText(shown);
}

void CAddressBookDlg::ShowFamily()
{
    m_List.setFocus();
    const long recNo = m_List.GetSelectedRecNo();
    // The order matters: go runs only with a selected record and an open table, and it places the
    // table on the family whose fields are read below. If any test fails, the panes are emptied so
    // that they do not show an earlier family.
    if (recNo <= 0 || !g_FamilyTable.isValid() || g_FamilyTable.go(recNo) != r4success) {
        m_strAddress.clear();
        m_strMembers.clear();
        m_strNote.clear();
    } else {
        m_strAddress = FamilyAddressPane(g_FamilyTable);
        const long familyId = g_FamilyTable.m_FamilyId.getLong();
        m_strMembers.clear();
        {
            // The block limits p to this one read. When the person table cannot be opened, p tests
            // false and the members pane stays empty.
            CTableOpen<CPersonTable> p(g_PersonTable);
            if (p)
                m_strMembers = FamilyMembersPane(g_PersonTable, familyId);
        }
        m_strNote = FromCp1252(g_FamilyTable.m_Note.str());
    }
    ShowPane(m_pAddress, m_strAddress);
    ShowPane(m_pMembers, m_strMembers);
    ShowPane(m_pNote, m_strNote);
}

void CAddressBookDlg::OnAddFamily()
{
    m_List.setFocus();
    CAddFamilyDlg dlg(this);
    if (dlg.DoModal() != QDialog::Accepted)
        return;
    const QString first = Trim(dlg.m_strFirstNames);
    const QString last = Trim(dlg.m_strLastName);
    // One name is enough; only a family with neither is dropped.
    if (first.isEmpty() && last.isEmpty())
        return;
    const long recNo = AppendFamily(last, first);
    // Zero means no record was added, so there is nothing to select or edit.
    if (recNo == 0)
        return;
    m_List.SelectRecord(recNo);
    // The prompt asks only for names, so the full sheet follows at once. The record already exists
    // by then, and cancelling the sheet does not remove it.
    OnEditFamily();
}

void CAddressBookDlg::OnEditFamily()
{
    CEditFamily sheet(this);
    m_List.setFocus();
    const long recNo = m_List.GetSelectedRecNo();
    if (recNo <= 0 || !g_FamilyTable.isValid() || g_FamilyTable.go(recNo) != r4success)
        return;
    sheet.m_Page1.m_fields = CFamilyFields::Read(g_FamilyTable);
    sheet.m_Page1.m_nFamilyId = g_FamilyTable.m_FamilyId.getLong();
    sheet.m_Page1.m_nFamilyRecNo = recNo;
    sheet.m_Page1.m_pFamilies = &m_List;
    // The pages work on copies of the family's values, so Cancel leaves nothing to undo in those.
    // The note is read with the other fields but edited on the second page, so it is handed over
    // separately.
    sheet.m_Page2.m_strNote = sheet.m_Page1.m_fields.m_strNote;
    const int result = sheet.DoModal();
    // Move person closes and reopens table F.
    if (!g_FamilyTable.isValid() || g_FamilyTable.go(recNo) != r4success)
        return;
    if (result == QDialog::Accepted) {
        // The go above has put the table back on this family. Without it, the values could be
        // written to whichever record the table was left on while the sheet was open.
        sheet.Fields().Write(g_FamilyTable);
        g_FamilyTable.flush();
    }
    // Also after Cancel: the members may have changed meanwhile.
    m_List.SelectRecord(recNo);
    ShowFamily();
}

void CAddressBookDlg::OnDeleteFamily()
{
    m_List.setFocus();
    const long recNo = m_List.GetSelectedRecNo();
    if (recNo <= 0 || !g_FamilyTable.isValid() || g_FamilyTable.go(recNo) != r4success)
        return;
    const QString question
        = QStringLiteral("Deleting this family will delete all the members of the family as well.")
        + QStringLiteral("  If you don't want some of the family members deleted, you can move them")
        + QStringLiteral(" to another family (household) before deleting the family.")
        + QStringLiteral("\n\nDelete this family?");
    // No is the default button, so a stray Enter keeps the family. Any answer other than Yes
    // leaves everything as it was.
    if (KfMessageBox::show(
            this, question, QString::fromLatin1(kProductCaption), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    m_List.setFocus();
    QString error;
    // On failure the user sees the reason and the list's highlight is not moved. On success the
    // list is updated only if the table can be put back on the deleted record. The panes are
    // refilled in both cases.
    if (!DeleteFamily(recNo, &error)) {
        KfMessageBox::show(this, error);
    } else if (g_FamilyTable.go(recNo) == r4success) {
        // The record is already marked deleted; the list moves its highlight.
        m_List.DeleteSelected();
    }
    ShowFamily();
}

void CAddressBookDlg::OnFind()
{
    CFindPersonDlg dlg(this);
    if (dlg.DoModal() != QDialog::Accepted)
        return;
    // Each match is offered in turn: No goes on to the next, Cancel ends the search, and Yes
    // selects that person's family. With no match, or after No to the last one, the loop ends and
    // the selection stays as it was.
    for (const CFoundPerson& person : FindPeople(dlg.m_strGiven, dlg.m_strLast)) {
        const int answer = KfMessageBox::show(this,
            person.m_strGiven + QLatin1Char(' ') + person.m_strSurname
                + QStringLiteral("\n\nIs this the person you are looking for?"),
            QString::fromLatin1(kProductCaption), MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES) {
            const long recNo = FindFamilyRecNo(person.m_nFamilyId);
            // If the person's family has no record, the list keeps its present selection.
            if (recNo > 0)
                m_List.SelectRecord(recNo);
            ShowFamily();
            return;
        }
    }
}

void CAddressBookDlg::OnFindOnline()
{
    // With no address set by the owner of the dialog, the button does nothing.
    if (!m_strFindOnlineUrl.isEmpty())
        ShellOpen(m_strFindOnlineUrl);
}

void CAddressBookDlg::OnImport()
{
    // The button is disabled without a handler, but this method is public and can be called
    // directly.
    if (!HasImportHandler())
        return;
    const long recNo = m_List.GetSelectedRecNo();
    // The importer runs while the list's table is closed, so the close, run and reopen must stay
    // in this order. The record number is taken first because OpenTable starts the list again at
    // the first family; if record 12 was selected, it is selected again afterwards.
    m_List.CloseTable();
    RunImportHandler(this);
    m_List.OpenTable();
    if (recNo > 0)
        m_List.SelectRecord(recNo);
    else
        m_List.SelectRecord(0);
    ShowFamily();
}
