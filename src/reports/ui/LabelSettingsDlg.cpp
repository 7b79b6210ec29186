/*
 * Lets the user pick a label sheet and the first label to print on it. The constructor makes the
 * row and column boxes and an empty list; OnInitDialog fills the list from the catalogue before
 * the base shows the values. On OK, accept copies the selected layout into the settings and checks
 * it and the start position against each other, keeping the dialog open when they do not fit. Each
 * list item carries its catalogue number, which is how a selected row leads back to its layout.
 */
#include "reports/ui/LabelSettingsDlg.h"

#include "controls/KfMessageBox.h"
#include "reports/LabelReport.h"
#include "reports/LabelSettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Has to agree with the number of captions and with the tab-separated parts of a catalogue row's
// text.
constexpr int kListColumns = 3;

// The range is the same for every sheet; whether the number fits the chosen one is checked in
// accept.
QSpinBox* StartBox(QWidget* parent, int id)
{
    auto* box = new QSpinBox(parent);
    box->setRange(CLabelSettings::kMinStart, CLabelSettings::kMaxStart);
    box->setObjectName(QStringLiteral("IDC_%1").arg(id));
    return box;
}

} // namespace

CLabelSettingsDlg::CLabelSettingsDlg(
    const LabelSetup& setup, CLabelCatalogue catalogue, CLabelSettings& values, QWidget* parent)
    : CReportSettingsDlg(
        Setup { setup.title, setup.resourceId, setup.section, setup.filterGroup, setup.filterAll,
            setup.filterSelected, 0, false, IDC_FILTER_FIRST, IDC_FILTER_SECOND },
        values, parent)
    , m_labels(values)
    , m_catalogue(std::move(catalogue))
{
    m_labels.m_nStartRow = CLabelSettings::kMinStart;
    m_labels.m_nStartCol = CLabelSettings::kMinStart;
    auto* first = new QGroupBox(QStringLiteral("First label to print"), this);
    auto* grid = new QGridLayout(first);
    m_pRow = StartBox(first, IDC_START_ROW);
    m_pCol = StartBox(first, IDC_START_COL);
    auto* rowLabel = new QLabel(QStringLiteral("&Row"), first);
    rowLabel->setBuddy(m_pRow);
    auto* colLabel = new QLabel(QStringLiteral("&Column"), first);
    colLabel->setBuddy(m_pCol);
    grid->addWidget(rowLabel, 0, 0);
    grid->addWidget(m_pRow, 0, 1);
    grid->addWidget(colLabel, 0, 2);
    grid->addWidget(m_pCol, 0, 3);
    ownArea()->addWidget(first);
    exchange().Spin(m_pRow, &m_labels.m_nStartRow);
    exchange().Spin(m_pCol, &m_labels.m_nStartCol);

    // One row per layout; the three texts of a row stand under the three
    // captions, a third of the list's width each.
    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QStringLiteral("IDC_%1").arg(IDC_LAYOUT_LIST));
    m_pList->setColumnCount(kListColumns);
    m_pList->setHeaderLabels(
        { QStringLiteral("Label type"), QStringLiteral("Labels per page"), QStringLiteral("Label size") });
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->header()->setSectionsMovable(false);
    m_pList->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_pList->setMinimumWidth(420);
    ownArea()->addWidget(m_pList, 1);
}

void CLabelSettingsDlg::OnInitDialog()
{
    // Emptied first, so that initialising the dialog again does not double the rows.
    m_pList->clear();
    const std::vector<CLabelCatalogue::Row> rows = m_catalogue.Rows();
    for (const CLabelCatalogue::Row& row : rows) {
        auto* item = new QTreeWidgetItem(m_pList, row.text.split(QLatin1Char('\t')));
        item->setData(0, Qt::UserRole, row.id);
    }
    // Items were appended in the order of rows, so an index into rows is also the item's place in
    // the list. With a negative index no row is made current here.
    const int index = CLabelCatalogue::IndexOf(rows, m_labels.m_nLayoutId);
    if (index >= 0)
        m_pList->setCurrentItem(m_pList->topLevelItem(index));
    CReportSettingsDlg::OnInitDialog();
}

std::vector<int> CLabelSettingsDlg::RowIds() const
{
    std::vector<int> ids;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        ids.push_back(m_pList->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    return ids;
}

// With nothing selected the catalogue is asked for number -1, and whatever layout it returns still
// has to pass the HasCells check in accept.
void CLabelSettingsDlg::TakeLayout()
{
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    const int id = selected.isEmpty() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
    m_labels.m_layout = m_catalogue.Layout(id);
    m_labels.m_nLayoutId = id;
}

void CLabelSettingsDlg::accept()
{
    // Comes first because the checks below look at the layout in the settings. The settings
    // therefore hold the new layout even when the dialog then stays open.
    TakeLayout();
    // Checked before the start position: a sheet with no rows would otherwise be refused with a
    // request for a row from 1 to 0.
    if (!m_labels.m_layout.HasCells()) {
        KfMessageBox::show(this, QString::fromLatin1(CLabelReport::kNoCells));
        m_pList->setFocus();
        return;
    }
    // The first label must be a cell of the chosen sheet: a row or column
    // beyond it would print somewhere else than the user asked.
    const struct {
        QSpinBox* box;
        int count;
        const char* text;
    } starts[] = {
        { m_pRow, m_labels.m_layout.NumRows, kRowOffSheet },
        { m_pCol, m_labels.m_layout.NumCols, kColumnOffSheet },
    };
    for (const auto& start : starts) {
        // Text still being typed may not have reached value() yet; this makes the comparison use
        // the number in the box.
        start.box->interpretText();
        // Only the upper end needs a check, as the box does not go below its minimum. On a sheet
        // of 10 rows, row 10 passes and row 11 is refused with "from 1 to 10". The row is tested
        // before the column, and the first failure ends the method, so one message appears at a
        // time.
        if (start.box->value() > start.count) {
            KfMessageBox::show(this, QString::fromLatin1(start.text).arg(start.count));
            start.box->setFocus();
            start.box->selectAll();
            return;
        }
    }
    // Reached only when the layout and both start numbers have passed. The start numbers have not
    // been copied to the settings above; their boxes are bound to the exchange for that.
    CReportSettingsDlg::accept();
}
