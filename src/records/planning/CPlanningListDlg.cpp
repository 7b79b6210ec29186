/*
 * Runs a modal window over a list whose rows mirror records of a source table. Add, Edit and
 * Delete each change the source record first and the list row after it, so a step that fails on
 * the source leaves the row alone. The derived window takes part through virtual calls: NewItem
 * makes the item dialog, LoadItem fills it, RunItem runs it and StoreItem writes its values back.
 * These share one item dialog held by the derived window, so their order matters.
 */
#include "records/planning/CPlanningListDlg.h"

#include "controls/ButtonBitmaps.h"
#include "controls/COXBitmapButton.h"
#include "controls/DialogUnits.h"
#include "controls/KfMessageBox.h"
#include "controls/ModalRun.h"
#include "records/CListSource.h"
#include "records/PlanningPrint.h"
#include "util/TextUtil.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAddId = 1005;
constexpr int kEditId = 1015;
constexpr int kDoneId = 1001;
constexpr int kCloseId = 1;

// The picture of a window's button: add (also the schedule's Add meal),
// edit, delete, print or close.
int BitmapOf(int nId, int nDeleteId, int nPrintId)
{
    if (nId == kEditId)
        return IDB_EDIT;
    if (nId == nDeleteId)
        return IDB_DELETE;
    if (nId == nPrintId)
        return IDB_PRINT;
    if (nId == kCloseId)
        return IDB_CLOSE;
    return IDB_ADD;
}

} // namespace

CPlanningListDlg::CPlanningListDlg(QWidget* parent, const QString& title, int nResourceId,
    std::unique_ptr<CPlanningDataList> list, std::vector<ButtonText> buttons, int nDeleteId, int nPrintId,
    QString reportSection)
    : QDialog(parent)
    , m_pList(list.release())
    , m_nDeleteId(nDeleteId)
    , m_nPrintId(nPrintId)
    , m_strReportSection(std::move(reportSection))
{
    setWindowTitle(title);
    setObjectName(QString::number(nResourceId));
    // The schedule's resource id 161, for example, gives 0x20000 + 161 = 131233.
    setProperty("kfHelpTopic", 0x20000 + nResourceId);
    // The constructor released the list from its unique_ptr, so from here on the window, as its
    // parent, deletes it.
    m_pList->setParent(this);
    m_pList->setMinimumSize(DialogUnits(font()).size(220, 140));

    auto* outer = new QHBoxLayout(this);
    outer->addWidget(m_pList, 1);
    auto* side = new QVBoxLayout;
    outer->addLayout(side);
    for (const ButtonText& b : buttons) {
        auto* button = new COXBitmapButton(b.caption, this);
        button->LoadBitmap(BitmapOf(b.nId, nDeleteId, nPrintId), ButtonTransparentColor());
        button->SetHorizontalAlignment(Qt::AlignHCenter);
        button->SetVerticalAlignment(Qt::AlignTop);
        button->SetToolTip(true);
        button->setObjectName(QString::number(b.nId));
        // Keeps Enter for Close, which is made the default button below.
        button->setAutoDefault(false);
        side->addWidget(button);
        m_buttons[b.nId] = button;
    }
    m_pDone = new QCheckBox(QStringLiteral("D&one"), this);
    m_pDone->setObjectName(QString::number(kDoneId));
    side->addStretch(1);
    side->addWidget(m_pDone);

    // Each window passes its own set of buttons; button() gives null for an id that is not among
    // them, and that connection is left out.
    if (QPushButton* add = button(kAddId))
        connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    if (QPushButton* edit = button(kEditId))
        connect(edit, &QPushButton::clicked, this, &CPlanningListDlg::OnEdit);
    if (QPushButton* del = button(m_nDeleteId))
        connect(del, &QPushButton::clicked, this, &CPlanningListDlg::OnDelete);
    if (QPushButton* print = button(m_nPrintId)) {
        connect(print, &QPushButton::clicked, this, &CPlanningListDlg::OnPrint);
        // Print depends only on a report launcher being present, which is why EnableEditing leaves
        // this button alone.
        print->setEnabled(HasPlanningReportLauncher());
    }
    if (QPushButton* close = button(kCloseId)) {
        close->setDefault(true);
        connect(close, &QPushButton::clicked, this, &CPlanningListDlg::OnOK);
    }
    connect(m_pList, &CDataList::notified, this, [this](int, int code) {
        if (code == DLN_DBLCLK)
            OnListDblClk();
    });
}

QPushButton* CPlanningListDlg::button(int nId) const
{
    const auto it = m_buttons.find(nId);
    return it != m_buttons.end() ? it->second : nullptr;
}

void CPlanningListDlg::OnInitDialog()
{
    // A second pass would add the columns and create the model's table again.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    m_pDone->setChecked(m_bDone != 0);
    m_pList->Setup();
    m_pList->Create(this, m_pList->geometry(), IDC_DATALIST);
    m_pList->setFocus();
    if (!m_pList->isModelReady()) {
        // Without its table the list cannot follow any change: it stays
        // empty and nothing can be added, changed or deleted here.
        EnableEditing(false);
        KfMessageBox::show(this,
            m_pList->model().errorString()
                + QStringLiteral("\n\nThe list is shown empty; items cannot be added, edited or deleted."),
            QString::fromLatin1(kProductCaption), MB_OK);
    }
}

void CPlanningListDlg::EnableEditing(bool bEnable)
{
    // Close must keep working when the list has no table, or the Done box could not be taken.
    for (const auto& [id, b] : m_buttons)
        if (id != kCloseId && id != m_nPrintId)
            b->setEnabled(bEnable);
}

int CPlanningListDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void CPlanningListDlg::OnOK()
{
    m_bDone = m_pDone->isChecked() ? 1 : 0;
    accept();
}

bool CPlanningListDlg::RunChecked(const std::function<int()>& run, const std::function<QString()>& check)
{
    if (run() != QDialog::Accepted)
        return false;
    // check() runs once after each accepted run. With faults found after the first two runs and
    // none after the third, two messages appear and the result is true; a cancel in any round
    // gives false.
    for (QString fault = check(); !fault.isEmpty(); fault = check()) {
        KfMessageBox::show(nullptr, fault, QString::fromLatin1(kProductCaption), MB_OK);
        if (run() != QDialog::Accepted)
            return false;
    }
    return true;
}

void CPlanningListDlg::OnAdd()
{
    m_pList->setFocus();
    if (!m_pList->isModelReady())
        return;
    // A false answer ends Add before any dialog is made or any table is opened.
    if (!PrepareAdd())
        return;
    NewItem(nullptr);
    if (!RunItem(true))
        return;
    CListTemp& model = m_pList->model();
    // The source is opened only now, after the item dialog has closed, so that no table stays open
    // while the user types.
    CListSource source(sourceKind());
    if (!source)
        return;
    CIdTable& table = source.table();
    if (table.AppendNew() == 0)
        return;
    // The values go into the new record between AppendNew, which starts it, and append, which
    // writes it; the list gets its row only if that write succeeds.
    StoreItem(table, true);
    if (table.append() < 0)
        return;
    model.PutRow(true);
    source.Close();
    // After PutRow the model stands on the new row. Its number is kept so that the row can be
    // highlighted once UpdateBounds has taken it into the list's range.
    const long row = model.m_data.recNo();
    m_pList->UpdateBounds();
    m_pList->SelectRecord(row);
}

long CPlanningListDlg::FocusSelectedRow()
{
    m_pList->setFocus();
    return m_pList->isModelReady() ? m_pList->GetSelectedRecNo() : 0;
}

long CPlanningListDlg::SourceRecOfRow(long row)
{
    CListTemp& model = m_pList->model();
    return model.m_data.go(row) == r4success ? model.SourceRecNo() : 0;
}

void CPlanningListDlg::OnEdit()
{
    const long row = FocusSelectedRow();
    if (row <= 0)
        return;
    // Both numbers are kept across the dialog: sourceRec finds the source record again and row
    // finds the list row.
    const long sourceRec = SourceRecOfRow(row);
    if (sourceRec <= 0)
        return;
    {
        // This source lives only in the block, so it is gone before the dialog runs; a second one
        // is opened to store the result.
        CListSource source(sourceKind(), false);
        if (!source || source.table().go(sourceRec) != r4success)
            return;
        NewItem(&source.table());
        LoadItem(source.table());
    }
    if (!RunItem(false))
        return;
    CListSource source(sourceKind());
    if (!source || source.table().go(sourceRec) != r4success)
        return;
    // With bAdding false the record kind is not written.
    StoreItem(source.table(), false);
    // The dialog may have moved the list (a resize refills its page), so
    // the model goes back to the edited row before it is rewritten.
    CListTemp& model = m_pList->model();
    if (model.m_data.go(row) != r4success)
        return;
    model.PutRow(false);
    source.Close();
    m_pList->SelectRecord(row);
}

void CPlanningListDlg::OnDelete()
{
    const long row = FocusSelectedRow();
    if (row <= 0)
        return;
    // No is the default button, so pressing Enter straight away deletes nothing.
    if (KfMessageBox::show(this, DeleteQuestion(), QString::fromLatin1(kProductCaption),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return;
    const long sourceRec = SourceRecOfRow(row);
    if (sourceRec <= 0)
        return;
    {
        CListSource source(sourceKind(), false);
        if (!source || source.table().go(sourceRec) != r4success)
            return;
        // An override may move the table while it works, and deleteRec acts on the current record,
        // so the table goes back to sourceRec in between.
        DeletingRecord(source.table());
        if (source.table().go(sourceRec) != r4success)
            return;
        source.table().deleteRec();
    }
    // Reached only after the source record was marked deleted; every earlier return leaves the row
    // in the list.
    if (m_pList->model().m_data.go(row) != r4success)
        return;
    m_pList->DeleteSelected();
}

void CPlanningListDlg::OnPrint()
{
    LaunchPlanningReport(this, m_strReportSection);
}
